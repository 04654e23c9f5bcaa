// A drawn pack's whole way, by taps on a simulated Android phone against the local server run in
// this process: the demo player opens a pack in the draw shop, builds a deck of its cards in the
// deck editor, duels the bot with it, and copies the deck's code; a second player logs in on the
// same phone, pastes the code into the import dialog and sees the same deck.
#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <thread>

#include "LiveHubFixture.h"

#include "app/data/CardTables.h"
#include "app/domain/CardData.h"
#include "app/domain/PlayerModels.h"
#include "app/domain/User.h"
#include "app/domain/deck/DeckCode.h"
#include "app/utils/Config.h"
#include "app/utils/socket/KQUSocket.h"
#include "engine/core/Log.h"
#include "engine/host/PhoneHost.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Controls.h"
#include "server/Database.h"
#include "server/DuelRecords.h"

using namespace cardduel;
using json = nlohmann::json;

namespace {

constexpr const char* kSecondPhone = "13900000002";
constexpr const char* kSecondPassword = "pass1234";
constexpr const char* kDeckName = "新卡组";

// The hub's live fixture with the server in this process instead, for the SMS codes of a second
// account.
class DeckJourney : public LiveHubFixture {
 protected:
  void SetUp() override {
    LiveHubFixture::SetUp();
    mutableConfig().platform = Platform::Android;
    eng::installHost(std::make_unique<eng::PhoneHost>(eng::HostKind::Android));
    server_.emplace(settings_);
    ClientConfig& config = mutableConfig();
    config.host = "127.0.0.1";
    config.httpPort = server_->httpPort();
    config.tcpPort = server_->tcpPort();
    setHubWorld(nullptr);
  }
  void TearDown() override {
    KQUSocket::disconnect();
    mutableConfig().platform = Platform::Desktop;
    eng::installHost(eng::makeHost(eng::HostKind::Desktop));
    LiveHubFixture::TearDown();
  }

  std::string text(const std::string& path) {
    auto* label = dynamic_cast<eng::Text*>(Driver::resolve(path));
    return label ? label->getString() : std::string();
  }

  // Through the login screen; a new account names itself and skips the inviter.
  bool logIn(const std::string& phone, const std::string& password, const std::string& nickname = "") {
    App::get().enterScene("LoginScene", {});
    if (!waitFor([this] { return shown("layer_login/btnlogin"); }) || !submitLogin(phone, password)) return false;
    if (!nickname.empty()) {
      if (!waitFor([this] { return shown("layer_registnick/TextField_7"); })) return false;
      drive({{"do", "type"}, {"node", "layer_registnick/TextField_7"}, {"text", nickname}});
      tap("layer_registnick/Button_4");
      if (waitFor([this] { return shown("layer_registinvite/Button_fangqi"); }, 10)) {
        tap("layer_registinvite/Button_fangqi");
        if (waitFor([this] { return shown("layer_tip/btnok"); }, 5)) tap("layer_tip/btnok");
      }
    }
    if (!waitFor([this] { return hub() != nullptr; }, 30)) return false;
    if (!waitFor([] { return !eng::Director::get().inTransition(); }, 3)) return false;
    return closeArrivalWindows();
  }

  // The shown nodes of the driver's tree under a node of that name or layout, depth first.
  std::vector<json> nodesUnder(const std::string& under, const std::function<bool(const json&)>& test) {
    std::vector<json> found;
    std::function<void(const json&, bool)> walk = [&](const json& node, bool inside) {
      if (!node.is_object() || !node.value("visible", true)) return;
      inside = inside || node.value("name", "") == under || node.value("layout", "") == under;
      if (inside && test(node)) found.push_back(node);
      for (const auto& child : node.value("children", json::array())) walk(child, inside);
    };
    walk(drive({{"do", "tree"}})["root"], false);
    return found;
  }
  void touchCentre(const json& node) {
    const auto& box = node["box"];
    const float x = box[0].get<float>() + box[2].get<float>() / 2, y = box[1].get<float>() + box[3].get<float>() / 2;
    drive({{"do", "touch"}, {"phase", "began"}, {"x", x}, {"y", y}});
    drive({{"do", "touch"}, {"phase", "ended"}, {"x", x}, {"y", y}});
    step(0.1);
  }
  // The plus or minus button of a thumbnail in sight in a list frame, of that card or of any card
  // (0), the highest first.
  std::optional<json> editButtonOf(const std::string& frame, int card, const std::string& button) {
    const auto frames = nodesUnder(frame, [&frame](const json& n) { return n.value("name", "") == frame; });
    if (frames.empty()) return std::nullopt;
    const auto& sight = frames.front()["box"];
    auto inSight = [&sight](const json& node) {
      const float x = node["box"][0].get<float>() + node["box"][2].get<float>() / 2;
      const float y = node["box"][1].get<float>() + node["box"][3].get<float>() / 2;
      return x > sight[0].get<float>() && x < sight[0].get<float>() + sight[2].get<float>() && y > sight[1].get<float>() &&
             y < sight[1].get<float>() + sight[3].get<float>();
    };
    std::optional<json> best;
    for (const auto& thumb : nodesUnder(frame, [card](const json& n) { return card ? n.value("card", 0) == card : n.contains("card"); })) {
      std::function<void(const json&)> find = [&](const json& node) {
        if (!node.value("visible", true)) return;
        if (node.value("name", "") == button && inSight(node) &&
            (!best || node["box"][1].get<float>() > (*best)["box"][1].get<float>()))
          best = node;
        for (const auto& child : node.value("children", json::array())) find(child);
      };
      find(thumb);
    }
    return best;
  }
  void search(const std::string& text) {
    ASSERT_TRUE(tap("CardGroupManagerLayer/btn_search"));
    drive({{"do", "type"}, {"node", "searchLayer/TextField_1"}, {"text", text}});
    ASSERT_TRUE(tap("searchLayer/Button_2"));
  }
  void answerBox() {
    if (waitFor([this] { return shown("layer_tip/btnok"); }, 3)) tap("layer_tip/btnok");
  }

