# The web build (cmake/web): a second configuration with emscripten, fed by
# this build's generated sources. Where emscripten is not installed it is
# left out, and so are its tests.
option(ORM_WEB "Build the web page where emscripten and node are installed" ON)
find_program(ORM_EMCMAKE emcmake)
find_program(ORM_NODE node)
if(ORM_WEB AND ORM_EMCMAKE AND ORM_NODE)
  set(ORM_WEB_BUILD ON)
  set(ORM_WEB_BUILD_DIR ${CMAKE_BINARY_DIR}/web)
  add_custom_target(ormnews_web ALL
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/web-build.sh ${CMAKE_BINARY_DIR} $<TARGET_FILE:ormtool>
    COMMENT "Building the web page and the reader for node"
    USES_TERMINAL
    VERBATIM)
  add_dependencies(ormnews_web ormtool ${ORM_GENERATED_DEPENDS})
else()
  set(ORM_WEB_BUILD OFF)
  if(ORM_WEB)
    set(ORM_WEB_MISSING "emscripten or node was not found: the web page and its tests are left out "
      "(apt-get install emscripten binaryen nodejs chromium)")
  else()
    set(ORM_WEB_MISSING "the web page is left out (ORM_WEB is off)")
  endif()
  message(STATUS ${ORM_WEB_MISSING})
  # So that the page can always be asked for by name (./run.sh --host=web).
  add_custom_target(ormnews_web COMMAND ${CMAKE_COMMAND} -E echo ${ORM_WEB_MISSING} VERBATIM)
endif()

# The page's figures in ormbench (bench/web_page_bench.cpp).
if(ORM_WEB_BUILD AND TARGET ormbench)
  target_compile_definitions(ormbench PRIVATE ORM_NODE="${ORM_NODE}"
    ORM_WEB_PAGE="${ORM_WEB_BUILD_DIR}/ormnews.html")
  add_dependencies(ormbench ormnews_web)
endif()
