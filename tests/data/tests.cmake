cardduel_tests(data_tests data DEPS cd_data)
# The catalogue tests read the data sources and the figure set where they are kept.
target_compile_definitions(data_tests PRIVATE
  CARDDUEL_DATA_DIR="${CMAKE_SOURCE_DIR}/assets/data"
  CARDDUEL_ICON_SET="${CMAKE_SOURCE_DIR}/tools/node_modules/@iconify-json/game-icons/icons.json")
