# ormbench: how long the shared rasteriser takes per frame, the window
# host's and the screenshots' cost, what the reader costs on the terminal
# and window hosts while it fades and idles, and the window's key to frame.
if(NOT ORM_TESTS)
  return()
endif()
find_package(benchmark REQUIRED)
file(GLOB ORM_BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
# The window figures run the reader on Xvfb, started as the window tests start it.
set(ORM_BENCH_XVFB_DIR ${CMAKE_SOURCE_DIR}/tests/hosts/window)
add_executable(ormbench ${ORM_BENCH_SOURCES} ${ORM_BENCH_XVFB_DIR}/xvfb_display.cpp
  ${ORM_BENCH_XVFB_DIR}/timed_window.cpp ${CMAKE_SOURCE_DIR}/tests/support/child_process.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/fake_host.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/scoped_environment.cpp ${CMAKE_SOURCE_DIR}/tests/support/temp_dir.cpp)
target_include_directories(ormbench PRIVATE ${ORM_BENCH_XVFB_DIR} ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(ormbench PRIVATE ormapp ormshell benchmark::benchmark_main)
target_compile_options(ormbench PRIVATE ${ORM_WARNINGS})
# The host figures run the reader and pack the sample issue.
target_compile_definitions(ormbench PRIVATE
  ORM_READER_PLAIN_BINARY="$<TARGET_FILE:ormnews>"
  ORM_TOOL_BINARY="$<TARGET_FILE:ormtool>"
  ORM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_dependencies(ormbench ormnews ormtool)
