# `cmake --build build --target coverage`: the whole suite once more in a
# build of its own (build/coverage), made by clang with source-based
# coverage, and the line and branch coverage of each folder of src/ and
# tools/ from the counts of every binary the tests ran, merged. Not part
# of the tests: it takes a full build and a full run.
find_program(ORM_COVERAGE_CLANG NAMES clang++-16)
find_program(ORM_LLVM_PROFDATA NAMES llvm-profdata-16)
find_program(ORM_LLVM_COV NAMES llvm-cov-16)
if(ORM_COVERAGE OR NOT ORM_COVERAGE_CLANG OR NOT ORM_LLVM_PROFDATA OR NOT ORM_LLVM_COV)
  return()
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_target(coverage
  COMMAND ${CMAKE_COMMAND} -E env ORM_COVERAGE_CLANG=${ORM_COVERAGE_CLANG}
          ORM_LLVM_PROFDATA=${ORM_LLVM_PROFDATA} ORM_LLVM_COV=${ORM_LLVM_COV}
          ${CMAKE_SOURCE_DIR}/scripts/coverage.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/coverage
  COMMENT "Measuring the suite's coverage in build/coverage"
  USES_TERMINAL
  VERBATIM)
