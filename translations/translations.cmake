# The library's translations. The .ts files are the translators': the update_translations target runs lupdate
# over the library's sources and forms to take in new texts. lrelease makes the .qm files when the library is
# built; the library carries them as resources (installTranslations() loads them from there) and installs
# them beside it, for applications that deploy or merge translations themselves.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
# Included from the top directory, as the embedded catalog's rule must be where the library's objects are.
# One catalog for both libraries, carried by the core, which loads it.
set(ts_files ${PROJECT_SOURCE_DIR}/translations/vandeck_de.ts)
set(translated_sources "")
foreach(objects IN LISTS VANDECK_OBJECTS)
  list(APPEND translated_sources $<TARGET_PROPERTY:${objects},SOURCES>)
endforeach()
qt_add_lupdate(vandeck_widgets_objects TS_FILES ${ts_files} SOURCES ${translated_sources} OPTIONS -locations none)
qt_add_lrelease(vandeck_core_objects TS_FILES ${ts_files} QM_FILES_OUTPUT_VARIABLE qm_files)

set(qrc ${PROJECT_BINARY_DIR}/translations/vandeck_translations.qrc)
set(qrc_entries "")
foreach(qm ${qm_files})
  get_filename_component(name ${qm} NAME)
  string(APPEND qrc_entries "    <file alias=\"${name}\">${qm}</file>\n")
endforeach()
file(WRITE ${qrc}.in "<RCC>\n  <qresource prefix=\"/vandeck/translations\">\n${qrc_entries}  </qresource>\n</RCC>\n")
configure_file(${qrc}.in ${qrc} COPYONLY)
set(qrc_source ${PROJECT_BINARY_DIR}/translations/qrc_vandeck_translations.cpp)
add_custom_command(OUTPUT ${qrc_source}
  COMMAND Qt6::rcc --name vandeck_translations --output ${qrc_source} ${qrc}
  DEPENDS ${qrc} ${qm_files}
  COMMENT "Embedding the translations")
target_sources(vandeck_core_objects PRIVATE ${qrc_source})
set_source_files_properties(${qrc_source} PROPERTIES SKIP_AUTOGEN ON)

install(FILES ${qm_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/vandeck/translations)
