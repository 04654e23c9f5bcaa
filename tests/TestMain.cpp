// The main of every test program: a termination or interrupt signal ends it at once, with the
// servers it started as children, however long the test in hand would still run.
#include <gtest/gtest.h>

#include "process/Signals.h"

int main(int argc, char** argv) {
  proc::endOnSignals();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
