# Helpers shared by every folder: one library per folder built from the sources it holds,
# one test program per test folder, one benchmark program per bench folder.

set(BP_WARNINGS -Wall -Wextra)
# GCC 12's optimiser warns -Wrestrict inside libstdc++'s own string concatenation (a known
# false alarm of that release), which an optimised build meets wherever a literal is added to
# a string.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND BP_WARNINGS -Wno-restrict)
endif()

# bp_library(NAME DIR [DEPS ...]): a static library of every .cpp under DIR (not recursing
# into folders that have a CMakeLists.txt of their own).
function(bp_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.cc")
  # A subfolder with a CMakeLists.txt of its own is another library.
  file(GLOB_RECURSE nested LIST_DIRECTORIES false "${dir}/*/CMakeLists.txt")
  foreach(cml ${nested})
    get_filename_component(sub "${cml}" DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${sub}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
  endif()
  get_target_property(kind ${name} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  else()
    target_compile_options(${name} PRIVATE ${BP_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# bp_tests(NAME DIR [DEPS ...]): one GoogleTest program of every .cpp in DIR; each test runs
# in its own process so static facades start fresh.
function(bp_tests name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  # Every test starts from a fresh process's state, so the program also passes run whole.
  add_executable(${name} ${sources} ${CMAKE_SOURCE_DIR}/tests/support/FreshProcessState.cpp)
  target_compile_options(${name} PRIVATE ${BP_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest GTest::gmock_main)
  target_compile_definitions(${name} PRIVATE
    BP_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/data"
    BP_BUILD_DATA_DIR="${CMAKE_BINARY_DIR}/data"
    BP_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null;SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()

# bp_bench(NAME DIR [DEPS ...]): one Google Benchmark program of every .cpp in DIR.
function(bp_bench name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${BP_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE BP_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/data"
    BP_BUILD_DATA_DIR="${CMAKE_BINARY_DIR}/data")
endfunction()
