# The adapter's built-in font and the program's own font, generated from the
# bitmap faces of Debian's xfonts-terminus-dos and our hand-drawn glyphs.
set(ORM_FONT_DIRS /usr/share/fonts/X11/misc /usr/local/share/fonts/X11/misc)
find_file(ORM_REGULAR_FACE ter-u16n_ibm437.pcf.gz PATHS ${ORM_FONT_DIRS} NO_DEFAULT_PATH)
find_file(ORM_BOLD_FACE ter-u16b_ibm437.pcf.gz PATHS ${ORM_FONT_DIRS} NO_DEFAULT_PATH)
foreach(face IN ITEMS ORM_REGULAR_FACE ORM_BOLD_FACE)
  if(NOT ${face})
    message(FATAL_ERROR "The 8x16 code page 437 bitmap faces were not found in "
      "${ORM_FONT_DIRS}. Install the Debian package xfonts-terminus-dos "
      "(apt-get install xfonts-terminus-dos) and configure again.")
  endif()
endforeach()

add_subdirectory(${CMAKE_SOURCE_DIR}/tools/fontgen ${CMAKE_BINARY_DIR}/tools/fontgen)

set(ORM_FONT_ART ${CMAKE_SOURCE_DIR}/src/program/resources/art)
set(ORM_ADAPTER_FONT_SOURCE ${ORM_GENERATED_DIR}/adapter_font.cpp)
set(ORM_TEXT_FONT_SOURCE ${ORM_GENERATED_DIR}/text_font.cpp)
add_custom_command(OUTPUT ${ORM_ADAPTER_FONT_SOURCE}
  COMMAND ormfontgen adapter ${ORM_REGULAR_FACE} ${ORM_FONT_ART}/adapter_font_glyphs.txt
    ${ORM_ADAPTER_FONT_SOURCE}
  DEPENDS ormfontgen ${ORM_REGULAR_FACE} ${ORM_FONT_ART}/adapter_font_glyphs.txt
  COMMENT "Generating the adapter's built-in font"
  VERBATIM)
add_custom_command(OUTPUT ${ORM_TEXT_FONT_SOURCE}
  COMMAND ormfontgen text ${ORM_BOLD_FACE} ${ORM_FONT_ART}/text_font_glyphs.txt
    ${ORM_TEXT_FONT_SOURCE}
  DEPENDS ormfontgen ${ORM_BOLD_FACE} ${ORM_FONT_ART}/text_font_glyphs.txt
  COMMENT "Generating the program's text font"
  VERBATIM)
add_custom_target(orm_fonts DEPENDS ${ORM_ADAPTER_FONT_SOURCE} ${ORM_TEXT_FONT_SOURCE})

list(APPEND ORM_GENERATED_DEPENDS orm_fonts)
