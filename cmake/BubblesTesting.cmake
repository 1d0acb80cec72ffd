# Helpers shared by every test and benchmark folder.
if(BUBBLES_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(BUBBLES_BENCHMARKS)
  find_package(benchmark REQUIRED)
  add_subdirectory(${CMAKE_SOURCE_DIR}/bench/support ${CMAKE_BINARY_DIR}/bench/support)
endif()
# The headless level fixture, which tests and benchmarks both link.
if(BUBBLES_TESTS OR BUBBLES_BENCHMARKS)
  add_subdirectory(${CMAKE_SOURCE_DIR}/tests/support/headless ${CMAKE_BINARY_DIR}/tests/support/headless)
endif()

# bubbles_add_test(NAME <program> SOURCES <files...> LIBS <libraries...>)
# One GoogleTest program, its cases registered with CTest one by one so that
# ctest runs them in parallel.
function(bubbles_add_test)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  target_compile_definitions(${ARG_NAME} PRIVATE
    BUBBLES_DATA_DIR="${BUBBLES_DATA_DIR}"
    BUBBLES_FIXTURES_DIR="${BUBBLES_FIXTURES_DIR}")
  gtest_discover_tests(${ARG_NAME}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES TIMEOUT 120
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# bubbles_add_benchmark(NAME <program> SOURCES <files...> LIBS <libraries...>)
# Built with the rest, never run by the tests.
function(bubbles_add_benchmark)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main Threads::Threads)
  target_compile_definitions(${ARG_NAME} PRIVATE BUBBLES_DATA_DIR="${BUBBLES_DATA_DIR}")
endfunction()
