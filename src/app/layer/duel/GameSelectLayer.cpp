/*
 * Builds a row of tappable tiles from a prompt, in one of two modes. Attribute taps collect in
 * chosen_ and are reported together once the prompt's count is reached; a coin tap reports its
 * 1-based place in the prompt's values at once. Both modes place their tiles through addIcon,
 * which clones the layout's model tile. Closing on an outside tap and the countdown are optional
 * and set up last.
 */
#include "app/layer/duel/GameSelectLayer.h"

#include <algorithm>
#include <map>

#include "app/data/CardConstants.h"
#include "app/data/SystemText.h"
#include "app/layer/duel/GameAskLayer.h"
#include "engine/input/Touch.h"

namespace cardduel {

namespace {

constexpr float kFirstSlotX = 139;
constexpr float kSlotStep = 174;

constexpr float kIconSize = 88;

const std::map<int, std::string_view>& attributeIcons() {
  static const std::map<int, std::string_view> icons{
      {ATTRIBUTE_EARTH, "icon_land.png"}, {ATTRIBUTE_WATER, "icon_water.png"}, {ATTRIBUTE_FIRE, "icon_fire.png"},
      {ATTRIBUTE_WIND, "icon_wind.png"},  {ATTRIBUTE_LIGHT, "icon_light.png"}, {ATTRIBUTE_DARK, "icon_dark.png"},
  };
  return icons;
}

}  // namespace

GameSelectLayer::GameSelectLayer(IconRowPrompt prompt, bool isTouchClose)
    : Window("BattleScene/selectNode.csb"), prompt_(std::move(prompt)) {
  const bool attributes = prompt_.kind == IconRowPrompt::Kind::attribute;
  find("img_title_xuanyan")->setVisible(attributes);
  if (attributes) {
    for (std::size_t i = 0; i < prompt_.values.size(); ++i) {
      const int attribute = prompt_.values[i];
      auto icon = attributeIcons().find(attribute);
      if (icon == attributeIcons().end()) continue;  // its slot stays empty
      addIcon(static_cast<int>(i) + 1, icon->second, [this, attribute] {
        chosen_.push_back(attribute);
        // The equality makes the report go out a single time: with a count of 2 the second tap
        // reports, and a third only lengthens the list.
        if (static_cast<int>(chosen_.size()) == prompt_.count && prompt_.onChosen) prompt_.onChosen(chosen_);
      });
    }
  } else {
    // Slots count the tiles shown while places count all values, so a skipped option leaves no
    // gap: if heads is the second value after a skipped one, it sits in slot 1 but reports place
    // 2.
    int shown = 0;
    for (std::size_t i = 0; i < prompt_.values.size(); ++i) {
      const int option = prompt_.values[i];
      if (option != systext::kCoinHeads && option != systext::kCoinTails) continue;
      const int place = static_cast<int>(i) + 1;
      // The two faces of the coin.
      addIcon(++shown, option == systext::kCoinHeads ? "fyb_00019.png" : "fybb_00019.png", [this, place] {
        if (prompt_.onChosen) prompt_.onChosen({place});
      });
    }
  }
  if (isTouchClose) {
    onTouchOutside([this] { close(); }, [this](const eng::Touch& t) { return find("Panel")->hitTest(t.location); });
  }
  // A prompt without a time gets no countdown, and onTimeOver is then not called.
  if (!prompt_.time) return;
  runListCountdown(*this, *find<eng::Text>("text_time"), *prompt_.time, [this] {
    if (prompt_.onTimeOver) prompt_.onTimeOver();
  });
}

void GameSelectLayer::addIcon(int slot, std::string_view picture, std::function<void()> onTapped) {
  auto* model = find<eng::Button>("img_item");
  auto button = std::static_pointer_cast<eng::Button>(model->clone());
  button->setName("img_item_" + std::to_string(slot));
  button->setVisible(true);
  auto icon = eng::ImageView::create(picture);
  icon->setName("icon");
  const eng::Size size = icon->getContentSize();
  // The longer side is fitted to 88 and the proportions stay: a 176 by 88 picture is scaled by 0.5
  // to 88 by 44. An empty size is skipped, as it would divide by zero.
  if (size.width > 0 && size.height > 0) icon->setScale(kIconSize / std::max(size.width, size.height));
  const eng::Size tile = button->getContentSize();
  icon->setPosition(tile.width / 2, tile.height / 2);
  button->addChild(icon);
  // Slot 1 lies at x 139 and slot 3 at 139 + 2 * 174 = 487; the height is the model's.
  button->setPosition(kFirstSlotX + kSlotStep * static_cast<float>(slot - 1), model->getPositionY());
  model->getParent()->addChild(button);
  bindButtonClickEffect(button.get(), std::move(onTapped));
}

}  // namespace cardduel
