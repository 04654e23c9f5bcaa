// Seeded duels between the real duel scene and the bot, with the referee in process: the
// player's side is played by touches on the screen (the toss, summons and attacks through the
// card pop-up, the centre button); questions it leaves open run out on the referee's clock.
// The message pump never stalls, and after every turn (and at the end) the scene's field is the
// referee's as the player may see it: when a turn begins the referee and the bot wait until
// the scene has played every message, so that the two are compared at the same moment.
#include <algorithm>
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "app/battle/DuelLink.h"
#include "app/data/CardJson.h"
#include "app/data/CardSources.h"
#include "app/data/CardTables.h"
#include "app/data/DuelPhases.h"
#include "app/scenes/BattleScene.h"
#include "app/utils/App.h"
#include "duel/duel.pb.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "server/duel/Bot.h"
#include "server/duel/DuelRoom.h"
#include "server/duel/Referee.h"

namespace cardduel {
namespace {

using referee::Referee;

// Frames of 50 ms: the animations, timers and the pump's one start a frame all run as they would.
constexpr float kFrame = 1.f / 20;
constexpr int kFrameMs = 50;
// ./test plays a short run; CARDDUEL_TAPPED_DUELS=200 plays the long one.
constexpr int kDefaultDuels = 40;
constexpr int kMaxFrames = 20 * 60 * 40;  // forty minutes of duel time
constexpr int kStallFrames = 20 * 30;     // the pump may hold a message this long at most
constexpr int kPatienceFrames = 20;       // a question the player leaves open runs out after a second
constexpr int kSettleFrames = 10;
constexpr int kTouchEvery = 6;
constexpr int kResumeEvery = 5;  // every fifth duel the client is killed and resumes
constexpr int kResumeTurn = 4;
constexpr int kBotThinkMs = 1500;  // so that the field settles on the bot's turns too

const referee::Catalogue& catalogue() {
  static const referee::Catalogue cards = [] {
    std::vector<std::string> problems;
    const auto text = directoryReader(CARDDUEL_DATA_DIR)(kCardsFile);
    return parseCardList(text.value_or("[]"), kCardsFile, problems);
  }();
  return cards;
}

// Forty of the strongest monsters that need no tribute, three of each: a deck that can beat
// the bot's by plain summons and attacks.
referee::DeckList strongDeck() {
  constexpr int kCopies = 3;
  constexpr int kDeckSize = 40;
  constexpr int kMostLevelWithoutTribute = 4;
  std::vector<const CardRecord*> monsters;
  for (const auto& [id, card] : catalogue())
    if ((card.type & TYPE_MONSTER) && !(card.type & (TYPE_FUSION | TYPE_RITUAL)) && card.level <= kMostLevelWithoutTribute)
      monsters.push_back(&card);
  std::sort(monsters.begin(), monsters.end(), [](const CardRecord* a, const CardRecord* b) { return a->atk > b->atk; });
  referee::DeckList deck;
  for (const CardRecord* card : monsters)
    for (int copy = 0; copy < kCopies && static_cast<int>(deck.main.size()) < kDeckSize; ++copy) deck.main.push_back(card->id);
  return deck;
}

struct RefereeLink : DuelLink {
  std::vector<referee::Request> outbox;
  std::function<void(DuelReply)> receiver;
  void send(const google::protobuf::Message& request) override {
    const auto id = pbc::findMessageId(*request.GetDescriptor());
    if (!id) return;
    std::shared_ptr<google::protobuf::Message> copy(request.New());
    copy->CopyFrom(request);
    outbox.push_back({*id, std::move(copy)});
  }
  void setReceiver(std::function<void(DuelReply)> r) override { receiver = std::move(r); }
};

class TappedDuels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* res = std::getenv("CARDDUEL_RES");
    if (!res) return;
    eng::FileUtils::get().setResourceRoot(res);
    eng::FileUtils::get().setSearchPaths(std::vector<std::string>(ui_path.begin(), ui_path.end()));
    std::vector<std::string> problems;
    loadCardSourcesOnce(directoryReader(std::filesystem::path(res) / "data"), problems);
    initCardsAndDescData();
  }
  void TearDown() override {
    setDuelLink(nullptr);
    eng::Director::get().reset();
  }

  struct Run {
    std::optional<referee::DuelResult> result;
    std::vector<std::string> faults;
    int turnsCompared = 0;
  int turns = 0;
    int touches = 0;
    int resumed = 0;
  };

  Run play(std::uint64_t seed);
};

// Taps the centre of a shown node.
bool tapAt(eng::Node* target) {
  if (!target || !target->isShown()) return false;
  const eng::Rect box = target->getWorldBox();
  const eng::Vec2 at{box.x + box.w / 2, box.y + box.h / 2};
  eng::Director::get().touch(eng::TouchPhase::Began, 0, at);
  eng::Director::get().touch(eng::TouchPhase::Ended, 0, at);
  return true;
}

// The id a seat may know of a card: its own cards and the face-up cards of the rival.
int visibleId(const referee::DuelCard& card, bool own, bool faceUp) {
  return own || faceUp ? card.record->id : 0;
}

