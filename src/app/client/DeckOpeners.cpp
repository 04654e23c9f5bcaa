/*
 * Registers the collection windows with the driver: the scene opens itself, plainly or straight
 * into its deck editor, while the import layer goes on top of the running scene.
 */
#include "app/client/DeckOpeners.h"

#include "app/client/Driver.h"
#include "app/layer/deck/ImportCardGroupLayer.h"
#include "app/scenes/MyCardScene.h"
#include "app/utils/Popups.h"
#include "engine/scene/Director.h"

namespace cardduel {

namespace {

template <class W>
void openOnRunningScene() {
  // Without a running scene no window is made.
  if (auto* scene = eng::Director::get().runningScene()) scene->addChild(std::make_shared<W>(), tbZIndex);
}

}  // namespace

void registerDeckOpeners() {
  Driver::registerOpener("MyCardScene", [] { MyCardScene::open(); });
  Driver::registerOpener("CardGroupManagerLayer", [] { MyCardScene::open(MyCardScene::kOpenDeckEditor); });
  Driver::registerOpener("ImportCardGroupLayer", [] { openOnRunningScene<ImportCardGroupLayer>(); });
}

}  // namespace cardduel
