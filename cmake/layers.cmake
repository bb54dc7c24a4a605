# The build checks every include of the layers before it compiles anything, so that a header included against
# the layers' arrow (cmake/layertable.cmake) fails the build, with the file that included it.
include(${PROJECT_SOURCE_DIR}/cmake/layertable.cmake)

set(layer_sources "")
foreach(entry IN LISTS VANDECK_LAYERS)
  string(REGEX REPLACE ":.*" "" folder "${entry}")
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND layer_sources ${found})
endforeach()
set(layers_checked ${PROJECT_BINARY_DIR}/layers.checked)
add_custom_command(OUTPUT ${layers_checked}
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
    -P ${PROJECT_SOURCE_DIR}/cmake/checklayers.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${layers_checked}
  DEPENDS ${layer_sources} ${PROJECT_SOURCE_DIR}/cmake/checklayers.cmake ${PROJECT_SOURCE_DIR}/cmake/layertable.cmake
  COMMENT "Checking that every include follows the layers' arrow")
add_custom_target(vandeck_layers DEPENDS ${layers_checked})
foreach(objects IN LISTS VANDECK_OBJECTS)
  add_dependencies(${objects} vandeck_layers)
endforeach()
