# Artwork: the generator, and the carried art it makes from
# src/program/resources/art at build time.

add_executable(artgen ${CMAKE_SOURCE_DIR}/tools/artgen/artgen.cpp)
target_link_libraries(artgen PRIVATE ormformats)
target_compile_options(artgen PRIVATE ${ORM_WARNINGS})

set(ORM_ART_DIR ${CMAKE_SOURCE_DIR}/src/program/resources/art)
set(ORM_ART_INPUTS
  ${ORM_ART_DIR}/logo.screen ${ORM_ART_DIR}/article_frame.screen
  ${ORM_ART_DIR}/title.png ${ORM_ART_DIR}/second.png)
set(ORM_ART_SOURCE ${ORM_GENERATED_DIR}/carried_art.cpp)
set(ORM_ART_SIZES ${ORM_GENERATED_DIR}/carried_art_sizes.h)
add_custom_command(OUTPUT ${ORM_ART_SOURCE} ${ORM_ART_SIZES}
  COMMAND artgen ${ORM_ART_INPUTS} ${ORM_ART_SOURCE} ${ORM_ART_SIZES}
  DEPENDS artgen ${ORM_ART_INPUTS}
  COMMENT "Crunching the screens and packing the pictures"
  VERBATIM)
add_custom_target(orm_carried_art DEPENDS ${ORM_ART_SOURCE} ${ORM_ART_SIZES})
list(APPEND ORM_GENERATED_DEPENDS orm_carried_art)

