/*
 * Plays the client's deck screens and messages against a server running in the same process.
 * Requests leave through KQUSocket; replies come back while frames run, are queued by the
 * fixture's handler, and are picked out by message id with await or expect. The tests then compare
 * three views of the same cards: the server's answers, the client's models, and the labels on the
 * editor and viewer layers. Nothing arrives unless frames are pumped, and a test has to log in
 * before it reads a deck or the collection.
 */
#include <gtest/gtest.h>

#include <limits>

#include "ServerHarness.h"
#include "app/data/CardTables.h"
#include "app/domain/CardData.h"
#include "app/domain/User.h"
#include "app/domain/UserDb.h"
#include "app/domain/deck/DeckBook.h"
#include "app/layer/deck/CardGroupManagerLayer.h"
#include "app/layer/deck/ShowCardGroupLayer.h"
#include "app/component/SmallCardCom.h"
#include "app/component/CardEvents.h"
#include "app/layer/deck/DeckEvents.h"
#include "engine/ui/Controls.h"
#include "app/utils/socket/KQUSocket.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "lobby/enums.pb.h"
#include "lobby/rank_quest.pb.h"
#include "lobby/topup_draw.pb.h"
#include "net/NetFixture.h"

namespace cardduel {
namespace {

using server::testing::CodeInbox;
using server::testing::ScratchFolder;

// Engine time per update. The frame loop really sleeps only a millisecond, so animations and
// timers run faster than the clock.
constexpr float kFrame = 1.f / 60;

// The client logged in on the stand-in server, one account after another.
class DeckFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    nettest::openEngineOnce();
    std::vector<std::string> problems;
    // CARDDUEL_RES must be set to the resource folder whose data directory holds the card sources.
    loadCardSourcesOnce(directoryReader(std::filesystem::path(std::getenv("CARDDUEL_RES")) / "data"), problems);
    initCardsAndDescData();
    eng::Director::get().reset();
    eng::Director::get().runScene(std::make_shared<eng::Scene>("hub"));
    // The port can be read here because the server is a member and is therefore built before SetUp
    // runs.
    KQUSocket::setEndpoint("127.0.0.1", server.tcpPort());
  }
  // The handler set by logIn captures this fixture, so it is replaced before the fixture goes
  // away. The server member is destroyed only after this, so it still exists during the
  // disconnect.
  void TearDown() override {
    KQUSocket::disconnect();
    KQUSocket::setHandler({});
    PushCenter::get().removeAllListeners();
    eng::Director::get().reset();
  }

  // The sleep gives the server real time to answer between two updates.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      eng::Director::get().update(kFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Frames until a reply of this id arrives.
  Reply await(pbc::MessageId id) {
    // The queue is searched before a frame is run, so a reply that came earlier is returned at
    // once. Replies of other ids stay queued for a later await. The sleeps alone make 3000 rounds
    // last at least three seconds before giving up.
    for (int i = 0; i < 3000; ++i) {
      for (auto it = replies.begin(); it != replies.end(); ++it)
        if (it->cmdid == id) {
          // Copied first, since erase destroys the queued element.
          Reply found = *it;
          replies.erase(it);
          return found;
        }
      frames(1);
    }
    // This marks the test as failed but does not stop it; the caller goes on with an empty reply.
    ADD_FAILURE() << "no reply " << id;
    return {};
  }
  // Picks the id from the message type, which is what makes the cast to M valid. A reply without a
  // body gives a default M. The result is a copy, so it outlives the reply.
  template <class M>
  M expect() {
    const auto reply = await(pbc::messageIdOf<M>);
    return reply.pb ? static_cast<const M&>(*reply.pb) : M{};
  }

