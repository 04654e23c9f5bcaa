#include "app/layer/duel/GameSelectLayer.h"

#include <map>

#include "app/data/CardConstants.h"
#include "app/data/SystemText.h"
#include "app/layer/duel/GameAskLayer.h"
#include "engine/input/Touch.h"

namespace cardduel {

namespace {

constexpr float kFirstSlotX = 139;
constexpr float kSlotStep = 174;

const std::map<int, std::string_view>& attributeNames() {
  static const std::map<int, std::string_view> names{
      {ATTRIBUTE_EARTH, "地"}, {ATTRIBUTE_WATER, "水"}, {ATTRIBUTE_FIRE, "炎"},
      {ATTRIBUTE_WIND, "风"},  {ATTRIBUTE_LIGHT, "光"}, {ATTRIBUTE_DARK, "暗"},
  };
  return names;
}

}  // namespace

GameSelectLayer::GameSelectLayer(IconRowPrompt prompt, bool isTouchClose)
    : Window("BattleScene/selectNode.csb"), prompt_(std::move(prompt)) {
  const bool attributes = prompt_.kind == IconRowPrompt::Kind::attribute;
  find("img_title_xuanyan")->setVisible(attributes);
  if (attributes) {
    for (std::size_t i = 0; i < prompt_.values.size(); ++i) {
      const int attribute = prompt_.values[i];
      auto name = attributeNames().find(attribute);
      if (name == attributeNames().end()) continue;  // its slot stays empty
      addIcon(static_cast<int>(i) + 1, name->second, [this, attribute] {
        chosen_.push_back(attribute);
        if (static_cast<int>(chosen_.size()) == prompt_.count && prompt_.onChosen) prompt_.onChosen(chosen_);
      });
    }
  } else {
    int shown = 0;
    for (std::size_t i = 0; i < prompt_.values.size(); ++i) {
      const int option = prompt_.values[i];
      if (option != systext::kCoinHeads && option != systext::kCoinTails) continue;
      const int place = static_cast<int>(i) + 1;
      addIcon(++shown, option == systext::kCoinHeads ? "正面" : "反面", [this, place] {
        if (prompt_.onChosen) prompt_.onChosen({place});
      });
    }
  }
  if (isTouchClose) {
    onTouchOutside([this] { close(); }, [this](const eng::Touch& t) { return find("Panel")->hitTest(t.location); });
  }
  if (!prompt_.time) return;
  countdown_.emplace(*prompt_.time, PromptCountdown::Style::list);
  auto* label = find<eng::Text>("text_time");
  label->setString(std::to_string(countdown_->seconds()));
  label->setVisible(true);
  ticker_ = schedule([this](float) { tick(); }, 1.0f);
}

void GameSelectLayer::addIcon(int slot, std::string_view label, std::function<void()> onTapped) {
  auto* model = find<eng::Button>("img_item");
  auto icon = std::static_pointer_cast<eng::Button>(model->clone());
  icon->setName("img_item_" + std::to_string(slot));
  icon->setVisible(true);
  icon->setTitleText(label);
  icon->setPosition(kFirstSlotX + kSlotStep * static_cast<float>(slot - 1), model->getPositionY());
  model->getParent()->addChild(icon);
  bindButtonClickEffect(icon.get(), std::move(onTapped));
}

void GameSelectLayer::tick() {
  if (!tickCountdown(*countdown_, *find<eng::Text>("text_time"))) return;
  unschedule(ticker_);
  if (prompt_.onTimeOver) prompt_.onTimeOver();
}

}  // namespace cardduel
