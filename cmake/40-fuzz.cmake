# Fuzz targets (fuzz/), when clang 16 and libFuzzer are installed: a project
# of their own, built with clang from the same parts and the files the
# build generates, and one test each that runs the target for a short time.
if(NOT ORM_TESTS)
  return()
endif()
find_program(ORM_FUZZ_CLANG NAMES clang++-16)
find_file(ORM_LIBFUZZER libclang_rt.fuzzer-x86_64.a PATHS /usr/lib/llvm-16/lib/clang/16/lib/linux NO_DEFAULT_PATH)
if(NOT ORM_FUZZ_CLANG OR NOT ORM_LIBFUZZER)
  message(STATUS "clang++-16 or libFuzzer missing: no fuzz targets")
  return()
endif()

include(ExternalProject)
set(ORM_FUZZ_DIR ${CMAKE_BINARY_DIR}/fuzz)
set(ORM_FUZZ_TARGETS fuzz_data_file fuzz_crunched_screen fuzz_terminal_input fuzz_key_script
    fuzz_screen_source fuzz_check_unpack fuzz_headless_walk)
ExternalProject_Add(orm_fuzz
  SOURCE_DIR ${CMAKE_SOURCE_DIR}/fuzz
  BINARY_DIR ${ORM_FUZZ_DIR}
  CMAKE_ARGS -DCMAKE_CXX_COMPILER=${ORM_FUZZ_CLANG} -DORM_SOURCE_DIR=${CMAKE_SOURCE_DIR}
             -DORM_GENERATED_DIR=${ORM_GENERATED_DIR}
  CMAKE_GENERATOR ${CMAKE_GENERATOR}
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")
if(ORM_GENERATED_DEPENDS)
  add_dependencies(orm_fuzz ${ORM_GENERATED_DEPENDS})
endif()

# The seeds, made from the sample issue and the carried screens by their
# script, one folder a target under build/fuzz/seeds.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(ORM_FUZZ_SEEDS_SCRIPT ${CMAKE_SOURCE_DIR}/fuzz/make_seeds.py)
file(GLOB_RECURSE orm_fuzz_seed_inputs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/issue/*)
add_custom_command(OUTPUT ${ORM_FUZZ_DIR}/seeds/fuzz_data_file/every-item.orm
  COMMAND Python3::Interpreter ${ORM_FUZZ_SEEDS_SCRIPT} $<TARGET_FILE:ormtool> ${CMAKE_SOURCE_DIR} ${ORM_FUZZ_DIR}/seeds
  DEPENDS ${ORM_FUZZ_SEEDS_SCRIPT} ormtool ${orm_fuzz_seed_inputs}
          ${CMAKE_SOURCE_DIR}/src/program/resources/art/logo.screen ${CMAKE_SOURCE_DIR}/src/program/resources/art/article_frame.screen
  COMMENT "Making the fuzz targets' seeds from the sample issue"
  VERBATIM)
add_custom_target(orm_fuzz_seeds ALL DEPENDS ${ORM_FUZZ_DIR}/seeds/fuzz_data_file/every-item.orm)

# Each target for a short, bounded time from its seeds and the sample issue;
# what it finds is kept under build/fuzz/artifacts.
set(ORM_FUZZ_SECONDS 15 CACHE STRING "how long each fuzz test runs")
enable_testing()
foreach(target IN LISTS ORM_FUZZ_TARGETS)
  add_test(NAME fuzz.${target}
    COMMAND ${CMAKE_SOURCE_DIR}/fuzz/run.sh ${ORM_FUZZ_DIR} ${target} ${ORM_FUZZ_SECONDS})
  set_tests_properties(fuzz.${target} PROPERTIES TIMEOUT 120)
endforeach()