  server::testing::ScratchFolder folder_;
  server::testing::CodeInbox inbox_;
  server::ServerSettings settings_ = server::testing::testSettings(folder_.path(), inbox_);
  std::optional<server::testing::InProcessServer> server_;
};

TEST_F(DeckJourney, ADrawnPackIsBuiltIntoADeckThatDuelsAndTravelsByClipboard) {
  if (!App::get().hasScene("LoginScene")) GTEST_SKIP() << "the login scene is not registered in this build";
  ASSERT_TRUE(logIn(settings_.demo.phone, settings_.demo.password)) << "the demo player did not reach the hub";
  const auto demoUid = user().uid;

  // The draw shop: one permanent pack, opened at once.
  ASSERT_TRUE(tap("btnchouka"));
  ASSERT_TRUE(waitFor([this] { return text("layer_cardBuyShop/text_free_cishu_jb").starts_with("("); }))
      << "the draw arguments never arrived";
  ASSERT_TRUE(tap("layer_cardBuyShop/btn_zuanshi_ck"));
  ASSERT_TRUE(waitFor([this] { return shown("CardBuyResultLayer/btn_sure"); }, 30)) << "the pack never opened";
  std::map<int, int> drawn;
  for (const auto& card : nodesUnder("CardBuyResultLayer", [](const json& n) { return n.value("card", 0) > 0; }))
    ++drawn[card["card"].get<int>()];
  ASSERT_FALSE(drawn.empty());
  shot("journey_pack");
  ASSERT_TRUE(tap("CardBuyResultLayer/btn_sure"));
  ASSERT_TRUE(tap("layer_cardBuyShop/btn_close"));

  // The deck editor: the current deck emptied, then one copy of each drawn card, by taps.
  ASSERT_TRUE(tap("btnmycard"));
  ASSERT_TRUE(tap("layer_mycardScene/Button_2"));
  ASSERT_TRUE(waitFor([this] { return shown("CardGroupManagerLayer/btn_save"); }));
  for (const char* part : {"CardGroupManagerLayer/CheckBox_rh", "CardGroupManagerLayer/CheckBox_bz"}) {
    ASSERT_TRUE(tap(part));
    for (int guard = 0; guard < 200; ++guard) {
      const auto minus = editButtonOf("img_kazulist_bg", 0, "btn_cut");
      if (!minus) break;
      touchCentre(*minus);
    }
  }
  EXPECT_EQ(text("CardGroupManagerLayer/text_CardNum"), "0/40");
  for (const auto& [card, copies] : drawn) {
    search(cardTables().card(card)->name);
    const auto plus = editButtonOf("img_allcardlist", card, "btn_add");
    ASSERT_TRUE(plus) << "card " << card << " is not in the library after a search for its name";
    touchCentre(*plus);
  }
  search("");
  ASSERT_TRUE(tap("CardGroupManagerLayer/text_CardName"));
  drive({{"do", "type"}, {"node", "renameLayer/TextField_1"}, {"text", kDeckName}});
  ASSERT_TRUE(tap("renameLayer/Button_2"));
  ASSERT_TRUE(waitFor([this] { return text("CardGroupManagerLayer/text_CardName") == kDeckName; })) << "no rename";
  ASSERT_TRUE(tap("CardGroupManagerLayer/btn_save"));
  answerBox();  // fewer than forty cards: save all the same
  const DeckSlot* saved = nullptr;
  ASSERT_TRUE(waitFor([&] {
    saved = CardData::get().deck(user().deckindex);
    return saved && saved->cards.size() + saved->fcards.size() == drawn.size() && saved->name == kDeckName;
  })) << "the server did not keep the deck";
  shot("journey_editor");

  ASSERT_TRUE(tap("CardGroupManagerLayer/btn_share"));
  const std::string code = eng::host().clipboardText();
  ASSERT_FALSE(code.empty()) << "the deck code is not on the phone's clipboard";
  ASSERT_TRUE(tap("CardGroupManagerLayer/btn_close"));
  ASSERT_TRUE(tap("layer_mycardScene/btn_close"));

  // A leisure duel against the bot; with five cards in hand and none left to draw it ends soon.
  ASSERT_TRUE(tap("btnleisure"));
  ASSERT_TRUE(tap("MatchingLayer/btn_xiuxian"));
  ASSERT_TRUE(waitFor([this] { return text("LMatchingLayer/text_ActionForce").find("今日剩余次数") != std::string::npos; }));
  ASSERT_TRUE(tap("LMatchingLayer/btn_match"));
  ASSERT_TRUE(waitFor([] { return eng::Director::get().runningScene()->sceneName() == "BattleScene"; }, 40))
      << "no duel began";
  const bool over = waitFor([this] {
    if (shown("resultLayer")) return true;
    for (const char* button : {"guessLayer/btn_rock", "orderChoiceLayer/Button_1", "layer_tip/btnok"})
      if (shown(button)) tap(button);
    if (shown("BattleScene/btn_rightEndTurn")) tap("BattleScene/btn_rightEndTurn");
    else if (shown("BattleScene/btn_set")) tap("BattleScene/btn_set");
    return false;
  }, 240);
  ASSERT_TRUE(over) << "the duel never ended";
  shot("journey_result");

  // The server's record of the duel holds the deck the player built.
  server::Database state(folder_.path() / "state.sqlite");
  const auto duels = server::DuelRecords(state).history(demoUid);
  ASSERT_FALSE(duels.empty());
  const auto& duel = duels.front();
  const std::size_t mine = duel.uids[0] == demoUid ? 0 : 1;
  std::map<int, int> used;
  for (int card : duel.decks[mine].main) ++used[card];
  for (int card : duel.decks[mine].extra) ++used[card];
  std::map<int, int> built;
  for (const auto& [card, copies] : drawn) built[card] = 1;
  EXPECT_EQ(used, built) << "the duel was not played with the deck built from the pack";

  // A second player on the same phone pastes the code and sees the same deck.
  KQUSocket::disconnect();
  resetPlayerModels();
  server::testing::registerAccount(server_->httpPort(), inbox_, kSecondPhone, kSecondPassword);
  ASSERT_TRUE(logIn(kSecondPhone, kSecondPassword, "卡组来客")) << "the second player did not reach the hub";
  // A new player is led into the tutorial duels first; this one has played them and comes back.
  const auto secondUid = user().uid;
  state.prepare("UPDATE players SET tutorial1 = 1, tutorial2 = 1 WHERE uid = ?").bindAll(secondUid).run();
  KQUSocket::disconnect();
  resetPlayerModels();
  ASSERT_TRUE(logIn(kSecondPhone, kSecondPassword)) << "the second player did not come back to the hub";
  ASSERT_TRUE(tap("btnmycard"));
  ASSERT_TRUE(tap("layer_mycardScene/Button_2"));
  ASSERT_TRUE(tap("CardGroupManagerLayer/btn_import"));
  ASSERT_TRUE(drive({{"do", "paste"}, {"node", "importCardGroupLayer/TextField_1"}}).value("ok", false));
  ASSERT_TRUE(tap("importCardGroupLayer/Button_2"));
  ASSERT_TRUE(waitFor([this] { return shown("showCardGroupLayer/btn_creat"); }, 5)) << "the pasted code did not open";
  EXPECT_EQ(text("showCardGroupLayer/text_title_name"), kDeckName);
  const auto read = readDeckCode(code, [](int id) { return cardTables().card(id) != nullptr; });
  ASSERT_TRUE(read);
  std::map<int, int> imported;
  for (const auto& part : read->groupData)
    for (const auto& line : part) imported[line.id] += line.cnt;
  EXPECT_EQ(imported, built);
  shot("journey_import");
  EXPECT_EQ(eng::diagnostics().errors, 0);
}

}  // namespace
