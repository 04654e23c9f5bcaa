/*
 * Builds sample card views from a fixed list and registers them with the driver. Both kinds of
 * view get their data from recordOf, so a thumbnail and the pop-up of the same sample show the
 * same state. The views are added to whatever scene is running, and without one the openers do
 * nothing.
 */
#include "app/client/CardViewOpeners.h"

#include <string>
#include <vector>

#include "app/client/Driver.h"
#include "app/component/BigCardLayer.h"
#include "app/component/SmallCardCom.h"
#include "app/data/CardTables.h"
#include "app/utils/Popups.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

namespace cardduel {

namespace {

struct Sample {
  std::string name;
  int id;
  bool shine = false;
  bool restricted = false;
};

// A monster, a spell, a trap, a card in its shine skin, a card limited to one copy, and an id
// outside the catalogue.
const std::vector<Sample>& samples() {
  static const std::vector<Sample> all = {
      {"monster", 2}, {"spell", 24}, {"trap", 67}, {"shine", 16, true}, {"restricted", 1, false, true}, {"unknown", 500},
  };
  return all;
}

// Makes a new record on each call. For a restricted sample the limit goes into the catalogue's
// entry instead, and nothing here sets it back when the view closes.
CardViewRecord recordOf(const Sample& s) {
  auto r = std::make_shared<CardViewData>();
  r->id = s.id;
  r->from = CardSource::CardMgrCoin;
  r->cnt = 2;
  r->isShowLimit = true;
  if (s.shine) {
    r->bind = 1;
    r->shine = std::vector<int>{1};
  }
  // The copy limit is the collection model's to write; the sample writes it as a restriction would.
  if (s.restricted)
    if (CardEntry* card = cardTables().card(s.id)) card->limitCnt = 1;
  return r;
}

void openSheet() {
  eng::Scene* scene = eng::Director::get().runningScene();
  if (!scene) return;
  const eng::Canvas& canvas = eng::Director::get().canvas();
  auto sheet = eng::ColorLayer::create({10, 14, 32, 255}, {canvas.width, canvas.height});
  sheet->setName("card_view_samples");
  constexpr int kColumns = 3;
  constexpr float kMargin = 40;
  const float column = (canvas.width - 2 * kMargin) / kColumns;
  for (size_t i = 0; i < samples().size(); ++i) {
    auto thumb = std::make_shared<SmallCardCom>(recordOf(samples()[i]));
    thumb->setName("sample_" + samples()[i].name);
    const eng::Size size = thumb->getContentSize();
    // The row comes from a whole-number division: sample 4 lands in column 1, row 1, the middle of
    // the second row. The half added to col below puts the thumbnail's centre in the middle of its
    // column.
    const auto col = static_cast<float>(i % kColumns), row = static_cast<float>(i / kColumns);
    thumb->setAnchorPoint({0.5f, 0.5f});
    thumb->setPosition({kMargin + column * (col + 0.5f), canvas.height * 0.7f - row * (size.height + kMargin)});
    sheet->addChild(thumb);
  }
  scene->addChild(sheet, tbZIndex);
}

void openInspection(const Sample& s) {
  eng::Scene* scene = eng::Director::get().runningScene();
  if (!scene) return;
  auto layer = std::make_shared<BigCardLayer>([](const CardActionEvent&) {}, recordOf(s));
  // The callback belongs to the layer itself, so a strong pointer in it would keep the layer alive
  // in a cycle.
  layer->setOnRelease([weak = std::weak_ptr<BigCardLayer>(layer)] {
    if (auto l = weak.lock()) l->close();
  });
  scene->addChild(layer, tbZIndex);
}

}  // namespace

void registerCardViewOpeners() {
  Driver::registerOpener("CardViewSamples", openSheet);
  // Each opener captures its own copy of the sample and is named after it, as in
  // "BigCardLayer:trap".
  for (const Sample& s : samples()) Driver::registerOpener("BigCardLayer:" + s.name, [s] { openInspection(s); });
}

}  // namespace cardduel
