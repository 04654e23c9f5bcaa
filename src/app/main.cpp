// The game in a window.
#include "app/client/ClientMain.h"
#include "engine/platform/Application.h"
#include "process/Signals.h"

int main(int argc, char** argv) {
  proc::endOnSignals();
  // A signal closes the game as its window's close button does: the stores close, then it ends.
  const proc::OrderlyStop stop([] { eng::Application::get().requestQuit(); });
  int exitCode = 0;
  if (!cardduel::startClient(argc, argv, false, exitCode)) return exitCode;
  eng::Application::get().run();
  cardduel::stopClient();
  return 0;
}
