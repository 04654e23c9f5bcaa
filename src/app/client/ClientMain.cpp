/*
 * Brings the client up in order of dependence and takes it down again. The command line comes
 * first because the paths, the window size and the platform are read from the configuration it
 * fills. The host, the player models and the scenes are then in place before App::run enters the
 * first scene.
 */
#include "app/client/ClientMain.h"

#include <iostream>

#include "app/utils/Config.h"
#include "app/utils/PlayerSessionModels.h"
#include "app/utils/socket/KQUSocket.h"
#include "app/scenes/Scenes.h"
#include "app/utils/App.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Preferences.h"
#include "engine/platform/Application.h"
#include "engine/text/Font.h"

namespace cardduel {

bool startClient(int argc, char** argv, bool headless, int& exitCode) {
  if (!parseCommandLine(argc, argv, headless, exitCode)) return false;
  const ClientConfig& c = config();
  // A seed of 0 means none was asked for, and the clock's own seeding stays.
  if (c.seed != 0) eng::Clock::seed(c.seed);
  eng::FileUtils& files = eng::FileUtils::get();
  files.setResourceRoot(c.resDir);
  files.setWritablePath(c.dataDir);
  // The path is built from writablePath, so the data directory must be set before this line.
  eng::Preferences::get().openOnFirstUse(files.writablePath() + "preferences.db");

  eng::AppOptions options;
  options.width = c.width;
  options.height = c.height;
  options.headless = headless;
  std::string error;
  eng::Application& application = eng::Application::get();
  // A failure here leaves before the sound, the host and the scenes are set up.
  if (!application.init(options, error)) {
    std::cerr << (headless ? "cardduel-drive: " : "cardduel: ") << error << "\n";
    exitCode = 1;
    return false;
  }
  eng::FontLibrary::get().setFallback("NotoSansCJK-Regular.ttc");
  eng::Audio::get().init();  // no sound card is no error
  eng::installHost(eng::makeHost(c.platform == Platform::Android ? eng::HostKind::Android
                                  : c.platform == Platform::Ios   ? eng::HostKind::Ios
                                                                  : eng::HostKind::Desktop));
  // This acts on the host installed just above, so the two cannot change places.
  eng::host().setPaymentService(c.httpBase());
  application.pasteText = [] { return eng::host().clipboardText(); };
  application.onBackground = [] { App::get().onEnterBackground(); };
  application.onForeground = [] { App::get().onEnterForeground(); };
  installPlayerModels();
  registerScenes();
  eng::guarded("start-up", [] { App::get().run(); });
  return true;
}

void stopClient() {
  // The connection ends first: its listeners must not outlive the event hub at the process's end.
  KQUSocket::disconnect();
  eng::Audio::get().shutdown();
  eng::Application::get().shutdown();
  eng::Preferences::get().close();
}

}  // namespace cardduel