  // Takes an object with uid and token. Replies of the previous account are dropped after the
  // disconnect, so that a later await cannot pick one of them up.
  void logIn(const nlohmann::json& account) {
    KQUSocket::disconnect();
    replies.clear();
    UserDbSingleton().replaceSessionAccount(account["uid"].get<std::uint32_t>(), account["token"].get<std::string>());
    SessionHandler handler;
    // The login goes in two steps: the connection triggers ReqSetProcess, and only its reply
    // triggers ReqUserLogin.
    handler.onConnected = [] { KQUSocket::send(server_pb::ReqSetProcess{}); };
    handler.onContent = [this](const Reply& r) {
      replies.push_back(r);
      if (r.cmdid == pbc::MSG_RspSetProcess) KQUSocket::send(server_pb::ReqUserLogin{});
    };
    KQUSocket::setHandler(handler);
    KQUSocket::connect();
    await(pbc::MSG_RspUserLogin);
    // Sent only once the login is answered. The deck list is requested last and is the one
    // awaited, because the tests use the current deck right after logging in.
    KQUSocket::send(server_pb::ReqGetUserInfo{});
    KQUSocket::send(server_pb::ReqGetUserKaku{});
    KQUSocket::send(server_pb::ReqGetUserDeckList{});
    await(pbc::MSG_RspGetUserDeckList);
  }

  // The order matters: the settings use the folder and the inbox, and the server uses the
  // settings. Destruction runs backwards, so the server goes before the folder it was set up with.
  ScratchFolder folder;
  CodeInbox inbox;
  server::ServerSettings settings = server::testing::testSettings(folder.path(), inbox);
  server::testing::InProcessServer server{settings};
  std::deque<Reply> replies;
};

TEST_F(DeckFlow, ADrawnPackBecomesASavedDeckWhoseCodeASecondAccountReads) {
  const auto first = server::testing::loginWithPassword(server.httpPort(), settings.demo.phone, settings.demo.password);
  logIn(first["data"]);
  ASSERT_GT(user().deckindex, 0);

  server_pb::ReqForeverDraw draw;
  draw.set_id(1);
  draw.set_way(2);
  KQUSocket::send(draw);
  const auto pack = expect<server_pb::RspForeverDraw>();
  ASSERT_EQ(pack.result(), server_pb::ERROR_SUCCESS);
  KQUSocket::send(server_pb::ReqGetUserKaku{});
  await(pbc::MSG_RspGetUserKaku);

  // A deck of the new cards only, built with the editor's rules from the models.
  DeckBook book(cardTables(), modelRestrictionCheck());
  book.load(CardData::get().myCardData(), *CardData::get().deck(user().deckindex), user().deckindex);
  // Each return shortens the part, so its front is a new line or the next copy of the same one. A
  // move that fails ends the test through the assertion instead of looping forever.
  for (const auto part : {DeckPart::main, DeckPart::extra})
    while (!book.part(part).empty()) ASSERT_EQ(book.returnToLibrary(book.part(part).front().id), MoveResult::moved);
  // The results are ignored on purpose of the check below: a drawn card the rules refuse just
  // stays in the library, and one accepted card is enough. For these bonus lines sort carries the
  // card id.
  for (const auto& line : pack.bonus()) book.addToDeck(line.sort());
  ASSERT_FALSE(book.part(DeckPart::main).empty() && book.part(DeckPart::extra).empty());
  const auto deck = book.group("新卡组");

  server_pb::ReqDeckSaveVerify save;
  save.set_deckid(book.slotNumber());
  save.set_name(deck.groupName);
  for (std::size_t part = 0; part < 2; ++part)
    for (const auto& line : deck.groupData[part]) {
      // Only the chosen branch runs, so each line adds one entry: part 0 goes to cards, part 1 to
      // fcards.
      auto& card = part == 0 ? *save.add_cards() : *save.add_fcards();
      card.set_id(line.id);
      card.set_cnt(line.cnt);
    }
  KQUSocket::send(save);
  ASSERT_EQ(expect<server_pb::RspDeckSaveVerify>().result(), server_pb::ERROR_SUCCESS);
  frames(2);
  const auto* saved = CardData::get().deck(user().deckindex);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->name, "新卡组");
  // The first drawn card may be a fusion, which is stored in the extra part, so both maps are
  // searched.
  EXPECT_TRUE(saved->cards.contains(pack.bonus(0).sort()) || saved->fcards.contains(pack.bonus(0).sort()));

  eng::Director::get().runningScene()->addChild(std::make_shared<CardGroupManagerLayer>());
  frames(30);
  eng::Application::get().screenshot((std::filesystem::temp_directory_path() / "cardduel-deck-editor.png").string());
  const std::string code = writeDeckCode(deck);

  // The second account reads the code and sees the same deck; it lacks the cards, so the server
  // refuses to make it its current deck.
  const auto second = server::testing::registerAccount(server.httpPort(), inbox, "13966667777", "password1");
  // The first account's editor is taken off the scene before the models are filled for another
  // account.
  eng::Director::get().runningScene()->removeAllChildren();
  // This account is passed as it is, whereas the password login wraps its account in a data
  // member.
  logIn(second);
  // Known means present in the card catalogue, not owned by the account; that is why a code full
  // of cards this account lacks can still be read.
  const auto read = readDeckCode(code, [](int id) { return cardTables().card(id) != nullptr; });
  ASSERT_TRUE(read);
  EXPECT_EQ(read->groupName, "新卡组");
  EXPECT_EQ(copiesIn(read->groupData[0]) + copiesIn(read->groupData[1]),
            copiesIn(deck.groupData[0]) + copiesIn(deck.groupData[1]));
  eng::Director::get().runningScene()->addChild(
      std::make_shared<ShowCardGroupLayer>(DeckViewMode::import, std::vector<CardGroup>{*read}));
  frames(30);
  eng::Application::get().screenshot((std::filesystem::temp_directory_path() / "cardduel-deck-import.png").string());

  // The message still holds the first account's cards; only the slot changes, to the second
  // account's current deck.
  save.set_deckid(user().deckindex);
  KQUSocket::send(save);
  EXPECT_NE(expect<server_pb::RspDeckSaveVerify>().result(), server_pb::ERROR_SUCCESS);
}

