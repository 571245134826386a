# The file and artwork formats, shared by the build-time generators, the
# reader, ormtool and the tests: the first part, as the generators need it.
add_subdirectory(${CMAKE_SOURCE_DIR}/src/formats ${CMAKE_BINARY_DIR}/src/formats)
