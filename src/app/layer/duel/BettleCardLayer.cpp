#include "app/layer/duel/BettleCardLayer.h"

#include <array>
#include <utility>

#include <fmt/format.h>

#include "app/battle/BoardCard.h"
#include "app/data/DuelPhases.h"
#include "engine/input/Touch.h"

namespace cardduel {

namespace {

constexpr float kPreviewScale = 3.2f;
constexpr float kButtonStep = 320.0f;

constexpr std::array<std::pair<int, std::string_view>, 7> kCommandNames{{
    {COMMAND_ACTIVATE, "发动"},
    {COMMAND_SUMMON, "召唤"},
    {COMMAND_SPSUMMON, "特殊召唤"},
    {COMMAND_MSET, "盖放"},
    {COMMAND_SSET, "盖放"},
    {COMMAND_REPOS, "改变表示"},
    {COMMAND_ATTACK, "攻击"},
}};

}  // namespace

BettleCardLayer::BettleCardLayer(CardRef card, bool hideButtons, std::function<void(int)> onCommand,
                                 std::function<void()> onOutside)
    : Window("BattleScene/bigCardLayer.csb"),
      card_(std::move(card)),
      onCommand_(std::move(onCommand)),
      onOutside_(std::move(onOutside)) {
  // The large card is a copy of the record, so the board's card keeps its own marks.
  auto shown = std::make_shared<DuelCard>(*card_);
  shown->isTwinkle = false;
  shown->location = 0;
  auto preview = BoardCard::create(shown, 1, true);
  preview->setScale(kPreviewScale);
  preview->setTouchEnabled(false);
  find("node_card")->addChild(preview);
  if (hideButtons || card_->cmdFlag == 0) {
    find("panel_cmd")->setVisible(false);
  } else {
    addButtons(card_->cmdFlag);
  }
  auto outside = std::make_shared<eng::TouchListener>();
  outside->onBegan = [this](const eng::Touch& t) {
    return isShown() && !(find("panel_cmd")->isShown() && find("panel_cmd")->hitTest(t.location));
  };
  outside->onEnded = [this](const eng::Touch&) {
    if (answers_) return;
    auto keep = shared_from_this();
    if (onOutside_) onOutside_();
    close();
  };
  addTouchListener(outside);
}

void BettleCardLayer::guide(std::function<bool(int)> answers) { answers_ = std::move(answers); }

void BettleCardLayer::addButtons(int cmdFlag) {
  auto* model = find<eng::Button>("btn_cmd");
  std::vector<std::pair<int, std::string_view>> offered;
  for (const auto& [command, name] : kCommandNames)
    if ((cmdFlag & command) != 0) offered.emplace_back(command, name);
  const float first = model->getPositionX() - kButtonStep * static_cast<float>(offered.size() - 1) / 2.0f;
  for (std::size_t i = 0; i < offered.size(); ++i) {
    auto button = std::static_pointer_cast<eng::Button>(model->clone());
    button->setVisible(true);
    button->setTitleText(offered[i].second);
    button->setName(fmt::format("btn_cmd_{}", offered[i].first));
    button->setPositionX(first + kButtonStep * static_cast<float>(i));
    model->getParent()->addChild(button);
    const int command = offered[i].first;
    bindButtonClickEffect(button.get(), [this, command] {
      if (answers_ && !answers_(command)) return;
      auto keep = shared_from_this();
      if (onCommand_) onCommand_(command);
      close();
    });
  }
}

}  // namespace cardduel