void compareField(const DataFrame& frame, const Referee& referee, std::vector<std::string>& faults) {
  const int self = referee.playerOf(0);
  auto fault = [&](int player, const std::string& what) {
    faults.push_back("turn " + std::to_string(referee.state().turn) + ", player " + std::to_string(player) + ": " + what);
  };
  for (int player : {0, 1}) {
    const auto& board = referee.state().boards[player];
    const DuelPlayer* client = frame.player(player);
    if (!client) {
      fault(player, "unknown to the scene");
      continue;
    }
    const bool own = player == self;
    if (client->hp != board.lp) fault(player, "life points " + std::to_string(client->hp) + " for " + std::to_string(board.lp));
    if (client->deckcard != static_cast<int>(board.deck.size())) fault(player, "deck count");
    if (client->hand.count() != static_cast<int>(board.hand.size())) fault(player, "hand count");
    if (client->grave.count() != static_cast<int>(board.grave.size())) fault(player, "graveyard count");
    for (std::size_t k = 0; k < board.mzone.size(); ++k) {
      const auto& slot = board.mzone[k];
      const CardRef card = frame.getCard(player, LOCATION_MZONE, static_cast<int>(k) + 1);
      if (static_cast<bool>(slot) != static_cast<bool>(card)) {
        fault(player, "monster zone " + std::to_string(k + 1) + (slot ? " is empty" : " holds a card"));
      } else if (slot && (card->id != visibleId(*slot, own, slot->faceUp()) || card->position != slot->position)) {
        fault(player, "monster zone " + std::to_string(k + 1) + " shows " + std::to_string(card->id) + "/" +
                          std::to_string(card->position));
      }
    }
    for (std::size_t k = 0; k < board.szone.size(); ++k) {
      const auto& slot = board.szone[k];
      const CardRef card = frame.getCard(player, LOCATION_SZONE, static_cast<int>(k) + 1);
      if (static_cast<bool>(slot) != static_cast<bool>(card))
        fault(player, "spell zone " + std::to_string(k + 1) + (slot ? " is empty" : " holds a card"));
      else if (slot && card->id != visibleId(*slot, own, slot->faceUp()))
        fault(player, "spell zone " + std::to_string(k + 1) + " shows " + std::to_string(card->id));
    }
  }
}

// One touch that moves the player's side on, or false when none fits now.
bool touchSomething(BattleScene& scene, const Referee& referee) {
  for (const char* button : {"Button_summon", "Button_attck", "Button_1", "btn_rock"})
    if (tapAt(scene.findPath(button))) return true;
  const auto* prompt = referee.openPrompt();
  if (!prompt || !referee.asks(0)) return false;
  const DataFrame& frame = scene.dataFrame();
  if (prompt->kind == referee::PromptKind::SelectCard) {
    // A candidate on the board blinks; a touch on it picks it.
    for (int player : {frame.enemyId, frame.playerId})
      for (int location : {LOCATION_MZONE, LOCATION_SZONE, LOCATION_HAND}) {
        CardRef candidate;
        frame.getCards(player, location)->forEach([&](int, const CardRef& card) {
          if (!candidate && card->isTwinkle) candidate = card;
        });
        if (auto* view = candidate ? scene.board().viewOf(candidate) : nullptr; view && view->isShown()) return tapAt(view);
      }
    return false;
  }
  if (prompt->kind != referee::PromptKind::Idle) return false;
  const int self = frame.playerId;
  // Attack only with a monster stronger than anything the rival shows (a hidden one counts as fair).
  constexpr int kHiddenGuess = 1500;
  int strongest = 0;
  frame.getCards(frame.enemyId, LOCATION_MZONE)->forEach([&](int, const CardRef& card) {
    strongest = std::max(strongest, card->id == 0 ? kHiddenGuess : std::max(card->attack, card->defense));
  });
  for (int location : {LOCATION_HAND, LOCATION_MZONE}) {
    const int wanted = location == LOCATION_HAND ? COMMAND_SUMMON : COMMAND_ATTACK;
    CardRef chosen;
    frame.getCards(self, location)->forEach([&](int, const CardRef& card) {
      if (!chosen && (card->cmdFlag & wanted) != 0 && (wanted != COMMAND_ATTACK || card->attack > strongest))
        chosen = card;
    });
    if (chosen) return tapAt(scene.board().viewOf(chosen));
  }
  return tapAt(scene.findPath("btn_jieshu"));
}

