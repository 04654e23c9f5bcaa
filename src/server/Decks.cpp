/*
 * Checks deck edits, purchases and sales against the database and the catalogue, then writes them.
 * A refusal is a returned result code, and Database::transaction commits on an ordinary return, so
 * each operation finishes its checks before its first write. Card lists are first summed per card
 * into Copies, which the limits, the ownership checks and the writes then use. Purchases go
 * through pay, which takes a bag item or diamonds, before the decks table changes.
 */
#include "server/Decks.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fmt/format.h>
#include <map>
#include <vector>

#include "lobby/enums.pb.h"
#include "lobby/records.pb.h"
#include "server/Database.h"
#include "server/Players.h"

namespace cardduel::server {

namespace {

constexpr std::size_t kMostNameCharacters = 8;
constexpr std::string_view kSlotNamePrefix = "卡组";

// Bytes from 0x80 up pass, which lets the parts of multi-byte UTF-8 characters through. The
// unsigned cast is needed because the cctype functions are undefined for negative values.
bool asciiForbidden(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x80 && (std::iscntrl(byte) || std::isspace(byte) || std::ispunct(byte));
}

// Copies summed over a request's entries: each entry may carry any int, so they add up in 64 bits.
using Copies = std::map<int, std::int64_t>;

// The copies of each card in one part, summed over repeated entries; nothing when an entry is
// not a card of the catalogue, counts less than one (no deck holds none or fewer of a card), or
// sits in the wrong part.
std::optional<Copies> partCounts(const Catalogue& catalogue, const WireCards& part, bool extra) {
  Copies counts;
  for (const auto& card : part) {
    if (!catalogue.contains(card.id()) || card.cnt() < 1 || catalogue.inExtraDeck(card.id()) != extra)
      return std::nullopt;
    // Two entries of one card with 2 copies each become 4 here, so the limit of three copies holds
    // however the request splits them.
    counts[card.id()] += card.cnt();
  }
  return counts;
}

std::int64_t total(const Copies& counts) {
  std::int64_t sum = 0;
  for (const auto& [card, copies] : counts) sum += copies;
  return sum;
}

}  // namespace

bool validDeckName(std::string_view name) {
  return !name.empty() && characterCount(name) <= kMostNameCharacters && std::ranges::none_of(name, asciiForbidden);
}

bool Decks::owns(Uid uid, int slot) {
  auto row = db_.prepare("SELECT 1 FROM decks WHERE uid = ? AND slot = ?");
  row.bindAll(uid, slot);
  return row.step();
}

int Decks::slotCount(Uid uid) {
  auto row = db_.prepare("SELECT COUNT(*) FROM decks WHERE uid = ?");
  row.bindAll(uid);
  return row.step() ? static_cast<int>(row.integer(0)) : 0;
}

// Gives 0 for a slot that does not exist; save and expand call owns first, so they can tell that
// case apart.
int Decks::capacity(Uid uid, int slot) {
  auto row = db_.prepare("SELECT capacity FROM decks WHERE uid = ? AND slot = ?");
  row.bindAll(uid, slot);
  return row.step() ? static_cast<int>(row.integer(0)) : 0;
}

// Subtracted from the owned copies in save: with 3 owned and 2 in another slot, this slot may hold
// 1. The slot being saved is left out because its old rows are about to be replaced.
int Decks::placedElsewhere(Uid uid, int slot, int card) {
  auto row = db_.prepare("SELECT COALESCE(SUM(cnt), 0) FROM deck_cards WHERE uid = ? AND card = ? AND slot <> ?");
  row.bindAll(uid, card, slot);
  return row.step() ? static_cast<int>(row.integer(0)) : 0;
}

int Decks::save(Uid uid, int slot, std::string_view name, const WireCards& cards, const WireCards& fcards) {
  if (!owns(uid, slot)) return server_pb::ERROR_ERRORPARA;
  const auto main = partCounts(catalogue_, cards, false);
  const auto extra = partCounts(catalogue_, fcards, true);
  if (!main || !extra) return server_pb::ERROR_ERRORPARA;
  // The main part is held to the slot's own bought capacity, the extra part to the same fixed
  // limit in every slot.
  if (total(*main) > capacity(uid, slot) || total(*extra) > kExtraPartLimit) return server_pb::ERROR_DECKTOTALMAX;
  for (const auto* part : {&*main, &*extra})
    for (const auto& [card, copies] : *part) {
      if (copies > kCopiesOfACard) return server_pb::ERROR_MAXINDECK;
      // The slot may take back its own copies and whatever the collection holds, no more.
      if (copies > players_.ownedCopies(uid, card) - placedElsewhere(uid, slot, card))
        return server_pb::ERROR_LITTLECARD;
    }
  // The first write comes after the last refusal. Clearing the slot removes cards that the new
  // list no longer names, and two empty lists leave an empty deck.
  db_.prepare("DELETE FROM deck_cards WHERE uid = ? AND slot = ?").bindAll(uid, slot).run();
  auto insert = [&](const Copies& part, bool inExtra) {
    for (const auto& [card, copies] : part)
      db_.prepare("INSERT INTO deck_cards (uid, slot, card, extra, cnt) VALUES (?, ?, ?, ?, ?)")
          .bindAll(uid, slot, card, inExtra ? 1 : 0, copies)
          .run();
  };
  insert(*main, false);
  insert(*extra, true);
  if (validDeckName(name))
    db_.prepare("UPDATE decks SET name = ? WHERE uid = ? AND slot = ?").bindAll(name, uid, slot).run();
  return server_pb::ERROR_SUCCESS;
}

int Decks::choose(Uid uid, int slot) {
  if (!owns(uid, slot)) return server_pb::ERROR_ERRORPARA;
  db_.prepare("UPDATE players SET deck_index = ? WHERE uid = ?").bindAll(slot, uid).run();
  return server_pb::ERROR_SUCCESS;
}

// The item is tried first and one of it covers the whole price, whatever the diamonds would have
// been. Nothing is returned when neither way of paying works, which the callers report as
// ERROR_LITTLEZS.
std::optional<PaidWith> Decks::pay(Uid uid, int itemType, int diamonds) {
  if (auto item = players_.firstItemOf(uid, itemType)) {
    players_.takeItem(uid, itemType, item->first, 1);
    return PaidWith::item;
  }
  if (players_.changeBalances(uid, -diamonds, 0)) return PaidWith::diamonds;
  return std::nullopt;
}

Purchase Decks::buySlot(Uid uid) {
  const int slots = slotCount(uid);
  if (slots >= kMostDeckSlots) return {.result = server_pb::ERROR_DECKTOTALMAX};
  // Payment comes after the slot limit is checked, so a player with nine slots is refused without
  // losing an item or diamonds.
  const auto paid = pay(uid, kDeckSlotItem, kNewDeckPrice);
  if (!paid) return {.result = server_pb::ERROR_LITTLEZS};
  // The new number is the count plus one, which relies on slots being numbered from 1 without
  // gaps: with 3 slots the new one is 4, named with the prefix and 4.
  const Purchase purchase{.result = server_pb::ERROR_SUCCESS, .value = slots + 1, .paidWith = *paid};
  db_.prepare("INSERT INTO decks (uid, slot, name, capacity) VALUES (?, ?, ?, ?)")
      .bindAll(uid, purchase.value, fmt::format("{}{}", kSlotNamePrefix, purchase.value), kFirstCapacity)
      .run();
  // This has to follow the insert, since choose changes nothing for a slot that has no row yet.
  choose(uid, purchase.value);
  return purchase;
}

Purchase Decks::expand(Uid uid, int slot) {
  if (!owns(uid, slot)) return {.result = server_pb::ERROR_ERRORPARA};
  const int now = capacity(uid, slot);
  if (now >= kLastCapacity) return {.result = server_pb::ERROR_DECKTOTALMAX};
  const auto paid = pay(uid, kCapacityPageItem, kExpansionPrice);
  if (!paid) return {.result = server_pb::ERROR_LITTLEZS};
  // One purchase adds one copy, so a slot goes from 40 to 41 and reaches the limit of 50 after
  // ten.
  const Purchase purchase{.result = server_pb::ERROR_SUCCESS, .value = now + 1, .paidWith = *paid};
  db_.prepare("UPDATE decks SET capacity = ? WHERE uid = ? AND slot = ?").bindAll(purchase.value, uid, slot).run();
  return purchase;
}

int Decks::rename(Uid uid, int slot, std::string_view name) {
  if (!owns(uid, slot) || !validDeckName(name)) return server_pb::ERROR_ERRORPARA;
  db_.prepare("UPDATE decks SET name = ? WHERE uid = ? AND slot = ?").bindAll(name, uid, slot).run();
  return server_pb::ERROR_SUCCESS;
}

int Decks::sell(Uid uid, const WireCards& cards) {
  Copies selling;
  for (const auto& card : cards) {
    if (!catalogue_.contains(card.id()) || card.cnt() < 1) return server_pb::ERROR_ERRORPARA;
    selling[card.id()] += card.cnt();
  }
  if (selling.empty()) return server_pb::ERROR_ERRORPARA;
  // The first loop only checks and adds up the gold, the second removes the copies, so one card
  // short of free copies leaves the others unsold. Selling 2 copies of one card and 1 of another
  // brings 3 * 20 = 60 gold.
  int gold = 0;
  for (const auto& [card, copies] : selling) {
    if (players_.freeCopies(uid, card) < copies) return server_pb::ERROR_LASTCARD;
    gold += copies * kSaleGoldPerCopy;
  }
  // Each sum is now within the free copies, an int.
  for (const auto& [card, copies] : selling) players_.addCards(uid, card, -static_cast<int>(copies));
  // A sold-out card keeps its row while it holds skins, so they come back with the next copy.
  db_.prepare("DELETE FROM cards WHERE uid = ? AND cnt <= 0 AND skins = 0").bindAll(uid).run();
  players_.changeBalances(uid, 0, gold);
  return server_pb::ERROR_SUCCESS;
}

void returnCopiesBeyondCollections(Database& db) {
  // The join repeats the owned count on every deck row of a card, so MAX takes it once where SUM
  // would multiply it. A card without a collection row counts as 0 owned. With 5 copies in decks
  // and 3 owned, the excess is 2.
  auto over = db.prepare(
      "SELECT d.uid, d.card, SUM(d.cnt) - COALESCE(MAX(c.cnt), 0) FROM deck_cards d LEFT JOIN cards c "
      "ON c.uid = d.uid AND c.card = d.card GROUP BY d.uid, d.card HAVING SUM(d.cnt) > COALESCE(MAX(c.cnt), 0)");
  struct Excess {
    std::int64_t uid;
    int card;
    int copies;
  };
  // The excesses are read out in full before the updates below change the table that the query is
  // reading.
  std::vector<Excess> excesses;
  while (over.step())
    excesses.push_back({over.integer(0), static_cast<int>(over.integer(1)), static_cast<int>(over.integer(2))});
  for (auto [uid, card, copies] : excesses) {
    // The current deck is trimmed last, the other slots from the last one down.
    auto rows = db.prepare(
        "SELECT d.slot, d.extra, d.cnt FROM deck_cards d JOIN players p ON p.uid = d.uid WHERE d.uid = ? AND "
        "d.card = ? ORDER BY d.slot = p.deck_index, d.slot DESC");
    rows.bindAll(uid, card);
    struct Line {
      int slot, extra, cnt;
    };
    std::vector<Line> lines;
    while (rows.step())
      lines.push_back({static_cast<int>(rows.integer(0)), static_cast<int>(rows.integer(1)),
                       static_cast<int>(rows.integer(2))});
    for (const auto& line : lines) {
      if (copies <= 0) break;
      // With an excess of 2, a slot holding 1 copy gives it up and falls to 0, then the next slot
      // in order gives the other.
      const int taken = std::min(copies, line.cnt);
      db.prepare("UPDATE deck_cards SET cnt = cnt - ? WHERE uid = ? AND slot = ? AND card = ? AND extra = ?")
          .bindAll(taken, uid, line.slot, card, line.extra)
          .run();
      copies -= taken;
    }
  }
  // Lines trimmed to 0 are kept until here and removed together.
  db.prepare("DELETE FROM deck_cards WHERE cnt <= 0").run();
}

}  // namespace cardduel::server
