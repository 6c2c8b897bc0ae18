# Helpers that keep every module's CMakeLists short and alike.

# Warnings for our own code only (third-party headers come in as SYSTEM).
function(drakeward_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# drakeward_library(NAME SOURCES ... [LIBS ...])
# A static library whose headers are included from src/ ("host/core/entity.h").
function(drakeward_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  drakeward_warnings(${name})
endfunction()

# drakeward_test(NAME SOURCES ... [LIBS ...] [LABELS ...] [NO_LEAK_CHECK])
# One GoogleTest executable registered with CTest, run from the project root so fixtures under
# tests/ and content under data/ are found by relative path. NO_LEAK_CHECK turns LeakSanitizer off
# for tests that load system drivers (Mesa's OpenGL, the audio back ends), which keep allocations
# past exit; AddressSanitizer still checks every access. LABELS mark the tests for a preset's filter.
function(drakeward_test name)
  cmake_parse_arguments(ARG "NO_LEAK_CHECK" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} drakeward_test_support GTest::gtest GTest::gmock)
  drakeward_warnings(${name})
  set(modification "")
  if(ARG_NO_LEAK_CHECK)
    set(modification ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::detect_leaks=0")
  endif()
  # Ahead of ENVIRONMENT: the discovered tests' properties are written as a flat list of pairs.
  set(labels "")
  if(ARG_LABELS)
    set(labels LABELS "${ARG_LABELS}")
  endif()
  include(GoogleTest)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60
                       PROPERTIES ${labels} ENVIRONMENT "DRAKEWARD_CONTENT_DIR=${DRAKEWARD_CONTENT_DIR}" ${modification})
endfunction()

# drakeward_bench(NAME SOURCES ... [LIBS ...])
function(drakeward_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  drakeward_warnings(${name})
endfunction()

# Adds every folder below the current one that has a CMakeLists.txt of its own, so a new module
# joins the build by creating its folder. DRAKEWARD_SKIP_MODULES (a list of regular expressions
# matched against the folder's path) leaves folders out, e.g. -DDRAKEWARD_SKIP_MODULES="physics;client".
set(DRAKEWARD_SKIP_MODULES "" CACHE STRING "Module folders to leave out of the build (regular expressions)")
function(drakeward_add_module_folders)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(list_file ${lists})
    get_filename_component(dir ${list_file} DIRECTORY)
    set(skip OFF)
    foreach(pattern ${DRAKEWARD_SKIP_MODULES})
      if(dir MATCHES "${pattern}")
        set(skip ON)
      endif()
    endforeach()
    if(NOT skip)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
