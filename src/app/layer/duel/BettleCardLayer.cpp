/*
 * Turns the command bits of a card into placed buttons over a large view of its face. placeButtons
 * does the arithmetic on plain values, and showButtons applies the result to the layout's widgets,
 * which all start hidden. A press passes the guide's filter, if there is one, then goes to the
 * command callback, and the pop-up closes. A tap elsewhere takes the outside callback instead.
 */
#include "app/layer/duel/BettleCardLayer.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/component/BigCardCom.h"
#include "app/data/CardConstants.h"
#include "app/data/DuelPhases.h"
#include "engine/input/Touch.h"

namespace cardduel {

namespace {

// The face's lower-left corner in the layout.
constexpr eng::Vec2 kFaceCorner{193, 937};
// Distance between the centres of two buttons; up to two stand this far apart instead of spreading
// over the width.
constexpr float kFewButtonsGap = 430.0f;
constexpr std::size_t kFewButtons = 2;

constexpr std::array<std::string_view, 8> kButtons{"Button_launch",   "Button_summon",   "Button_spsummon", "Button_place",
                                                   "Button_reposDef", "Button_reposAtk", "Button_attck",    "Button_overturn"};

std::string_view buttonOf(int command, int position) {
  switch (command) {
    case COMMAND_ACTIVATE: return "Button_launch";
    case COMMAND_SUMMON: return "Button_summon";
    case COMMAND_SPSUMMON: return "Button_spsummon";
    case COMMAND_MSET:
    case COMMAND_SSET: return "Button_place";
    // One command has two buttons, named for the position the card would turn to: a card in
    // face-up attack gets the defence button, any other the attack button.
    case COMMAND_REPOS: return (position & POS_FACEUP_ATTACK) != 0 ? "Button_reposDef" : "Button_reposAtk";
    case COMMAND_ATTACK: return "Button_attck";
    default: return {};
  }
}

}  // namespace

std::vector<BettleCardLayer::Placed> BettleCardLayer::placeButtons(int cmdFlag, int position, float width) {
  std::vector<Placed> placed;
  for (int command : {COMMAND_ACTIVATE, COMMAND_SUMMON, COMMAND_SPSUMMON, COMMAND_MSET, COMMAND_SSET, COMMAND_REPOS,
                      COMMAND_ATTACK}) {
    if ((cmdFlag & command) != 0) placed.push_back({command, buttonOf(command, position), 0});
  }
  const auto n = static_cast<float>(placed.size());
  const bool few = placed.size() <= kFewButtons;
  // Three or more share the width with equal spaces at the edges and between them. For a width of
  // 1080 and 3 buttons the space is (1080 - 780) / 4 = 75, the gap 335 and the centres 205, 540
  // and 875. Two buttons stand at 325 and 755, and one at 540.
  const float gap = few ? kFewButtonsGap : (width - kButtonWidth * n) / (n + 1) + kButtonWidth;
  const float first = few ? (width - (n - 1) * kFewButtonsGap) / 2 : gap - kButtonWidth / 2;
  for (std::size_t k = 0; k < placed.size(); ++k) placed[k].x = first + static_cast<float>(k) * gap;
  return placed;
}

BettleCardLayer::BettleCardLayer(CardRef card, bool isHideBtn, std::function<void(int)> onCommand,
                                 std::function<void()> onOutside)
    : Window("BattleScene/showBettleCardLayer.csb"),
      card_(std::move(card)),
      onCommand_(std::move(onCommand)),
      onOutside_(std::move(onOutside)) {
  // The face is drawn from a copy of the card's record, so the board's card keeps its own marks.
  auto shown = std::make_shared<CardViewData>();
  shown->id = card_->id;
  shown->position = card_->position;
  shown->playerid = card_->playerid;
  shown->bind = card_->bind;
  shown->isShowLimit = true;
  shown->isHideFlash = false;
  shown->isSmallCard = false;
  auto face = std::make_shared<BigCardCom>(shown);
  // The position is the face's centre, so half its size is added to the corner.
  face->setPosition(kFaceCorner.x + BigCardCom::kFaceSize.width / 2, kFaceCorner.y + BigCardCom::kFaceSize.height / 2);
  layoutRoot()->addChild(face);

  // All are hidden first, because showButtons only reveals the ones it places.
  for (std::string_view button : kButtons) find(button)->setVisible(false);
  if (!isHideBtn) showButtons(card_->cmdFlag);

  onTouchOutside(
      [this] {
        // Looked up at the time of the tap, so guide() takes effect although it is called after
        // construction.
        if (answers_) return;
        if (onOutside_) onOutside_();
        close();
      },
      [this](const eng::Touch& t) {
        // Only visible buttons count as inside. The card's face is not tested, so a tap on it
        // counts as a tap outside.
        for (std::string_view name : kButtons)
          if (auto* button = find(name); button->isShown() && button->hitTest(t.location)) return true;
        return false;
      });
}

void BettleCardLayer::guide(std::function<bool(int)> answers) { answers_ = std::move(answers); }

void BettleCardLayer::showButtons(int cmdFlag) {
  const float width = layoutRoot()->getContentSize().width;
  const std::vector<Placed> all = placeButtons(cmdFlag, card_->position, width);
  // The place of a skipped command stays empty. With summon, monster set and spell set at a width
  // of 1080, the summon button stands at 205, the shared button at 875, and nothing at 540.
  for (auto at = all.begin(); at != all.end(); ++at) {
    const Placed& placed = *at;
    // Setting a monster and setting a spell share one button: it stands in the later place and
    // answers with the later command.
    if (std::any_of(at + 1, all.end(), [&](const Placed& later) { return later.button == placed.button; })) continue;
    auto* button = find<eng::Widget>(placed.button);
    button->setVisible(true);
    button->setPositionX(placed.x);
    // The command is captured by value because `all` ends with this function.
    bindButtonClickEffect(button, [this, command = placed.command] {
      if (answers_ && !answers_(command)) return;
      // Holds the pop-up through the callback, which may drop the last other reference to it
      // before close() runs.
      auto keep = shared_from_this();
      if (onCommand_) onCommand_(command);
      close();
    });
  }
}

}  // namespace cardduel
