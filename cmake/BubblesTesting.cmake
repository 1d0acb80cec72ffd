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

# bubbles_build_relative(<out> <path>): the path as seen from the current build folder.
function(bubbles_build_relative OUT PATH)
  file(RELATIVE_PATH relative ${CMAKE_CURRENT_BINARY_DIR} ${PATH})
  set(${OUT} ${relative} PARENT_SCOPE)
endfunction()

# bubbles_add_test(NAME <program> SOURCES <files...> LIBS <libraries...> [TIMEOUT <seconds>])
# One GoogleTest program, its cases registered with CTest one by one so that
# ctest runs them in parallel. Each case may take TIMEOUT seconds (120 unless given).
function(bubbles_add_test)
  cmake_parse_arguments(ARG "" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  # Relative to the program's build folder, where ctest runs it: a clone in another folder then
  # compiles the same text, and the compiler cache serves it.
  bubbles_build_relative(data ${BUBBLES_DATA_DIR})
  bubbles_build_relative(fixtures ${BUBBLES_FIXTURES_DIR})
  target_compile_definitions(${ARG_NAME} PRIVATE
    BUBBLES_DATA_DIR="${data}"
    BUBBLES_FIXTURES_DIR="${fixtures}")
  # Optimised, GCC 12 inlines the tests' tables of cases (aggregates of strings, optionals and
  # variants built from braces) deep enough to take its own library's moves and destructors for
  # reads of uninitialised members, which they are not. The sanitizer leg, a debug build, still
  # catches real uninitialised reads in the tests; the game's own code keeps the warning.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${ARG_NAME} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Wno-maybe-uninitialized>)
  endif()
  # Listing a large sanitized program's tests can take well over the default 5 s on a loaded
  # machine: once, on CI's, over 120 s. It gets the time a whole test gets (ctest --timeout).
  gtest_discover_tests(${ARG_NAME}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 300
    PROPERTIES TIMEOUT ${ARG_TIMEOUT}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# bubbles_add_benchmark(NAME <program> SOURCES <files...> LIBS <libraries...>)
# Built with the rest, never run by the tests.
function(bubbles_add_benchmark)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main Threads::Threads)
  target_compile_definitions(${ARG_NAME} PRIVATE BUBBLES_DATA_DIR="${BUBBLES_DATA_DIR}")
  # A benchmark's files each write their fixtures for themselves, and the programs are few: they
  # stay out of the unity batches.
  set_target_properties(${ARG_NAME} PROPERTIES BUBBLES_NO_UNITY ON)
endfunction()
