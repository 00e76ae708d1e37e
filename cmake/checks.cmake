# Checked builds: sanitizers for the whole build, and the libFuzzer harnesses of tests/fuzz.
# Included before any target, so every library and program is built the same way.

set(ZORVIK_SANITIZE "" CACHE STRING
    "Sanitizers for the whole build: address,undefined or thread (empty for none)")
option(ZORVIK_FUZZ "Build the fuzzing harnesses of tests/fuzz (clang only)" OFF)

if(ZORVIK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ZORVIK_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # The harnesses run under the address and undefined-behaviour checks.
  if(NOT ZORVIK_SANITIZE)
    set(ZORVIK_SANITIZE address,undefined)
  elseif(NOT ZORVIK_SANITIZE MATCHES "address")
    message(FATAL_ERROR "ZORVIK_FUZZ runs under the address checks, not ${ZORVIK_SANITIZE}")
  endif()
endif()

if(ZORVIK_SANITIZE)
  set(compiled_checks ${ZORVIK_SANITIZE})
  # Every library gets coverage counters; only the harnesses link libFuzzer's main.
  if(ZORVIK_FUZZ)
    set(compiled_checks fuzzer-no-link,${ZORVIK_SANITIZE})
  endif()
  # A sanitizer's report must fail the test or the run that caused it, so nothing recovers.
  add_compile_options(-fsanitize=${compiled_checks} -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${ZORVIK_SANITIZE})
  # clang 14 cannot emit the function-type check's prologue data in coroutines (the engine's
  # routines): "Cannot represent a difference across sections".
  if(ZORVIK_SANITIZE MATCHES "undefined" AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options(-fno-sanitize=function)
  endif()
endif()

# What the test programs (and the programs they start) need in their environment.
set(ZORVIK_TEST_ENVIRONMENT "")
if(ZORVIK_SANITIZE MATCHES "thread")
  set(ZORVIK_TEST_ENVIRONMENT
      "TSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/sanitizers/thread.supp")
endif()
