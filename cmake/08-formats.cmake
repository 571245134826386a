# The file and artwork formats, shared by the build-time generators, the
# reader, ormtool and the tests.
add_subdirectory(${CMAKE_SOURCE_DIR}/tools/formats ${CMAKE_BINARY_DIR}/tools/formats)
