# Helpers shared by the module CMake files.

# quorlin_test_dir(NAME DIR LABEL LIBS...) builds every .cpp of DIR into one GoogleTest
# executable and registers its tests with CTest under LABEL.
function(quorlin_test_dir name dir label)
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  # Under the sanitizers the test files themselves are compiled without optimisation (the
  # code they test keeps its -O1): a third less compile time for the two sanitizer builds.
  if(QUORLIN_SANITIZE OR QUORLIN_TSAN)
    target_compile_options(${name} PRIVATE -O0)
  endif()
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  target_compile_definitions(${name} PRIVATE
    QUORLIN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    QUORLIN_RESOURCE_DIR="${CMAKE_SOURCE_DIR}/Resources"
    QUORLIN_TOOL_PATH="$<TARGET_FILE:quorlin-tool>")
  add_dependencies(${name} quorlin-tool)
  gtest_discover_tests(${name} NO_PRETTY_VALUES PROPERTIES LABELS ${label} DISCOVERY_TIMEOUT 60)
endfunction()

# quorlin_require_hex(VAR DIGITS): stops the configuration unless the setting VAR
# is exactly DIGITS hexadecimal digits (the build's keys and secrets).
function(quorlin_require_hex var digits)
  string(LENGTH "${${var}}" length)
  if(NOT "${${var}}" MATCHES "^[0-9A-Fa-f]+$" OR NOT length EQUAL ${digits})
    message(FATAL_ERROR "${var} must be ${digits} hexadecimal digits")
  endif()
endfunction()
