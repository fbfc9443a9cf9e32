# Helpers for numbered resource sets: a folder with strings.tsv and icon/, bitmap/, cursor/.

set(TESSAVO_RESOURCE_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

# Collects the files of a resource set, relative to its folder.
function(tessavo_resource_set_files dir out_var)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${dir}
       ${dir}/strings.tsv
       ${dir}/icon/*.svg ${dir}/icon/*.png
       ${dir}/bitmap/*.svg ${dir}/bitmap/*.png
       ${dir}/cursor/*.png)
  list(SORT files)
  set(${out_var} ${files} PARENT_SCOPE)
endfunction()

# Writes a .qrc that lists the set under the given prefix (only rewritten when it changes).
# tessavo_resource_set_qrc(<dir> <prefix> <qrc> [STRINGS <file>]): STRINGS takes the string
# table from another file (one made at configure time).
function(tessavo_resource_set_qrc dir prefix qrc)
  cmake_parse_arguments(QRC "" "STRINGS" "" ${ARGN})
  tessavo_resource_set_files(${dir} files)
  set(body "<RCC>\n  <qresource prefix=\"${prefix}\">\n")
  foreach(f ${files})
    set(source ${dir}/${f})
    if(f STREQUAL "strings.tsv" AND QRC_STRINGS)
      set(source ${QRC_STRINGS})
    endif()
    string(APPEND body "    <file alias=\"${f}\">${source}</file>\n")
  endforeach()
  string(APPEND body "  </qresource>\n</RCC>\n")
  file(CONFIGURE OUTPUT ${qrc} CONTENT "${body}" @ONLY)
endfunction()

# tessavo_resource_ids_header(<dir> <header> <title>): makes <header> at build time from
# <dir>/names.tsv, checked against the set (ResourceIds.cmake), and again when the set changes.
# The header is only rewritten when its text changes, so a changed text in strings.tsv
# rebuilds nothing.
function(tessavo_resource_ids_header dir header title)
  tessavo_resource_set_files(${dir} files)
  list(TRANSFORM files PREPEND ${dir}/)
  file(RELATIVE_PATH label ${CMAKE_SOURCE_DIR} ${dir})
  add_custom_command(OUTPUT ${header}.stamp
    BYPRODUCTS ${header}
    COMMAND ${CMAKE_COMMAND} -DSET_DIR=${dir} -DSET_LABEL=${label} -DOUTPUT=${header} -DTITLE=${title}
            -P ${TESSAVO_RESOURCE_CMAKE_DIR}/ResourceIds.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${header}.stamp
    DEPENDS ${dir}/names.tsv ${files} ${TESSAVO_RESOURCE_CMAKE_DIR}/ResourceIds.cmake
    COMMENT "Checking ${label}/names.tsv for the ids header"
    VERBATIM)
endfunction()

# tessavo_add_language_module(<target> DIR <folder> OUTPUT <file.lan>)
# Builds a data-only language module: a binary resource archive holding the folder's
# strings.tsv and pictures at its root, in the same layout as the built-in sets.
function(tessavo_add_language_module target)
  cmake_parse_arguments(LAN "" "DIR;OUTPUT" "" ${ARGN})
  get_filename_component(name ${LAN_OUTPUT} NAME_WE)
  set(qrc ${CMAKE_CURRENT_BINARY_DIR}/${target}_${name}.qrc)
  tessavo_resource_set_qrc(${LAN_DIR} / ${qrc})
  tessavo_resource_set_files(${LAN_DIR} files)
  list(TRANSFORM files PREPEND ${LAN_DIR}/)
  add_custom_command(OUTPUT ${LAN_OUTPUT}
    COMMAND $<TARGET_FILE:Qt6::rcc> --binary --output ${LAN_OUTPUT} ${qrc}
    DEPENDS ${qrc} ${files}
    COMMENT "Making language module ${LAN_OUTPUT}" VERBATIM)
  add_custom_target(${target} DEPENDS ${LAN_OUTPUT})
endfunction()

# Copies data files of the current source folder into <subdir> beside the programs at build
# time and installs them there:
# tessavo_copy_beside_programs(<target> <subdir> FILES <file>... [COMPONENT <component>])
function(tessavo_copy_beside_programs target subdir)
  cmake_parse_arguments(COPY "" "COMPONENT" "FILES" ${ARGN})
  set(outputs)
  foreach(file ${COPY_FILES})
    add_custom_command(OUTPUT ${TESSAVO_BIN_DIR}/${subdir}/${file}
                       COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_SOURCE_DIR}/${file}
                               ${TESSAVO_BIN_DIR}/${subdir}/${file}
                       DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${file}
                       COMMENT "Copying ${subdir}/${file}")
    list(APPEND outputs ${TESSAVO_BIN_DIR}/${subdir}/${file})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
  if(COPY_COMPONENT)
    install(FILES ${COPY_FILES} DESTINATION ${TESSAVO_INSTALL_PROGRAM_DIR}/${subdir} COMPONENT ${COPY_COMPONENT})
  else()
    install(FILES ${COPY_FILES} DESTINATION ${TESSAVO_INSTALL_PROGRAM_DIR}/${subdir})
  endif()
endfunction()
