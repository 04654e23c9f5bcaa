// The players' game state: profile, currencies, collection, decks and items. Every call runs inside
// the caller's transaction; replies carry the balances and whole sets read back from here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/Accounts.h"
#include "server/Catalogue.h"
#include "server/Clock.h"
#include "server/Grants.h"

namespace server_pb {
class ProtoUserInfo;
class ProtoCard;
class ProtoDeck;
}  // namespace server_pb

namespace google::protobuf {
template <class T>
class RepeatedPtrField;
}

namespace cardduel::server {

class Database;

// What the login reply's fillInfo asks of a new player.
enum class SetupStep : int { done = 0, nickname = 1, inviter = 2 };

struct Balances {
  int zs = 0;  // diamonds
  int jb = 0;  // gold
};

// A player's level after experience was added.
struct LevelChange {
  int level = 0;
  int nextExp = 0;
  bool upgraded = false;
};

// What a new account starts with.
struct StartingStock {
  int zs = 0;
  int jb = 0;
  int copiesOfEveryCard = 0;  // on top of the starter deck's cards
};

class Players {
 public:
  // Writes what a reward reply carries of the player afterwards: balances, card ratio and power.
  template <class Reply>
  void writeStanding(Uid uid, Reply& reply) {
    const Balances now = balances(uid);
    reply.set_jb(now.jb);
    reply.set_zs(now.zs);
    reply.set_cardratio(cardRatio(uid));
    reply.set_power(power(uid));
  }

  Players(Database& db, const Catalogue& catalogue, Clock clock)
      : db_(db), catalogue_(catalogue), clock_(std::move(clock)) {}

  bool exists(Uid uid);
  // Makes the game state of a new account: currencies, the starter deck and its cards.
  void create(Uid uid, const StartingStock& stock);
  void erase(Uid uid);

  SetupStep setupStep(Uid uid);
  // Result codes of the wire.
  int chooseNickname(Uid uid, std::string_view nickname, int avatar);
  int bindInviter(Uid uid, Uid inviter);
  // Sets the name without any cost (seeding).
  void setNickname(Uid uid, std::string_view nickname);
  bool nicknameTaken(std::string_view nickname, Uid except);

  void fillUserInfo(Uid uid, server_pb::ProtoUserInfo& info);
  // The collection as the player sees it: every owned card with the copies no deck holds, so a
  // card that decks hold whole is listed with 0 (it keeps its skins and face).
  void fillCards(Uid uid, google::protobuf::RepeatedPtrField<server_pb::ProtoCard>& cards);
  void fillDecks(Uid uid, google::protobuf::RepeatedPtrField<server_pb::ProtoDeck>& decks);
  // The owned cards that show a shine skin, each with its `id` and `bind`.
  void fillShineCards(Uid uid, google::protobuf::RepeatedPtrField<server_pb::ProtoCard>& cards);
  double cardRatio(Uid uid);
  int power(Uid uid);

  Balances balances(Uid uid);
  // False, changing nothing, when the balance would fall below zero.
  bool changeBalances(Uid uid, int zs, int jb);
  // Owned copies: those in decks and those in the collection. A copy placed in a deck leaves the
  // collection and comes back when the deck lets it go; decks never hold more than are owned.
  void addCards(Uid uid, int card, int count);
  int ownedCopies(Uid uid, int card);
  int placedCopies(Uid uid, int card);
  // The copies in the collection: owned and in no deck.
  int freeCopies(Uid uid, int card);
  // Shine skins, numbered from 1 as `ProtoCard.bind` counts them; result codes of the wire. A skin
  // is owned on an owned card that has it, once.
  int addSkin(Uid uid, int card, int skin);
  // Chooses the face the card shows: 0 the plain one, or an owned skin.
  int enableSkin(Uid uid, int card, int cut);
  int itemCount(Uid uid, int type, int sort);
  bool takeItem(Uid uid, int type, int sort, int count);
  void addItem(Uid uid, int type, int sort, int count);
  // The first kind of the type that the player holds, as (sort, count).
  std::optional<std::pair<int, int>> firstItemOf(Uid uid, int type);
  std::int64_t registered(Uid uid);
  // The two tutorial duels, 1 when done.
  std::array<int, 2> tutorials(Uid uid);
  // False for a step other than 1 or 2.
  bool finishTutorial(Uid uid, int step);

  // Adds experience, raising the level as often as it reaches the next one.
  LevelChange addExp(Uid uid, int amount);

  // Gives every grant; unknown card ids and unknown types are skipped and left out of the result.
  std::vector<Grant> give(Uid uid, const std::vector<Grant>& grants);

 private:
  Database& db_;
  const Catalogue& catalogue_;
  Clock clock_;
};

// Length of UTF-8 text in characters.
std::size_t characterCount(std::string_view text);
// One to eight characters, none of them a control character.
bool validNickname(std::string_view name);

}  // namespace cardduel::server
