// The game without a window, driven by JSON lines on standard input (console output goes to
// standard error).
#include "app/client/ClientMain.h"
#include "app/client/Driver.h"
#include "process/Signals.h"

int main(int argc, char** argv) {
  proc::endOnSignals();
  int exitCode = 0;
  if (!cardduel::startClient(argc, argv, true, exitCode)) return exitCode;
  cardduel::Driver driver;
  const int result = driver.runStdio();
  cardduel::stopClient();
  return result;
}