// Walks the tree depth first, the start node included, and does not skip hidden nodes, so callers
// test visibility themselves. The visitor must not add or remove children while the walk is going
// through them.
void visitThumbs(eng::Node& node, const std::function<void(SmallCardCom&)>& visit) {
  if (auto* thumb = dynamic_cast<SmallCardCom*>(&node)) visit(*thumb);
  for (const auto& child : node.getChildren()) visitThumbs(*child, visit);
}

// The count a thumbnail shows; it sits on the thumbnail's own layout, beside the face's texts.
std::string countLabel(SmallCardCom& thumb) {
  for (const auto& child : thumb.getChildren().front()->getChildren())
    if (child->getName() == "Text_1") return static_cast<eng::Text&>(*child).getString();
  // Differs from both an empty label and any "x" count, so a missing text node cannot pass for a
  // correct label.
  return "?";
}

// Touches the middle of the node through the Director, down and up at the same point, as a
// player's tap would. A null node fails the test, but the assertion leaves only this helper.
void press(eng::Node* node) {
  ASSERT_NE(node, nullptr);
  const auto size = node->getContentSize();
  const auto middle = node->convertToWorldSpace({size.width / 2, size.height / 2});
  eng::Director::get().touch(eng::TouchPhase::Began, 0, middle);
  eng::Director::get().touch(eng::TouchPhase::Ended, 0, middle);
}

