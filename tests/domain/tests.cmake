cardduel_tests(domain_tests domain DEPS cd_component)
if(TARGET domain_tests)
  # The model and view tests build the runtime card tables from the shipped data sources.
  target_compile_definitions(domain_tests PRIVATE CARDDUEL_DATA_DIR="${CMAKE_SOURCE_DIR}/assets/data")
endif()
