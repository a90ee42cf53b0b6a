# Helpers shared by every folder of the build.

# Adds each listed subdirectory that exists and has a CMakeLists.txt.
function(tarvin_add_subdirectories)
  foreach(dir IN LISTS ARGN)
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# tarvin_add_library(<name> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# A static library whose headers are included from the top of the tree ("runtime/base/...").
function(tarvin_add_library name)
  cmake_parse_arguments(L "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_DEPS} PRIVATE ${L_PRIVATE_DEPS})
endfunction()

# tarvin_add_tables(<name> [DEPS ...])
# The header-only library of one folder's table declarations (its "*_table.h" files).
function(tarvin_add_tables name)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  add_library(${name} INTERFACE)
  target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} INTERFACE ${L_DEPS})
endfunction()

# tarvin_add_test(<name> SOURCES ... [LIBS ...] [LABELS ...] [FIXTURES ...])
# A GoogleTest executable whose tests CTest discovers when it runs them. Tests run headless, except
# those labelled "display", which start an X server of their own and wait for what it shows as
# long as the machine needs (tests/support/patience.h). FIXTURES names CTest fixtures the
# tests need ("postgres": the throwaway PostgreSQL cluster of tests/support/sql_cluster.h).
function(tarvin_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS;FIXTURES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest GTest::gtest_main Threads::Threads)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set(labels)
  if(T_LABELS)
    set(labels LABELS "${T_LABELS}")
  endif()
  # Tests on a real X server still lose a click given before its window takes input when other
  # display tests load the machine beside them: they run while no other test does.
  if("display" IN_LIST T_LABELS)
    list(APPEND labels RUN_SERIAL TRUE)
  endif()
  if(T_FIXTURES)
    list(APPEND labels FIXTURES_REQUIRED "${T_FIXTURES}")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    # One value a property: the discovered tests' properties lose a list's separators.
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ENVIRONMENT_MODIFICATION "TARVIN_SOURCE_DIR=set:${PROJECT_SOURCE_DIR}"
               TIMEOUT 600 ${labels})
endfunction()

# tarvin_add_bench(<name> SOURCES ... [LIBS ...])
function(tarvin_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark Threads::Threads)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# tarvin_add_fuzzer(<name> SOURCES ... [LIBS ...])
# A libFuzzer target, built only with TARVIN_FUZZ; CTest runs it for a bounded time (label "fuzz").
function(tarvin_add_fuzzer name)
  if(NOT TARVIN_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzzers ${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set(seconds $ENV{TARVIN_FUZZ_SECONDS})
  if(NOT seconds)
    set(seconds 20)
  endif()
  add_test(NAME fuzz.${name} COMMAND ${name} -max_total_time=${seconds} -rss_limit_mb=2048)
  set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz)
endfunction()