// A code may carry any whole count: the viewer shows it as it is (a thumbnail's label only for a
// count above 0, the part tab the exact sum), and the server refuses the deck when it is made the
// current deck, which stays as it was.
TEST_F(DeckFlow, ACodesCountsShowAsTheyAreAndTheServerRefusesTheirSave) {
  const auto demo = server::testing::loginWithPassword(server.httpPort(), settings.demo.phone, settings.demo.password);
  logIn(demo["data"]);
  const auto* current = CardData::get().deck(user().deckindex);
  ASSERT_NE(current, nullptr);
  ASSERT_FALSE(current->cards.empty());
  const int card = current->cards.begin()->first;
  // Returns a map of its own, so the counts kept before the saves do not change with the model.
  auto copiesOnServer = [] {
    std::map<int, int> copies;
    for (const auto& [id, stack] : CardData::get().deck(user().deckindex)->cards) copies[id] = stack.cnt;
    return copies;
  };
  const auto kept = copiesOnServer();
  constexpr int most = std::numeric_limits<int>::max();
  struct Case {
    std::vector<int> counts;  // of one main-part card, one entry each
    std::string tab;
    int result;
  };
  // The last case has two lines of 2147483647 copies each, whose sum 4294967294 no longer fits an
  // int; the tab must show it exactly. The save results differ too: a count below 1 is a bad
  // parameter, 4 breaks the copy limit, and the huge sum breaks the deck total.
  const std::vector<Case> cases{
      {{0}, "0", server_pb::ERROR_ERRORPARA},
      {{-1}, "-1", server_pb::ERROR_ERRORPARA},
      {{4}, "4", server_pb::ERROR_MAXINDECK},
      {{most, most}, "4294967294", server_pb::ERROR_DECKTOTALMAX},
  };
  for (const auto& c : cases) {
    const std::string what = c.tab;
    CardGroup group{.groupName = "外来"};
    for (int copies : c.counts) group.groupData[0].push_back({card, copies});
    const auto read = readDeckCode(writeDeckCode(group), [](int id) { return cardTables().card(id) != nullptr; });
    ASSERT_TRUE(read) << what;
    // The repeated card must come back as two lines; merging them would need a count beyond the
    // int range.
    ASSERT_EQ(read->groupData[0].size(), c.counts.size()) << what;
    for (std::size_t i = 0; i < c.counts.size(); ++i) EXPECT_EQ(read->groupData[0][i].cnt, c.counts[i]) << what;

    auto viewer = std::make_shared<ShowCardGroupLayer>(DeckViewMode::import, std::vector<CardGroup>{*read});
    eng::Director::get().runningScene()->addChild(viewer);
    frames(5);
    auto* tab = viewer->findNode("check_base");
    EXPECT_EQ(static_cast<eng::Text*>(tab->findNode("text_num_sel"))->getString(), c.tab) << what;
    EXPECT_EQ(static_cast<eng::Text*>(viewer->findNode("check_fuse")->findNode("text_num"))->getString(), "0") << what;
    std::vector<std::string> labels;
    visitThumbs(*viewer->findNode("img_allcardlist"), [&](SmallCardCom& thumb) {
      // Thumbnails may be hidden or carry no data, so both are checked before the id is compared.
      if (thumb.isVisible() && thumb.data() && thumb.data()->id == card) labels.push_back(countLabel(thumb));
    });
    std::vector<std::string> shown;
    // Expected labels: counts 0 and -1 give an empty text, 4 gives "x4", and the double line gives
    // "x2147483647" twice.
    for (int copies : c.counts) shown.push_back(copies > 0 ? "x" + std::to_string(copies) : "");
    EXPECT_EQ(labels, shown) << what;

    press(viewer->findNode("btn_creat"));
    frames(2);
    // The confirm button is looked up from the scene rather than the viewer, after two frames in
    // which the dialog can open.
    press(eng::Director::get().runningScene()->findNode("btnok"));
    EXPECT_EQ(expect<server_pb::RspDeckSaveVerify>().result(), c.result) << what;
    frames(2);
    // The shared pointer keeps the viewer alive even if it was detached, so its parent can be
    // asked for in either case.
    EXPECT_NE(viewer->getParent(), nullptr) << what << ": a refused deck closed the viewer";
    eng::Director::get().runningScene()->removeAllChildren();
    frames(1);
  }
  KQUSocket::send(server_pb::ReqGetUserDeckList{});
  await(pbc::MSG_RspGetUserDeckList);
  EXPECT_EQ(copiesOnServer(), kept);
}

