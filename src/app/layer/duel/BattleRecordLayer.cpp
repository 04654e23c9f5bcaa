/*
 * Asks the server for the duel list when opened and fills a recycling table from the reply. The
 * button in a cell sends a second request with that duel's id, and its reply opens the deck viewer
 * over the list. Both replies arrive through listeners, so sending and showing are separate steps.
 * The table reads records_ through its callbacks, which makes that vector the one source for the
 * count and the contents of the cells.
 */
#include "app/layer/duel/BattleRecordLayer.h"

#include "app/component/RuleInfoLayer.h"
#include "app/component/TableView.h"
#include "app/layer/deck/ShowCardGroupLayer.h"
#include "app/layer/duel/RankBadge.h"
#include "app/layer/hub/RelayEvents.h"
#include "app/utils/Globals.h"
#include "app/utils/RuleInfo.h"
#include "app/utils/socket/KQUSocket.h"
#include "engine/ui/Layout.h"
#include "lobby/records.pb.h"
#include "lobby/skin_record.pb.h"

namespace cardduel {

namespace {

const char* const kRuleClass = "BattleRecordLayer";
const char* const kItemLayout = "ui/MainScene/layout_battle_record_item.csb";
const char* const kCellContent = "record";
constexpr eng::Size kCellSize{974, 408};
constexpr int kSeasonMode = 2;
constexpr int kLegionMode = 3;
// Compared with the record's res field, as seen from the player's side.
constexpr int kWon = 1;  // the player won; any other outcome marks the rival as the winner

const Event<void> kClosed{"CLOSE_BATTLE_RECORD_LAYER"};
const ReplyEvent kRecordList{static_cast<int>(pbc::MSG_RspGetPersonBattleRecord)};
const ReplyEvent kRecordDeck{static_cast<int>(pbc::MSG_RspGetPersonBattleRecordDeck)};

DeckCards linesOf(const google::protobuf::RepeatedPtrField<server_pb::ProtoCard>& cards) {
  DeckCards lines;
  for (const auto& card : cards) lines.push_back({card.id(), card.cnt()});
  return lines;
}

}  // namespace

std::string BattleRecordLayer::modeText(int mode) {
  switch (mode) {
    case kSeasonMode: return "赛季模式";
    case kLegionMode: return "军团模式";
    default: return "休闲模式";
  }
}

CardGroup BattleRecordLayer::firstDeck(const google::protobuf::RepeatedPtrField<server_pb::ProtoDeck>& decks) {
  // Needed before decks[0], which must not be read from an empty field.
  if (decks.empty()) return {};
  const auto& deck = decks[0];
  // Part order matters: the main lines come first and the fcards second, matching the viewer's two
  // part tabs.
  return {deck.name(), {linesOf(deck.cards()), linesOf(deck.fcards())}};
}

BattleRecordLayer::BattleRecordLayer() : Window("ui/MainScene/layer_battle_record.csb") {
  onTap("btn_close", [this] { close(); });
  // The tap handler keeps this pointer, so the entry has to outlive the window. Without an entry
  // the button is hidden rather than left without an action.
  if (const RuleEntry* rule = ruleInfo(kRuleClass)) {
    onTap("btn_info", [rule] { showRuleInfo(*rule); });
  } else {
    find("btn_info")->setVisible(false);
  }

  auto* holder = find("list_view");
  list_ = TableView::create(holder->getContentSize());
  list_->setDirection(eng::ScrollDirection::Vertical);
  list_->setFillOrder(TableViewFillOrder::topToBottom);
  holder->addChild(list_);
  auto& table = list_->table();
  table.registerCellSize([](int) { return kCellSize; });
  table.registerCellNum([this] { return static_cast<int>(records_.size()); });
  table.registerCellLoad([this](int index) {
    // A cell that has scrolled out is used again when there is one; only otherwise is the layout
    // loaded. The content's name is how fillCell's target is found in a reused cell.
    auto cell = list_->dequeueCell();
    if (!cell) {
      cell = TableViewCell::create();
      auto content = eng::layout::load(kItemLayout);
      content->setName(kCellContent);
      cell->addChild(content);
    }
    // The table counts its cells from 1 and the vector from 0, so cell 1 shows records_[0].
    fillCell(*cell->getChildByName(kCellContent), *records_[static_cast<std::size_t>(index - 1)]);
    return cell;
  });

  listen(kRecordList, [this](const google::protobuf::Message& message) {
    const auto* reply = dynamic_cast<const server_pb::RspGetPersonBattleRecord*>(&message);
    // A message of another type is dropped and the current list stays as it is.
    if (!reply) return;
    records_.clear();
    // Each item is copied, because the handler only has the reply by reference while the cells
    // read the records later, as they scroll in.
    for (const auto& record : reply->record()) records_.push_back(std::make_shared<server_pb::BattleRecordItem>(record));
    // Must follow the refill, since the reload asks for the new count and contents.
    list_->reloadData();
  });
  listen(kRecordDeck, [this](const google::protobuf::Message& message) {
    const auto* reply = dynamic_cast<const server_pb::RspGetPersonBattleRecordDeck*>(&message);
    if (!reply) return;
    // The player's deck goes first, as the viewer expects. If either list is empty its side shows
    // an empty deck, so the viewer still gets two sides.
    addChild(std::make_shared<ShowCardGroupLayer>(DeckViewMode::all,
                                                  std::vector<CardGroup>{firstDeck(reply->decks()), firstDeck(reply->rivals())}));
  });
  // Sent after both listeners are in place, so the reply cannot arrive unheard.
  KQUSocket::send(server_pb::ReqGetPersonBattleRecord{});
}

void BattleRecordLayer::close() {
  Window::close();
  PushCenter::get().pushEvent(kClosed);
}

// Sets every visible part of the cell again, because a reused cell still carries the texts,
// pictures and winner marks of another duel.
void BattleRecordLayer::fillCell(eng::Node& cell, const server_pb::BattleRecordItem& record) {
  findIn<eng::Text>(&cell, "model_text")->setString(modeText(record.mode()));
  findIn<eng::Text>(&cell, "game_time_text")->setString(getTimeString(record.bout()));
  findIn<eng::Text>(&cell, "round_num_text")->setString(std::to_string(record.round()) + "回合");
  findIn<eng::Text>(&cell, "date_time_text")->setString(record.time());
  // The id is captured by value, so the button does not depend on the record, which a later reply
  // can replace.
  bindButtonClickEffect(findIn<eng::Widget>(&cell, "look_kz_btn"), [id = record.id()] {
    server_pb::ReqGetPersonBattleRecordDeck request;
    request.set_id(id);
    KQUSocket::send(request);
  });
  findIn(&cell, "replay_btn")->setVisible(false);

  // The names are references into the record; that is enough because the sides live only as long
  // as the loop below.
  struct Side {
    const char* panel;
    int level, avatar, avatarBox;
    const std::string& name;
    const std::string& legion;
    bool won;
  };
  // The two win flags are opposites, so exactly one panel gets the mark: res 1 marks user_1, and
  // any other value marks user_2.
  for (const Side& side : {Side{"user_1", record.level(), record.avatar(), record.avatarbox(), record.name(), record.legion(),
                                record.res() == kWon},
                           Side{"user_2", record.otherlevel(), record.otheravatar(), record.otheravatarbox(), record.othername(),
                                record.otherlegion(), record.res() != kWon}}) {
    eng::Node* panel = findIn(&cell, side.panel);
    SetHeadImages(findIn<eng::ImageView>(panel, "head_img"), findIn<eng::ImageView>(panel, "head_img_bg"), side.avatar,
                  side.avatarBox);
    // The level is the tier + 1; pictures exist for the tiers of the title table.
    findIn<eng::ImageView>(panel, "dw_img")->loadTexture("ui/DuanWeiRes/duanwei_" + std::to_string(pictureTier(std::max(side.level, 1) - 1)) + ".png");
    // The text shows the level as sent, while the picture's tier is held at 0 or more: a level of
    // 0 reads "0" but looks up tier 0, as level 1 does.
    findIn<eng::Text>(panel, "dw_level_text")->setString(std::to_string(side.level));
    findIn(panel, "win_img")->setVisible(side.won);
    findIn<eng::Text>(panel, "user_name_text")->setString(side.name);
    findIn<eng::Text>(panel, "legion_name_text")->setString(side.legion);
  }
}

}  // namespace cardduel
