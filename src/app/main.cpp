// The game in a window.
#include "app/client/ClientMain.h"
#include "engine/platform/Application.h"

int main(int argc, char** argv) {
  int exitCode = 0;
  if (!cardduel::startClient(argc, argv, false, exitCode)) return exitCode;
  eng::Application::get().run();
  cardduel::stopClient();
  return 0;
}
