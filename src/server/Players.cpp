/*
 * Reads and writes a player's game state in SQL tables keyed by uid, with no copy held in memory,
 * so each method sees what earlier ones wrote. A row in cards counts all owned copies and
 * deck_cards says how many of them are placed; free copies are worked out by subtraction, not
 * stored. Checks and the writes that depend on them are separate statements, which is why one
 * transaction has to enclose both. Rewards from give pass through the same addCards,
 * changeBalances and addItem that other callers use.
 */
#include "server/Players.h"

#include <algorithm>

#include "lobby/enums.pb.h"
#include "lobby/records.pb.h"
#include "server/Database.h"
#include "server/Looks.h"
#include "server/Seasons.h"

namespace cardduel::server {

namespace {

constexpr std::size_t kMaxNickname = 8;
constexpr int kAvatarCount = 9;
constexpr int kFirstDeck = 1;
constexpr int kDeckCapacity = 40;
constexpr std::string_view kStarterDeckName = "初始卡组";
constexpr int kExpPerLevel = 100;
constexpr int kPowerPerCard = 10;
// A skin's entry of `ProtoCard.shine`.
constexpr int kSkinNotOwned = 0;
constexpr int kSkinOwned = 1;

// Skin numbers start at 1 and bits at 0: skin 3 has the value 4, and a mask of 5 means skins 1 and
// 3. A skin of 0 must not get here, as the shift would be negative.
int skinBit(int skin) { return 1 << (skin - 1); }

}  // namespace

bool validNickname(std::string_view name) {
  // The limit is in characters, so eight Chinese characters pass although they take 24 bytes.
  if (name.empty() || characterCount(name) > kMaxNickname) return false;
  // The cast matters where char is signed: the bytes of multi-byte characters would be negative
  // and look like control characters.
  return std::ranges::none_of(name, [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

std::size_t characterCount(std::string_view text) {
  // A UTF-8 character has exactly one byte that is not of the form 10xxxxxx, so counting those
  // bytes gives the length. The 12 bytes of kStarterDeckName count as 4.
  return static_cast<std::size_t>(
      std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool Players::exists(Uid uid) {
  auto row = db_.prepare("SELECT 1 FROM players WHERE uid = ?");
  row.bindAll(uid);
  return row.step();
}

void Players::create(Uid uid, const StartingStock& stock) {
  const std::int64_t now = clock_();
  db_.prepare(
         "INSERT INTO players (uid, zs, jb, reg_time, sign_start) VALUES "
         "(?, ?, ?, ?, ?)")
      .bindAll(uid, stock.zs, stock.jb, now, dayNumber(now))
      .run();
  db_.prepare("INSERT INTO decks (uid, slot, name, capacity) VALUES (?, ?, ?, ?)")
      .bindAll(uid, kFirstDeck, kStarterDeckName, kDeckCapacity)
      .run();
  for (const auto& entry : catalogue_.starterDeck()) {
    db_.prepare(
           "INSERT INTO deck_cards (uid, slot, card, extra, cnt) VALUES "
           "(?, ?, ?, ?, ?)")
        .bindAll(uid, kFirstDeck, entry.card, entry.extra ? 1 : 0, entry.count)
        .run();
    // Cards in the deck must be owned as well, because placed copies are part of the owned count.
    // With 2 copies in the deck and copiesOfEveryCard at 3, a card ends at 5 owned and 3 free.
    addCards(uid, entry.card, entry.count);
  }
  if (stock.copiesOfEveryCard > 0)
    for (int card : catalogue_.ids()) addCards(uid, card, stock.copiesOfEveryCard);
}

void Players::erase(Uid uid) {
  // A table name cannot be bound as a parameter, so it is joined into the text and has to stay a
  // literal from this list. Another table's player rows are cleared here only once it is listed.
  for (const char* table : {"players", "cards", "decks", "deck_cards", "items", "mails", "gift_code_uses", "sign_ins",
                            "draw_days", "draw_records", "quest_claims", "noble_totals", "pay_orders", "purchases",
                            "secret_books", "secret_book_claims", "cast_lists", "cast_resets", "worn_looks"})
    db_.prepare(std::string("DELETE FROM ") + table + " WHERE uid = ?").bindAll(uid).run();
}

SetupStep Players::setupStep(Uid uid) {
  auto row = db_.prepare("SELECT nickname IS NULL, invite_done FROM players WHERE uid = ?");
  row.bindAll(uid);
  // An unknown uid also reports nickname, and the row test has to come before the column is read.
  if (!row.step() || row.integer(0) != 0) return SetupStep::nickname;
  return row.integer(1) == 0 ? SetupStep::inviter : SetupStep::done;
}

bool Players::nicknameTaken(std::string_view nickname, Uid except) {
  auto row = db_.prepare("SELECT 1 FROM players WHERE nickname = ? AND uid <> ?");
  row.bindAll(nickname, except);
  return row.step();
}

int Players::chooseNickname(Uid uid, std::string_view nickname, int avatar) {
  // Works once per player: after the update nickname is no longer null, so a repeat gets the state
  // error.
  if (setupStep(uid) != SetupStep::nickname) return server_pb::ERROR_STATEERROR;
  if (!validNickname(nickname) || avatar < 1 || avatar > kAvatarCount) return server_pb::ERROR_ERRORPARA;
  if (nicknameTaken(nickname, uid)) return server_pb::ERROR_REPEATNICKNAME;
  db_.prepare("UPDATE players SET nickname = ?, avatar = ? WHERE uid = ?").bindAll(nickname, avatar, uid).run();
  return server_pb::ERROR_SUCCESS;
}

void Players::setNickname(Uid uid, std::string_view nickname) {
  db_.prepare("UPDATE players SET nickname = ? WHERE uid = ?").bindAll(nickname, uid).run();
}

int Players::bindInviter(Uid uid, Uid inviter) {
  // Passes only between the naming and the inviter answer. An inviter of 0 means none, yet it
  // still sets invite_done and so ends the setup.
  if (setupStep(uid) != SetupStep::inviter) return server_pb::ERROR_HASBINDUSER;
  if (inviter == uid) return server_pb::ERROR_NOBINDSELF;
  if (inviter != 0 && !exists(inviter)) return server_pb::ERROR_USERNOTFOUND;
  db_.prepare("UPDATE players SET invite_done = 1, inviter = ? WHERE uid = ?").bindAll(inviter, uid).run();
  return server_pb::ERROR_SUCCESS;
}

double Players::cardRatio(Uid uid) {
  // An empty catalogue would mean dividing by zero below. Otherwise 30 different cards out of 120
  // give 0.25.
  if (catalogue_.ids().empty()) return 0;
  auto row = db_.prepare("SELECT COUNT(*) FROM cards WHERE uid = ? AND cnt > 0");
  row.bindAll(uid);
  row.step();
  return static_cast<double>(row.integer(0)) / static_cast<double>(catalogue_.ids().size());
}

int Players::power(Uid uid) {
  // Counts copies in decks and out of them: 45 copies make a power of 450. SUM over no rows is
  // null, hence the COALESCE, and the aggregate yields a row even then, so the step needs no
  // check.
  auto row = db_.prepare("SELECT COALESCE(SUM(cnt), 0) FROM cards WHERE uid = ?");
  row.bindAll(uid);
  row.step();
  return static_cast<int>(row.integer(0)) * kPowerPerCard;
}

void Players::fillUserInfo(Uid uid, server_pb::ProtoUserInfo& info) {
  auto row = db_.prepare(
      "SELECT nickname, avatar, avatar_box, level, exp, zs, "
      "jb, sdust, gdust, deck_index, reg_time, "
      "(SELECT COUNT(*) FROM decks WHERE decks.uid = "
      "players.uid) FROM players WHERE uid = ?");
  row.bindAll(uid);
  if (!row.step()) return;
  const int level = static_cast<int>(row.integer(3));
  info.set_uid(uid);
  info.set_nickname(row.text(0));
  info.set_avatarid(static_cast<int>(row.integer(1)));
  info.set_avatarboxid(static_cast<int>(row.integer(2)));
  info.set_level(level);
  info.set_exp(static_cast<int>(row.integer(4)));
  // The cost of the next level grows with the level, 300 at level 3, and has to match the product
  // that addExp uses.
  info.set_nextexp(level * kExpPerLevel);
  info.set_zs(static_cast<int>(row.integer(5)));
  info.set_jb(static_cast<int>(row.integer(6)));
  info.set_sdust(static_cast<int>(row.integer(7)));
  info.set_gdust(static_cast<int>(row.integer(8)));
  info.set_deckindex(static_cast<int>(row.integer(9)));
  info.set_regtime(row.integer(10));
  info.set_deckcnt(static_cast<int>(row.integer(11)));
  const WornLooks looks = Looks(db_, *this).worn(uid);
  info.set_cardbackid(looks.cardBack);
  info.set_skinmonsterid(0);
  info.set_skinmagicid(0);
  info.set_skintrapid(0);
  info.set_cardskin(0);
  info.set_cardratio(cardRatio(uid));
  info.set_power(power(uid));
  info.set_vip(0);
  info.set_sceneid(looks.duelMat);
  info.set_legionid(0);
  info.set_legionname("");
  info.set_legionpost(0);
  info.set_isnew(0);
  info.set_recordtotal(0);
  info.set_recordcurr(0);
  info.set_title("");
  info.set_achievement("");
  info.set_isfriend(0);
  const SeasonStanding season = Seasons(db_, clock_()).standing(uid);
  info.set_dan(season.rank.dan);
  info.set_star(season.rank.star);
}

void Players::fillCards(Uid uid, google::protobuf::RepeatedPtrField<server_pb::ProtoCard>& cards) {
  // The subquery adds up the card over all decks, and the two-argument MAX works per row to keep
  // the count from going below 0. Owning 5, with 3 in one deck and 1 in another, sends 1.
  auto row = db_.prepare(
      "SELECT c.card, MAX(c.cnt - COALESCE((SELECT SUM(d.cnt) FROM deck_cards d WHERE d.uid = c.uid AND "
      "d.card = c.card), 0), 0), c.bind, c.skins FROM cards c WHERE c.uid = ? AND c.cnt > 0 ORDER BY c.card");
  row.bindAll(uid);
  while (row.step()) {
    auto& card = *cards.Add();
    const int id = static_cast<int>(row.integer(0));
    // This is the skin mask, not a number of copies.
    const auto owned = static_cast<int>(row.integer(3));
    card.set_id(id);
    card.set_cnt(static_cast<int>(row.integer(1)));
    card.set_bind(static_cast<int>(row.integer(2)));
    // One entry per skin the card has; a card without skins sends an empty list.
    for (int skin = 1; skin <= catalogue_.skinCount(id); ++skin)
      card.add_shine((owned & skinBit(skin)) != 0 ? kSkinOwned : kSkinNotOwned);
  }
}

void Players::fillShineCards(Uid uid, google::protobuf::RepeatedPtrField<server_pb::ProtoCard>& cards) {
  auto row = db_.prepare("SELECT card, bind FROM cards WHERE uid = ? AND cnt > 0 AND bind > 0 ORDER BY card");
  row.bindAll(uid);
  while (row.step()) {
    auto& card = *cards.Add();
    card.set_id(static_cast<int>(row.integer(0)));
    card.set_bind(static_cast<int>(row.integer(1)));
  }
}

void Players::fillDecks(Uid uid, google::protobuf::RepeatedPtrField<server_pb::ProtoDeck>& decks) {
  auto deckRows = db_.prepare("SELECT slot, name, capacity FROM decks WHERE uid = ? ORDER BY slot");
  deckRows.bindAll(uid);
  while (deckRows.step()) {
    auto& deck = *decks.Add();
    const int slot = static_cast<int>(deckRows.integer(0));
    deck.set_id(slot);
    deck.set_name(deckRows.text(1));
    deck.set_capacity(static_cast<int>(deckRows.integer(2)));
    // A deck's card shows the face chosen for the owned card.
    auto cards = db_.prepare(
        "SELECT d.card, d.extra, d.cnt, COALESCE(c.bind, 0) FROM deck_cards d LEFT JOIN cards c "
        "ON c.uid = d.uid AND c.card = d.card WHERE d.uid = ? AND d.slot = ? ORDER BY d.card");
    // The left join keeps a deck card even when no cards row matches it, and COALESCE then gives
    // it the plain face.
    cards.bindAll(uid, slot);
    while (cards.step()) {
      auto& card = cards.integer(1) != 0 ? *deck.add_fcards() : *deck.add_cards();
      card.set_id(static_cast<int>(cards.integer(0)));
      card.set_cnt(static_cast<int>(cards.integer(2)));
      card.set_bind(static_cast<int>(cards.integer(3)));
    }
  }
}

Balances Players::balances(Uid uid) {
  auto row = db_.prepare("SELECT zs, jb FROM players WHERE uid = ?");
  row.bindAll(uid);
  if (!row.step()) return {};
  return {static_cast<int>(row.integer(0)), static_cast<int>(row.integer(1))};
}

bool Players::changeBalances(Uid uid, int zs, int jb) {
  const Balances now = balances(uid);
  // The amounts are signed changes, and both are tested before the single update. With 50 zs, a
  // change of -99 zs and +10 jb is refused whole.
  if (now.zs + zs < 0 || now.jb + jb < 0) return false;
  db_.prepare("UPDATE players SET zs = zs + ?, jb = jb + ? WHERE uid = ?").bindAll(zs, jb, uid).run();
  return true;
}

void Players::addCards(Uid uid, int card, int count) {
  // The first copies insert the row and later ones add to cnt, so count is bound twice. The update
  // leaves bind and skins alone, so further copies keep the chosen face.
  db_.prepare(
         "INSERT INTO cards (uid, card, cnt) VALUES (?, ?, ?) ON CONFLICT "
         "(uid, card) DO UPDATE SET cnt = cnt + ?")
      .bindAll(uid, card, count, count)
      .run();
}

int Players::ownedCopies(Uid uid, int card) {
  auto row = db_.prepare("SELECT cnt FROM cards WHERE uid = ? AND card = ?");
  row.bindAll(uid, card);
  return row.step() ? static_cast<int>(row.integer(0)) : 0;
}

int Players::placedCopies(Uid uid, int card) {
  auto row = db_.prepare("SELECT COALESCE(SUM(cnt), 0) FROM deck_cards WHERE uid = ? AND card = ?");
  row.bindAll(uid, card);
  return row.step() ? static_cast<int>(row.integer(0)) : 0;
}

int Players::freeCopies(Uid uid, int card) { return std::max(ownedCopies(uid, card) - placedCopies(uid, card), 0); }

int Players::addSkin(Uid uid, int card, int skin) {
  // The range check also protects skinBit, and a skin count of 0 refuses every skin.
  if (skin < 1 || skin > catalogue_.skinCount(card)) return server_pb::ERROR_ERRORPARA;
  auto row = db_.prepare("SELECT skins FROM cards WHERE uid = ? AND card = ? AND cnt > 0");
  row.bindAll(uid, card);
  if (!row.step()) return server_pb::ERROR_CARDNOTFOUND;
  if ((row.integer(0) & skinBit(skin)) != 0) return server_pb::ERROR_SKINHASUSE;
  // The OR sets one bit and leaves the rest: adding skin 2 to a mask of 1 gives 3. The face on
  // show stays the same until enableSkin changes it.
  db_.prepare("UPDATE cards SET skins = skins | ? WHERE uid = ? AND card = ?").bindAll(skinBit(skin), uid, card).run();
  return server_pb::ERROR_SUCCESS;
}

int Players::enableSkin(Uid uid, int card, int cut) {
  auto row = db_.prepare("SELECT skins FROM cards WHERE uid = ? AND card = ? AND cnt > 0");
  row.bindAll(uid, card);
  if (!row.step()) return server_pb::ERROR_CARDNOTFOUND;
  if (cut < 0 || cut > catalogue_.skinCount(card)) return server_pb::ERROR_ERRORPARA;
  // Face 0 needs no ownership and has to skip the mask test, since skinBit takes numbers from 1.
  if (cut > 0 && (row.integer(0) & skinBit(cut)) == 0) return server_pb::ERROR_NOTGETORUSESHINEPROP;
  db_.prepare("UPDATE cards SET bind = ? WHERE uid = ? AND card = ?").bindAll(cut, uid, card).run();
  return server_pb::ERROR_SUCCESS;
}

int Players::itemCount(Uid uid, int type, int sort) {
  auto row = db_.prepare("SELECT cnt FROM items WHERE uid = ? AND type = ? AND sort = ?");
  row.bindAll(uid, type, sort);
  return row.step() ? static_cast<int>(row.integer(0)) : 0;
}

bool Players::takeItem(Uid uid, int type, int sort, int count) {
  // A count of 0 or less is refused, because subtracting a negative one would add items.
  if (count <= 0 || itemCount(uid, type, sort) < count) return false;
  db_.prepare(
         "UPDATE items SET cnt = cnt - ? WHERE uid = ? AND type = ? AND "
         "sort = ?")
      .bindAll(count, uid, type, sort)
      .run();
  // Clears every emptied row of this player, whatever its type. itemCount gives 0 for a missing
  // row, so its callers see no difference.
  db_.prepare("DELETE FROM items WHERE uid = ? AND cnt <= 0").bindAll(uid).run();
  return true;
}

void Players::addItem(Uid uid, int type, int sort, int count) {
  db_.prepare(
         "INSERT INTO items (uid, type, sort, cnt) VALUES (?, ?, ?, ?) "
         "ON CONFLICT (uid, type, sort) DO UPDATE SET cnt = cnt + ?")
      .bindAll(uid, type, sort, count, count)
      .run();
}

std::optional<std::pair<int, int>> Players::firstItemOf(Uid uid, int type) {
  auto row = db_.prepare(
      "SELECT sort, cnt FROM items WHERE uid = ? AND type = "
      "? AND cnt > 0 ORDER BY sort LIMIT 1");
  row.bindAll(uid, type);
  if (!row.step()) return std::nullopt;
  return std::pair{static_cast<int>(row.integer(0)), static_cast<int>(row.integer(1))};
}

std::int64_t Players::registered(Uid uid) {
  auto row = db_.prepare("SELECT reg_time FROM players WHERE uid = ?");
  row.bindAll(uid);
  return row.step() ? row.integer(0) : 0;
}

std::array<int, 2> Players::tutorials(Uid uid) {
  auto row = db_.prepare("SELECT tutorial1, tutorial2 FROM players WHERE uid = ?");
  row.bindAll(uid);
  if (!row.step()) return {0, 0};
  return {static_cast<int>(row.integer(0)), static_cast<int>(row.integer(1))};
}

bool Players::finishTutorial(Uid uid, int step) {
  if (step == 1)
    db_.prepare("UPDATE players SET tutorial1 = 1 WHERE uid = ?").bindAll(uid).run();
  else if (step == 2)
    db_.prepare("UPDATE players SET tutorial2 = 1 WHERE uid = ?").bindAll(uid).run();
  else
    return false;
  return true;
}

LevelChange Players::addExp(Uid uid, int amount) {
  auto row = db_.prepare("SELECT level, exp FROM players WHERE uid = ?");
  row.bindAll(uid);
  if (!row.step()) return {};
  int level = static_cast<int>(row.integer(0));
  // A negative amount counts as 0, so this cannot be used to take experience away.
  int exp = static_cast<int>(row.integer(1)) + std::max(amount, 0);
  LevelChange change;
  // Each level costs level * kExpPerLevel and the rest carries over. Level 1 with 50 experience
  // gains 300: of the 350, 100 pay for level 2 and 200 for level 3, which leaves 50 with nextExp
  // at 300.
  while (exp >= level * kExpPerLevel) {
    exp -= level * kExpPerLevel;
    ++level;
    change.upgraded = true;
  }
  db_.prepare("UPDATE players SET level = ?, exp = ? WHERE uid = ?").bindAll(level, exp, uid).run();
  change.level = level;
  change.nextExp = level * kExpPerLevel;
  return change;
}

std::vector<Grant> Players::give(Uid uid, const std::vector<Grant>& grants) {
  std::vector<Grant> given;
  for (const auto& grant : grants) {
    // Here and inside the switch, continue goes to the next grant and skips the push_back at the
    // end, so the result lists just the grants that were handed out.
    if (grant.amount <= 0) continue;
    switch (grant.type) {
      case kGrantCard:
        if (!catalogue_.contains(grant.sort)) continue;
        addCards(uid, grant.sort, grant.amount);
        break;
      case kGrantGold:
        changeBalances(uid, 0, grant.amount);
        break;
      case kGrantDiamonds:
        changeBalances(uid, grant.amount, 0);
        break;
      // These are kept as items under their type and sort. A further item type needs its case
      // here, or the default drops it.
      case kGrantAvatarBox:
      case kGrantCardBag:
      case kGrantCardBox:
      case kGrantRenameCard:
      case kGrantThemeCardBag:
        addItem(uid, grant.type, grant.sort, grant.amount);
        break;
      default:
        continue;
    }
    given.push_back(grant);
  }
  return given;
}

}  // namespace cardduel::server
