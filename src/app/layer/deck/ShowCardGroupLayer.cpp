/*
 * Shows one side of the deck list at a time, and one part of that side as a grid of cards.
 * Choosing a side refreshes the copy counts and falls back to the first part; choosing a part
 * rebuilds the grid from the deck's lines. The mode decides which buttons and title appear. Saving
 * goes to the server as a request, and the window closes when the card list is refreshed.
 */
#include "app/layer/deck/ShowCardGroupLayer.h"

#include <fmt/format.h>

#include "app/component/BigCardLayer.h"
#include "app/component/CardEvents.h"
#include "app/domain/User.h"
#include "app/domain/deck/DeckRules.h"
#include "app/utils/NativeBridge.h"
#include "app/utils/Popups.h"
#include "app/utils/socket/KQUSocket.h"
#include "engine/ui/Controls.h"
#include "lobby/records.pb.h"
#include "lobby/topup_draw.pb.h"

namespace cardduel {

namespace {

constexpr int kAskWithCross = 2;
constexpr int kConfirmed = 1;
constexpr const char* kPartTabs[] = {"check_base", "check_fuse"};
constexpr const char* kSideTabs[] = {"btn_self", "btn_other"};

// Appends to `lines` without clearing it, so the caller passes a field that is still empty.
void fillLines(const DeckCards& part, google::protobuf::RepeatedPtrField<server_pb::ProtoCard>& lines) {
  for (const auto& line : part) {
    auto& card = *lines.Add();
    card.set_id(line.id);
    card.set_cnt(line.cnt);
  }
}

}  // namespace

ShowCardGroupLayer::ShowCardGroupLayer(DeckViewMode mode, std::vector<CardGroup> decks)
    : Window(kLayout), mode_(mode), decks_(std::move(decks)) {
  // An empty deck stands in when none is given, because front() and the size() - 1 in chooseSide
  // need at least one.
  if (decks_.empty()) decks_.emplace_back();
  // The side tabs take the place of the title only when there really are two decks to switch
  // between.
  const bool both = mode_ == DeckViewMode::all && decks_.size() > 1;
  find<eng::Node>("top_button")->setVisible(both);
  find<eng::Node>("text_title_name")->setVisible(!both);
  find<eng::Text>("text_title_name")->setString(decks_.front().groupName);
  find<eng::Node>("btn_creat")->setVisible(mode_ == DeckViewMode::import);
  find<eng::Node>("btn_copy")->setVisible(mode_ != DeckViewMode::import);

  grid_ = std::make_unique<CardGrid>(find<eng::Node>("img_allcardlist"), guard([this](const CardViewEvent& event) {
    if (event.data) addChild(std::make_shared<BigCardLayer>(CardActionCallback{}, event.data));
  }));
  for (std::size_t part = 0; part < 2; ++part) onTap(kPartTabs[part], [this, part] { choosePart(part); });
  for (std::size_t side = 0; side < 2; ++side) onTap(kSideTabs[side], [this, side] { chooseSide(side); });
  onTap("btn_copy", [this] { copyCode(); });
  onTap("btn_creat", [this] { replaceCurrentDeck(); });
  onTap("btn_close", [this] { close(); });
  listen(kRefreshAllCardsList, [this] { close(); });
  // Comes last because it ends in choosePart, which needs grid_ to exist.
  chooseSide(0);
}

void ShowCardGroupLayer::chooseSide(std::size_t side) {
  // Clamped to the decks at hand: with one deck, side 1 becomes 0.
  side_ = std::min(side, decks_.size() - 1);
  for (std::size_t k = 0; k < 2; ++k)
    findIn<eng::Node>(find<eng::Node>(kSideTabs[k]), "img_sel")->setVisible(k == side_);
  for (std::size_t part = 0; part < 2; ++part) {
    const auto copies = std::to_string(copiesIn(decks_[side_].groupData[part]));
    auto* tab = find<eng::Node>(kPartTabs[part]);
    // Both labels get the number, since choosePart only switches which of the two is visible.
    findIn<eng::Text>(tab, "text_num")->setString(copies);
    findIn<eng::Text>(tab, "text_num_sel")->setString(copies);
  }
  choosePart(0);
}

void ShowCardGroupLayer::choosePart(std::size_t part) {
  for (std::size_t k = 0; k < 2; ++k) {
    auto* tab = find<eng::Node>(kPartTabs[k]);
    findIn<eng::Node>(tab, "button_sel")->setVisible(k == part);
    findIn<eng::Node>(tab, "button")->setVisible(k != part);
    findIn<eng::Node>(tab, "text_num_sel")->setVisible(k == part);
    findIn<eng::Node>(tab, "text_num")->setVisible(k != part);
  }
  // The records are made anew from the deck's lines on each choice, so nothing set on them carries
  // over to another part or side.
  std::vector<CardViewRecord> records;
  for (const auto& line : decks_[side_].groupData[part]) {
    auto record = std::make_shared<CardViewData>();
    record->id = line.id;
    record->cnt = line.cnt;
    record->isShowLimit = true;
    record->hideSelect = true;
    records.push_back(std::move(record));
  }
  grid_->show(std::move(records));
}

void ShowCardGroupLayer::copyCode() {
  showTip(CopyStringToClipBoard(writeDeckCode(decks_[side_])) ? "复制成功" : "复制失败");
}

void ShowCardGroupLayer::replaceCurrentDeck() {
  // The slot is read once and captured, so the deck saved over is the one named in the question
  // even if the current deck changes before the answer.
  const int slot = user().deckindex;
  const auto text = fmt::format("是否确定将要替换卡组{}为当前卡组？", slot);
  showPopup(text, kAskWithCross, guard([this, slot](int answer) {
              if (answer != kConfirmed) return;
              const auto& deck = decks_.front();
              server_pb::ReqDeckSaveVerify request;
              request.set_deckid(slot);
              request.set_name(deck.groupName);
              // Part 0 travels as cards and part 1 as fcards, the same split the duel history uses
              // when it builds a deck.
              fillLines(deck.groupData[0], *request.mutable_cards());
              fillLines(deck.groupData[1], *request.mutable_fcards());
              KQUSocket::send(request);
            }));
}

}  // namespace cardduel
