# The built programs from outside, as a player meets them: the real window on a virtual X display,
# and one journey through the whole game by taps, two clients against the real server. Each starts
# its own server on free ports and fails on any caught error or missing resource in a console.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME Journey.RealWindowDrawsAndCloses
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/drive/window_check.py ${CMAKE_BINARY_DIR}
                 ${CMAKE_BINARY_DIR}/journey/window.png)
set_tests_properties(Journey.RealWindowDrawsAndCloses PROPERTIES RUN_SERIAL TRUE TIMEOUT 120)
add_test(NAME Journey.TheWholeGameByTaps
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/drive/journey.py ${CMAKE_BINARY_DIR}
                 ${CMAKE_BINARY_DIR}/journey)
set_tests_properties(Journey.TheWholeGameByTaps PROPERTIES RUN_SERIAL TRUE TIMEOUT 300)
