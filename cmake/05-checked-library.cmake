# orm_checked_library(NAME SOURCES ... [INCLUDE ...] [LINK ...] [LINK_EXTERNAL ...])
# A static library built twice: plainly as NAME, for the reader and the
# tools, and as NAME_checked with the address and undefined-behaviour
# checkers, for the tests. Each of LINK is one of these libraries and is
# linked in the same variant; LINK_EXTERNAL is linked as it is. Without
# the tests there is no checked variant.
function(orm_checked_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" ""
    "SOURCES;INCLUDE;LINK;LINK_EXTERNAL")
  set(variants plain)
  if(ORM_TESTS)
    list(APPEND variants checked)
  endif()
  foreach(variant IN LISTS variants)
    if(variant STREQUAL plain)
      set(suffix "")
    else()
      set(suffix _checked)
    endif()
    set(lib ${name}${suffix})
    list(TRANSFORM arg_LINK APPEND "${suffix}" OUTPUT_VARIABLE links)
    add_library(${lib} STATIC ${arg_SOURCES})
    target_include_directories(${lib} PUBLIC ${arg_INCLUDE})
    target_compile_options(${lib} PRIVATE ${ORM_WARNINGS})
    target_link_libraries(${lib} PUBLIC ${links} ${arg_LINK_EXTERNAL})
    if(variant STREQUAL checked)
      target_compile_options(${lib} PUBLIC ${ORM_CHECKED_COMPILE_FLAGS})
      target_link_options(${lib} PUBLIC ${ORM_CHECKED_FLAGS})
    endif()
  endforeach()
endfunction()
