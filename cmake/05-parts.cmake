# orm_part(NAME SOURCES ... [INCLUDE ...] [LINK ...] [LINK_EXTERNAL ...] [DEPENDS ...])
# One part of the house as a static library, from the sources its folder's
# CMakeLists.txt lists; a part of headers only is an interface library.
# Each of LINK is another part, linked in the same variant; LINK_EXTERNAL
# is linked as it is; DEPENDS names the build's generator targets the part
# waits for, where the build has them.
#
# The variants are those of ORM_PART_VARIANTS: the native build makes each
# part plainly as NAME, for the reader and the tools, and as NAME_checked
# with the address and undefined-behaviour checkers, for the tests; the web
# and fuzz builds make the plain one only, with their own flags, and so does
# a build without the tests (ORM_TESTS off, as a package builds).
#
# An include names its header from the top of src/ (or of tools/):
# "pc/machine.h", "hosts/display/frame_watch.h", "ormtool/pack_command.h".
# A part sees only its own headers and those of the parts it links: each
# part's headers are offered from a folder of the build of their own, so
# that a header of a part not linked is not found, and an include against
# the layering fails the build.
if(NOT DEFINED ORM_PART_VARIANTS)
  if(DEFINED ORM_TESTS AND NOT ORM_TESTS)
    set(ORM_PART_VARIANTS plain)
  else()
    set(ORM_PART_VARIANTS plain checked)
  endif()
endif()
get_filename_component(ORM_PARTS_TOP ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# A call's source file (__builtin_FILE, which a runtime error's location is
# told by) as a path from the top of the tree, whatever folder the tree lies
# in: for every target of the build that includes this file.
add_compile_options(-fmacro-prefix-map=${ORM_PARTS_TOP}/=)

# The folder that offers the headers of the part in the current source
# folder, by the names it is included by.
function(orm_part_headers name out_root)
  file(RELATIVE_PATH folder ${ORM_PARTS_TOP} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "^(src|tools)/" "" prefix "${folder}")
  set(root ${CMAKE_BINARY_DIR}/part-headers/${name})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${prefix})
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(header IN LISTS headers)
    get_filename_component(file ${header} NAME)
    file(CREATE_LINK ${header} ${root}/${prefix}/${file} SYMBOLIC)
  endforeach()
  set(${out_root} ${root} PARENT_SCOPE)
endfunction()

function(orm_part name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" ""
    "SOURCES;INCLUDE;LINK;LINK_EXTERNAL;DEPENDS")
  orm_part_headers(${name} headers)
  foreach(variant IN LISTS ORM_PART_VARIANTS)
    if(variant STREQUAL plain)
      set(suffix "")
    else()
      set(suffix _checked)
    endif()
    set(lib ${name}${suffix})
    list(TRANSFORM arg_LINK APPEND "${suffix}" OUTPUT_VARIABLE links)
    if(NOT arg_SOURCES)
      add_library(${lib} INTERFACE)
      target_include_directories(${lib} INTERFACE ${headers} ${arg_INCLUDE})
      target_link_libraries(${lib} INTERFACE ${links} ${arg_LINK_EXTERNAL})
      continue()
    endif()
    add_library(${lib} STATIC ${arg_SOURCES})
    target_include_directories(${lib} PUBLIC ${headers} ${arg_INCLUDE})
    target_compile_options(${lib} PRIVATE ${ORM_WARNINGS})
    target_link_libraries(${lib} PUBLIC ${links} ${arg_LINK_EXTERNAL})
    if(variant STREQUAL checked)
      target_compile_options(${lib} PUBLIC ${ORM_CHECKED_COMPILE_FLAGS})
      target_link_options(${lib} PUBLIC ${ORM_CHECKED_FLAGS})
    endif()
    foreach(generator IN LISTS arg_DEPENDS)
      if(TARGET ${generator})
        add_dependencies(${lib} ${generator})
      endif()
    endforeach()
  endforeach()
endfunction()
