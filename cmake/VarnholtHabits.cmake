# `format` lays out every C++ file of the repository as .clang-format says,
# `format-check` fails when one differs; `tidy` runs .clang-tidy's checks over
# the compiled sources (not the generated ones of the build folder).
# The layout is scripts/layout's, which CI also runs before it builds.
find_program(RUN_CLANG_TIDY run-clang-tidy REQUIRED)
add_custom_target(format COMMAND ${CMAKE_SOURCE_DIR}/scripts/layout VERBATIM)
add_custom_target(format-check COMMAND ${CMAKE_SOURCE_DIR}/scripts/layout --check VERBATIM)
add_custom_target(tidy
  COMMAND ${RUN_CLANG_TIDY} -quiet -p ${CMAKE_BINARY_DIR} "^(?!${CMAKE_BINARY_DIR}/)${CMAKE_SOURCE_DIR}/"
  VERBATIM)
