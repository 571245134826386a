# ormbench: how long the shared rasteriser takes per frame, the window
# host's and the screenshots' cost.
find_package(benchmark REQUIRED)
file(GLOB ORM_BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
add_executable(ormbench ${ORM_BENCH_SOURCES})
target_link_libraries(ormbench PRIVATE ormcore benchmark::benchmark_main)
target_compile_options(ormbench PRIVATE ${ORM_WARNINGS})
# The terminal host's figures run the reader and pack the sample issue.
target_compile_definitions(ormbench PRIVATE
  ORM_READER_PLAIN_BINARY="$<TARGET_FILE:ormnews>"
  ORM_TOOL_BINARY="$<TARGET_FILE:ormtool>"
  ORM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_dependencies(ormbench ormnews ormtool)
