# Runs the layer check of cmake/CheckLayers.cmake with the real layers over small trees of one
# source file each, and fails unless each tree passes or fails as its case says.
#
#   cmake -DSOURCE_DIR=<top of the tree> -DWORK_DIR=<scratch folder> -P check_cases.cmake

cmake_minimum_required(VERSION 3.25)

# Each case: the source file, the header it includes, and "pass" or the text its failure names.
set(cases
  "shell/frame.cpp|reports/tables/kerft_table.h|shell may not include reports/tables"
  "runtime/ui/window.cpp|shell/window_registry.h|runtime/ui may not include shell"
  "runtime/data/table.cpp|runtime/ui/window.h|runtime/data may not include runtime/ui"
  "suite/varnis32/sign_on.cpp|runtime/qt/qt_run.h|suite may not include runtime/qt"
  "conversion/convert.cpp|ledger/batch_check.h|conversion may not include ledger"
  "reports/designer/form.cpp|reports/dictionary/browse_rft.h|reports/designer may not include reports/dictionary"
  "reports/tables/kerft_table.h|reports/dictionary/dictionary_writers.h|reports/tables may not include reports/dictionary"
  "shell/frame.cpp|tools/fixture/installation_builder.h|its folder is not listed"
  "reports/report_names.h|runtime/base/text.h|its folder is not listed"
  "conversion/convert.cpp|ledger/tables/glacc_table.h|pass"
  "conversion/convert.cpp|suite/varnix32/central_table.h|pass"
  "reports/launcher/dummy_open.cpp|reports/designer/update_rdf.h|pass"
  "programs/raptiq/main.cpp|runtime/qt/qt_run.h|pass"
  "runtime/data/table.cpp|runtime/data/row_codec.h|pass")

set(failed "")
set(number 0)
foreach(entry IN LISTS cases)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 source)
  list(GET entry 1 header)
  list(GET entry 2 expected)
  math(EXPR number "${number} + 1")
  set(tree "${WORK_DIR}/${number}")
  file(REMOVE_RECURSE "${tree}")
  file(WRITE "${tree}/${source}" "#include \"${header}\"\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -DLAYERS=${SOURCE_DIR}/cmake/layers.txt
            -P ${SOURCE_DIR}/cmake/CheckLayers.cmake
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(REGEX REPLACE "[ \t\n]+" " " output "${output}")
  if(expected STREQUAL "pass")
    if(NOT result EQUAL 0)
      list(APPEND failed "${source} including ${header} should pass, but: ${output}")
    endif()
  elseif(result EQUAL 0)
    list(APPEND failed "${source} including ${header} should fail, but passed")
  elseif(NOT output MATCHES "${source}.*${expected}")
    list(APPEND failed "${source} including ${header} should fail with \"${expected}\", but: ${output}")
  endif()
endforeach()

if(failed)
  list(JOIN failed "\n  " text)
  message(FATAL_ERROR "Layer check cases that went wrong:\n  ${text}")
endif()
list(LENGTH cases count)
message(STATUS "All ${count} layer check cases hold")
