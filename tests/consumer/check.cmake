# Installs the built library into a fresh prefix, then configures, builds and runs the consumer against it.
# With -DSTATIC=ON it first builds the library from SOURCE_DIR as a static one, and installs that.
file(REMOVE_RECURSE ${WORK_DIR})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed:\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

if(STATIC)
  run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/library -G Ninja -DCMAKE_BUILD_TYPE=Debug
    -DBUILD_SHARED_LIBS=OFF -DVANDECK_BUILD_TESTS=OFF -DVANDECK_BUILD_EXAMPLES=OFF)
  run(${CMAKE_COMMAND} --build ${WORK_DIR}/library --target Vandeck vandeck)  # what is installed
  set(BUILD_DIR ${WORK_DIR}/library)
endif()
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix)
# Beside the library: its translations, and with the shared library the Qt Designer plugin in Qt's plugin folder.
set(installed share/vandeck/translations/vandeck_de.qm bin/vandeck share/man/man1/vandeck.1)
if(NOT STATIC)
  list(APPEND installed designer/libvandeck_designer_plugin.so)
endif()
file(GLOB_RECURSE tree ${WORK_DIR}/prefix/*)
foreach(file ${installed})
  set(found ${tree})
  list(FILTER found INCLUDE REGEX "/${file}$")
  if(NOT found)
    message(FATAL_ERROR "the installed tree has no ${file}")
  endif()
endforeach()
run(${WORK_DIR}/prefix/bin/vandeck --version)  # runs where it was installed
if(NOT STATIC)
  # Designer loads the plugin from wherever the prefix is: it finds the library installed with it.
  file(GLOB_RECURSE plugin ${WORK_DIR}/prefix/*/libvandeck_designer_plugin.so)
  run(${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH ldd ${plugin})
  if(output MATCHES "libVandeck[^\n]*not found")
    message(FATAL_ERROR "the installed Designer plugin does not find the installed library:\n${output}")
  endif()
endif()

# The README's example, as it stands between its markers.
file(READ ${README} readme)
string(FIND "${readme}" "<!-- example: begin -->" begin)
string(FIND "${readme}" "<!-- example: end -->" end)
if(begin EQUAL -1 OR end EQUAL -1)
  message(FATAL_ERROR "the README has no marked example")
endif()
math(EXPR length "${end} - ${begin}")
string(SUBSTRING "${readme}" ${begin} ${length} example)
string(REGEX REPLACE "<!--[^>]*-->|```[a-z]*" "" example "${example}")
file(WRITE ${WORK_DIR}/example/example.cpp "${example}")

run(${CMAKE_COMMAND} -S ${CONSUMER_SOURCE} -B ${WORK_DIR}/build -G Ninja -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix
  -DEXAMPLE_DIR=${WORK_DIR}/example)
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
# The consumer once more, built with what pkg-config says instead of CMake (the shared library only).
if(CXX)
  file(GLOB_RECURSE pc ${WORK_DIR}/prefix/vandeck.pc)
  get_filename_component(pcdir "${pc}" DIRECTORY)
  run(${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${pcdir} pkg-config --cflags --libs vandeck)
  string(STRIP "${output}" flags)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  run(${CXX} -std=c++20 -fPIC ${CONSUMER_SOURCE}/main.cpp ${flags} -o ${WORK_DIR}/build/consumer_pkgconfig
    -Wl,-rpath,${pcdir}/..)
  set(pkgconfig consumer_pkgconfig)
endif()
foreach(consumer consumer consumer_no_keywords ${pkgconfig})
  run(${WORK_DIR}/build/${consumer})
  if(NOT output MATCHES "Label Jet: Label 4x6, 3 copies\nrefused: [^\n]+\norientation: Landscape\nsetup dialog of Vandeck [0-9.]+: 1 paper\\(s\\) listed")
    message(FATAL_ERROR "unexpected output from ${consumer}:\n${output}")
  endif()
endforeach()

# The README's example on a machine where no print server answers: it runs to its end, empty, and says why.
file(MAKE_DIRECTORY ${WORK_DIR}/home)
run(${CMAKE_COMMAND} -E env CUPS_SERVER=127.0.0.1:1 HOME=${WORK_DIR}/home ${WORK_DIR}/build/readme)
if(NOT output MATCHES "printers: 0, papers: 0, shown: Cannot reach the print server 127.0.0.1:1")
  message(FATAL_ERROR "unexpected output from the README's example without a server:\n${output}")
endif()