// The editor shows the collection the server reports as it is: the tabs count it, each library
// thumbnail shows its copies, and a save through the editor moves the copies between the
// collection and the deck on the server, so that owned copies stay the reported plus the placed.
TEST_F(DeckFlow, TheEditorsLibraryIsTheReportedCollectionBeforeAndAfterASave) {
  const auto demo = server::testing::loginWithPassword(server.httpPort(), settings.demo.phone, settings.demo.password);
  logIn(demo["data"]);
  auto editor = std::make_shared<CardGroupManagerLayer>();
  eng::Director::get().runningScene()->addChild(editor);
  frames(5);
  // Looks the label up through the editor variable on each call, so it follows the second editor
  // assigned further down.
  auto tabCount = [&] { return editor->findNode("check_All")->findNode("text_num_sel"); };
  auto reported = [] {
    int sum = 0;
    for (const auto& [id, stack] : CardData::get().myCardData()) sum += stack.cnt;
    return sum;
  };
  // Keyed by card id and limited to visible thumbnails, so the result may cover only part of the
  // collection.
  auto libraryLabels = [&] {
    std::map<int, std::string> labels;
    visitThumbs(*editor->findNode("img_allcardlist"), [&](SmallCardCom& thumb) {
      if (thumb.isVisible() && thumb.data() && thumb.data()->id) labels[*thumb.data()->id] = countLabel(thumb);
    });
    return labels;
  };
  const int before = reported();
  ASSERT_GT(before, 0);
  EXPECT_EQ(static_cast<eng::Text*>(tabCount())->getString(), std::to_string(before));
  auto labels = libraryLabels();
  ASSERT_FALSE(labels.empty());
  for (const auto& [id, label] : labels)
    EXPECT_EQ(label, "x" + std::to_string(CardData::get().myCardData().at(id).cnt)) << id;

  // One copy of the first library card into the deck in place of one of the deck's own, saved.
  const auto* deck = CardData::get().deck(user().deckindex);
  ASSERT_NE(deck, nullptr);
  const int removed = deck->cards.begin()->first;
  auto pressThen = [&](eng::Node* node) {
    press(node);
    frames(2);
  };
  // Gives the button of the first visible thumbnail of that card in the named list, or null, which
  // press then reports as a failure.
  auto editButton = [&](const char* list, int card, const char* button) {
    eng::Node* found = nullptr;
    visitThumbs(*editor->findNode(list), [&](SmallCardCom& thumb) {
      if (!found && thumb.data() && thumb.data()->id == card && thumb.isVisible()) found = thumb.findNode(button);
    });
    return found;
  };
  // A main-part card of the library that the deck lacks, brought into sight by a search for its name.
  int added = 0;
  // Fusions are passed over because they would go to the extra part, and cards already in the main
  // part because the swap needs a new one.
  for (const auto& [id, label] : labels)
    if (!deck->cards.contains(id) && !(cardTables().card(id)->type & TYPE_FUSION)) {
      added = id;
      break;
    }
  ASSERT_NE(added, 0);
  // Both numbers are copied before the save, as the model changes with it. A card whose copies are
  // all in the deck may be absent from the collection and counts as 0.
  const int addedFree = CardData::get().myCardData().at(added).cnt;
  const int removedFree = CardData::get().myCardData().contains(removed) ? CardData::get().myCardData().at(removed).cnt : 0;
  // Cutting first frees a place in case the deck is full. The tab follows at once: before + 1
  // after the cut, and back to before once the other card is added.
  pressThen(editButton("img_kazulist_bg", removed, "btn_cut"));
  EXPECT_EQ(static_cast<eng::Text*>(tabCount())->getString(), std::to_string(before + 1));
  PushCenter::get().pushEvent(kRefreshSearchCard, cardTables().card(added)->name);
  frames(2);
  pressThen(editButton("img_allcardlist", added, "btn_add"));
  PushCenter::get().pushEvent(kRefreshSearchCard, std::string());
  frames(2);
  EXPECT_EQ(static_cast<eng::Text*>(tabCount())->getString(), std::to_string(before));

  // The save clears the unsaved mark as it leaves: closing then asks nothing, whatever the answer.
  pressThen(editor->findNode("btn_save"));
  ASSERT_EQ(expect<server_pb::RspDeckSaveVerify>().result(), server_pb::ERROR_SUCCESS);
  pressThen(editor->findNode("btn_close"));
  EXPECT_EQ(editor->getParent(), nullptr) << "the editor asked before closing";
  PushCenter::get().pushEvent(kRefreshAllCardsList);
  // A new editor is built from the models, so its labels show what the save left there and not the
  // moves made on the first one.
  editor = std::make_shared<CardGroupManagerLayer>();
  eng::Director::get().runningScene()->addChild(editor);
  frames(5);
  // One copy went in and one came out, so the sum is unchanged while the two cards differ by one
  // each: added is down by 1, removed is up by 1.
  EXPECT_EQ(reported(), before);
  EXPECT_EQ(CardData::get().myCardData().at(added).cnt, addedFree - 1);
  EXPECT_EQ(CardData::get().myCardData().at(removed).cnt, removedFree + 1);
  EXPECT_EQ(static_cast<eng::Text*>(tabCount())->getString(), std::to_string(before));
  labels = libraryLabels();
  for (const auto& [id, label] : labels)
    EXPECT_EQ(label, "x" + std::to_string(CardData::get().myCardData().at(id).cnt)) << id;
}

}  // namespace
}  // namespace cardduel
