// The card catalogue with every card owned, for the frame benchmarks. Apart from the duel board:
// the two screens' headers do not mix in one file.
#include <cstdlib>
#include <memory>
#include <string>

#include "Screens.h"
#include "app/component/TableView.h"
#include "app/data/CardTables.h"
#include "app/domain/CardData.h"
#include "app/layer/deck/CardManagerLayer.h"
#include "app/utils/CardDataFiles.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "lobby/records.pb.h"

namespace bench {
namespace {

using namespace cardduel;

constexpr float kFrame = 1.f / 60;
constexpr float kStep = 37;  // design units a frame

template <class T>
T* firstOf(eng::Node& node) {
  if (auto* found = dynamic_cast<T*>(&node)) return found;
  for (const auto& child : node.getChildren())
    if (T* found = firstOf<T>(*child)) return found;
  return nullptr;
}

}  // namespace

ScrollStep showCatalogue() {
  // The card tables as a login builds them.
  loadCardDataFiles();
  initCardsAndDescData();
  // The collection owns two copies of every card of the table, so every thumbnail shows as owned.
  google::protobuf::RepeatedPtrField<server_pb::ProtoCard> owned;
  for (const auto& [id, card] : cardTables().cards()) {
    auto* stack = owned.Add();
    stack->set_id(id);
    stack->set_cnt(2);
  }
  CardData::get().setCardKaKuData(owned);
  auto scene = std::make_shared<eng::Scene>("CatalogueBench");
  auto layer = std::make_shared<CardManagerLayer>();
  scene->addChild(layer);
  eng::Director::get().replaceScene(scene);
  for (float t = 0; t < 0.5f; t += kFrame) eng::Application::get().advance(kFrame);
  TableView* table = firstOf<TableView>(*layer);
  if (!table) return {};
  if (const char* folder = std::getenv("CARDDUEL_BENCH_SHOTS"))
    eng::Application::get().screenshot(std::string(folder) + "/catalogue.png");
  // Down the list by a fixed step and back up again at either end, so it never rests on an edge.
  auto direction = std::make_shared<float>(1.f);
  return [table, direction] {
    const eng::Vec2 at = table->getInnerContainerPosition();
    const float lowest = table->getContentSize().height - table->getInnerContainerSize().height;
    float y = at.y + *direction * kStep;
    if (y > 0 || y < lowest) {
      *direction = -*direction;
      y = at.y + *direction * kStep;
    }
    table->setInnerContainerPosition({at.x, y});
  };
}

}  // namespace bench
