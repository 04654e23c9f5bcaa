# Every kind of program (client, driver, server, bench and a test program with a child server) ends
# within a moment of SIGTERM or SIGINT, with what it started; the server's store stays whole.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME Stop.EveryProgramEndsOnASignal
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/ends_on_signal.py ${CMAKE_BINARY_DIR})
set_tests_properties(Stop.EveryProgramEndsOnASignal PROPERTIES TIMEOUT 120 ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1")