TappedDuels::Run TappedDuels::play(std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  Run run;
  // Every other player brings the strong deck; the others a deck dealt like the bot's.
  auto mine = seed % 2 == 0 ? strongDeck() : referee::botDeck(catalogue(), rng());
  Referee referee(catalogue(), referee::DuelSetup{{std::move(mine), referee::botDeck(catalogue(), rng())}, seed});
  referee::BotSeat bot(1, seed * 7 + 1, kBotThinkMs);
  eng::Director::get().reset();
  auto link = std::make_shared<RefereeLink>();
  setDuelLink(link);
  auto enter = [](std::optional<DuelReply> restore) {
    DuelEntry entry;
    entry.me.nickName = "星野旅人";
    entry.rival.nickName = "对战机器人";
    entry.restore = std::move(restore);
    auto made = std::make_shared<BattleScene>(entry);
    eng::Director::get().runScene(made);
    return made;
  };
  auto scene = enter(std::nullopt);
  const bool resumes = seed % kResumeEvery == 0;

  int lastTurn = 0;
  int heldFrames = 0;
  int idleFrames = 0;
  bool catchingUp = false;  // the referee waits for the scene to play what it was sent
  std::vector<referee::OutMessage> inbox;
  int openFrames = 0;
  for (int frameNo = 0; frameNo < kMaxFrames; ++frameNo) {
    for (auto& message : std::exchange(inbox, {}))
      if (link->receiver) link->receiver(DuelReply{message.id, message.message});
    eng::Director::get().update(kFrame);
    if (!catchingUp) {
      for (auto& request : std::exchange(link->outbox, {})) referee.receive(0, request);
      bot.tick(referee, kFrameMs);
      referee.tick(kFrameMs);
    }
    inbox = referee.takeMessages(0);

    const DuelPump& pump = scene->pump();
    const bool idle = pump.pending() == 0 && !pump.isFreezed() && inbox.empty();
    heldFrames = idle ? 0 : heldFrames + 1;
    idleFrames = idle ? idleFrames + 1 : 0;
    if (heldFrames > kStallFrames) {
      run.faults.push_back("the pump stalled at turn " + std::to_string(referee.state().turn));
      break;
    }
    const bool over = referee.stage() == referee::Stage::Over;
    if (over || (referee.stage() == referee::Stage::Duel && referee.state().turn != lastTurn)) catchingUp = true;
    if (catchingUp) {
      if (!idle || idleFrames <= kSettleFrames) continue;
      catchingUp = false;
      lastTurn = referee.state().turn;
      compareField(scene->dataFrame(), referee, run.faults);
      ++run.turnsCompared;
      if (over) break;
      // The client is killed here and comes back: a new scene rebuilt from the restore message.
      if (resumes && run.resumed == 0 && lastTurn == kResumeTurn) {
        setDuelLink(nullptr);
        eng::Director::get().reset();
        link = std::make_shared<RefereeLink>();
        setDuelLink(link);
        auto picture = referee.restoreFor(0);
        if (picture.empty() || picture.front().id != pbc::messageIdOf<dlxduel_pb::RspSTOCRestorePB>) {
          run.faults.push_back("no restore picture");
          break;
        }
        scene = enter(DuelReply{picture.front().id, picture.front().message});
        inbox.assign(picture.begin() + 1, picture.end());
        ++run.resumed;
        lastTurn = 0;  // compare the rebuilt field too
      }
      continue;
    }
    if (!referee.asks(0)) {
      openFrames = 0;
      continue;
    }
    // Touch at a human pace; a question the player cannot answer by these touches runs out.
    if (frameNo % kTouchEvery == 0 && touchSomething(*scene, referee)) {
      ++run.touches;
      openFrames = 0;
    }
    if (++openFrames > kPatienceFrames) {
      if (const auto* prompt = referee.openPrompt()) referee.tick(prompt->timeLeftMs);
      openFrames = 0;
    }
  }
  run.result = referee.result();
  run.turns = referee.state().turn;
  if (!run.result) run.faults.push_back("the duel did not end");
  return run;
}

TEST_F(TappedDuels, ThePumpNeverStallsAndTheFieldFollowsTheReferee) {
  if (!std::getenv("CARDDUEL_RES")) GTEST_SKIP() << "CARDDUEL_RES names no resource folder";
  const char* asked = std::getenv("CARDDUEL_TAPPED_DUELS");
  const int duels = asked ? std::clamp(std::atoi(asked), 1, 100000) : kDefaultDuels;
  int wins = 0;
  int losses = 0;
  int resumed = 0;
  int turns = 0;
  int compared = 0;
  int touches = 0;
  for (int seed = 1; seed <= duels; ++seed) {
    const Run run = play(static_cast<std::uint64_t>(seed));
    ASSERT_TRUE(run.faults.empty()) << "duel " << seed << ": " << run.faults.front() << " (" << run.faults.size()
                                    << " faults)";
    EXPECT_GE(run.turnsCompared, run.turns) << "duel " << seed << ": a turn went by uncompared";
    EXPECT_GT(run.touches, 0) << "duel " << seed;
    turns += run.turns;
    compared += run.turnsCompared;
    touches += run.touches;
    if (run.result->winnerSeat == 0) ++wins;
    else if (run.result->winnerSeat == 1) ++losses;
    resumed += run.resumed;
  }
  std::printf("%d duels: %d won, %d lost, %d drawn; %d turns, %d fields compared, %d touches, %d resumed\n", duels,
              wins, losses, duels - wins - losses, turns, compared, touches, resumed);
  EXPECT_GT(wins, 0) << "the player never beat the bot by touches";
  EXPECT_GT(losses, 0) << "the player never lost to the bot";
  EXPECT_GT(resumed, 0) << "no client resumed a duel";
}

}  // namespace
}  // namespace cardduel
