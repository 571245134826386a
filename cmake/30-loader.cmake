# The font loader is 8086 assembly, assembled by nasm at build time and carried
# in the program as FontLoaderImage. The small programs the tests run on the
# child CPU and in a real DOS (tests/fixtures/*.asm) are assembled the same way
# into one header for the tests.
#
# Run as a script (cmake -P this file), it turns assembled programs into C++.

if(CMAKE_SCRIPT_MODE_FILE)
  # "0x12, 0x34, ...," sixteen to a line.
  function(orm_bytes_as_cpp path out_text out_size)
    file(READ "${path}" hex HEX)
    string(LENGTH "${hex}" digits)
    math(EXPR size "${digits} / 2")
    string(REGEX REPLACE "(..)" "0x\\1, " text "${hex}")
    string(REPEAT "0x.., " 16 line)  # CMake's regular expressions have no {16}
    string(REGEX REPLACE "(${line})" "\\1\n    " text "${text}")
    string(REPLACE " \n" "\n" text "${text}")
    string(REGEX REPLACE "[ \n]+$" "" text "${text}")
    set(${out_text} "${text}" PARENT_SCOPE)
    set(${out_size} ${size} PARENT_SCOPE)
  endfunction()

  # Writes only when the text changed, so what includes it is not rebuilt.
  function(orm_write_if_changed path text)
    file(WRITE "${path}.new" "${text}")
    file(COPY_FILE "${path}.new" "${path}" ONLY_IF_DIFFERENT)
    file(REMOVE "${path}.new")
  endfunction()

  if(ORM_EMBED_MODE STREQUAL "image")
    orm_bytes_as_cpp("${ORM_EMBED_INPUT}" bytes size)
    orm_write_if_changed("${ORM_EMBED_SIZE_HEADER}"
"// Generated from font_loader.asm by the build; do not edit.
#pragma once
#include <cstddef>

inline constexpr std::size_t kFontLoaderImageSize = ${size};
")
    orm_write_if_changed("${ORM_EMBED_SOURCE}"
"// Generated from font_loader.asm by the build; do not edit.
#include \"program/resources/font_loader_image.h\"

const std::array<uint8_t, kFontLoaderImageSize> FontLoaderImage = {
    ${bytes}
};
")
  elseif(ORM_EMBED_MODE STREQUAL "fixtures")
    set(text "// Generated from tests/fixtures/*.asm by the build; do not edit.
#pragma once
#include <array>
#include <cstdint>

// Assembled test programs, each a DOS .COM image.
namespace fixture_programs {
")
    foreach(path IN LISTS ORM_EMBED_INPUTS)
      get_filename_component(stem "${path}" NAME_WE)
      string(REPLACE "_" ";" words "${stem}")
      set(name "k")
      foreach(word IN LISTS words)
        string(SUBSTRING "${word}" 0 1 first)
        string(SUBSTRING "${word}" 1 -1 rest)
        string(TOUPPER "${first}" first)
        string(APPEND name "${first}${rest}")
      endforeach()
      orm_bytes_as_cpp("${path}" bytes size)
      string(APPEND text "
inline constexpr std::array<uint8_t, ${size}> ${name} = {
    ${bytes}
};
")
    endforeach()
    string(APPEND text "
}  // namespace fixture_programs
")
    orm_write_if_changed("${ORM_EMBED_HEADER}" "${text}")
  else()
    message(FATAL_ERROR "30-loader.cmake: unknown ORM_EMBED_MODE '${ORM_EMBED_MODE}'")
  endif()
  return()
endif()

find_program(NASM_EXECUTABLE nasm)
if(NOT NASM_EXECUTABLE)
  message(FATAL_ERROR
    "nasm was not found; it assembles the font loader. Install it (apt-get install nasm) "
    "or point NASM_EXECUTABLE at it.")
endif()

set(ORM_LOADER_BINARY_DIR ${CMAKE_BINARY_DIR}/loader)
file(MAKE_DIRECTORY ${ORM_LOADER_BINARY_DIR} ${ORM_GENERATED_DIR}/resources
  ${ORM_GENERATED_DIR}/fixtures)

function(orm_assemble source binary)
  add_custom_command(OUTPUT ${binary}
    COMMAND ${NASM_EXECUTABLE} -f bin -Werror -o ${binary} ${source}
    DEPENDS ${source}
    COMMENT "Assembling ${source}"
    VERBATIM)
endfunction()

set(ORM_LOADER_SOURCE ${CMAKE_SOURCE_DIR}/src/program/resources/art/font_loader.asm)
set(ORM_LOADER_BINARY ${ORM_LOADER_BINARY_DIR}/font_loader.bin)
set(ORM_LOADER_SIZE_HEADER ${ORM_GENERATED_DIR}/resources/font_loader_image_size.h)
set(ORM_LOADER_IMAGE_SOURCE ${ORM_GENERATED_DIR}/resources/font_loader_image.cpp)
orm_assemble(${ORM_LOADER_SOURCE} ${ORM_LOADER_BINARY})
add_custom_command(OUTPUT ${ORM_LOADER_SIZE_HEADER} ${ORM_LOADER_IMAGE_SOURCE}
  COMMAND ${CMAKE_COMMAND} -DORM_EMBED_MODE=image -DORM_EMBED_INPUT=${ORM_LOADER_BINARY}
    -DORM_EMBED_SIZE_HEADER=${ORM_LOADER_SIZE_HEADER}
    -DORM_EMBED_SOURCE=${ORM_LOADER_IMAGE_SOURCE}
    -P ${CMAKE_CURRENT_LIST_FILE}
  DEPENDS ${ORM_LOADER_BINARY} ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "Embedding the font loader"
  VERBATIM)
add_custom_target(orm_font_loader DEPENDS ${ORM_LOADER_SIZE_HEADER} ${ORM_LOADER_IMAGE_SOURCE})

file(GLOB ORM_FIXTURE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fixtures/*.asm)
set(ORM_FIXTURE_BINARIES "")
foreach(source IN LISTS ORM_FIXTURE_SOURCES)
  get_filename_component(stem ${source} NAME_WE)
  set(binary ${ORM_LOADER_BINARY_DIR}/fixtures/${stem}.bin)
  orm_assemble(${source} ${binary})
  list(APPEND ORM_FIXTURE_BINARIES ${binary})
endforeach()
file(MAKE_DIRECTORY ${ORM_LOADER_BINARY_DIR}/fixtures)
set(ORM_FIXTURE_HEADER ${ORM_GENERATED_DIR}/fixtures/programs.h)
add_custom_command(OUTPUT ${ORM_FIXTURE_HEADER}
  COMMAND ${CMAKE_COMMAND} -DORM_EMBED_MODE=fixtures "-DORM_EMBED_INPUTS=${ORM_FIXTURE_BINARIES}"
    -DORM_EMBED_HEADER=${ORM_FIXTURE_HEADER}
    -P ${CMAKE_CURRENT_LIST_FILE}
  DEPENDS ${ORM_FIXTURE_BINARIES} ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "Embedding the test programs"
  VERBATIM)
add_custom_target(orm_test_programs DEPENDS ${ORM_FIXTURE_HEADER})

list(APPEND ORM_GENERATED_DEPENDS orm_font_loader orm_test_programs)
