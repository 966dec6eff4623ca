# Packs every level-data set from its JSON source (data/leveldata/) into the build data folder,
# where the game finds it as a resource. The default set has no postfix; the others are the
# postfixes the data-set switch cycles through.
set(BP_LEVELDATA_SETS default A B C D E F G)
set(BP_PACKED_LEVELDATA)
foreach(set IN LISTS BP_LEVELDATA_SETS)
  if(set STREQUAL "default")
    set(name "Data.Root")
  else()
    set(name "Data.Root.${set}")
  endif()
  set(source "${CMAKE_CURRENT_SOURCE_DIR}/leveldata/${name}.json")
  set(output "${CMAKE_BINARY_DIR}/data/${name}.bin")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/data"
    COMMAND levelpacker "${source}" "${output}"
    DEPENDS levelpacker "${source}"
    COMMENT "Packing level data ${name}.bin"
    VERBATIM)
  list(APPEND BP_PACKED_LEVELDATA "${output}")
endforeach()

add_custom_target(bp_packed_data ALL DEPENDS ${BP_PACKED_LEVELDATA})
if(TARGET puzzle)
  add_dependencies(puzzle bp_packed_data)
endif()
