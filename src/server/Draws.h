// The four draw pools on the server: their prices, the gold draw's free draws and cooldown, the
// theme's end, what a draw yields and the history of every draw. Calls run inside the caller's
// transaction.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "server/Accounts.h"
#include "server/Catalogue.h"
#include "server/Grants.h"

namespace cardduel::server {

class Database;
class Players;

// The pools by the numbers the client knows them by.
enum class Pool : int { gold = 1, permanent = 2, themePack = 3, themeBox = 4 };
inline constexpr std::array<Pool, 4> kPools{Pool::gold, Pool::permanent, Pool::themePack, Pool::themeBox};

inline constexpr int kGoldDrawPrice = 500;        // gold
inline constexpr int kPermanentPackPrice = 100;   // diamonds
inline constexpr int kThemePackPrice = 150;       // diamonds
inline constexpr int kThemeBoxPrice = 1500;       // diamonds
inline constexpr int kFreeGoldDrawsPerDay = 5;
inline constexpr int kFreeDrawCooldown = 600;     // seconds between free gold draws
inline constexpr int kCardsPerPack = 5;
inline constexpr int kCardsPerGoldDraw = 1;
inline constexpr int kPacksInThemeBox = 80;
inline constexpr int kThemeBoxChoices = 3;
inline constexpr std::int64_t kThemeSeconds = 14 * 24 * 3600;  // a theme runs two weeks
inline constexpr int kRecordsPerPage = 10;
// How the client asks for a pack: opened now, or kept in the bag.
inline constexpr int kWayToBag = 1;
inline constexpr int kWayOpen = 2;

struct GoldDrawState {
  int freeLeft = 0;
  int cooldown = 0;  // seconds until the next free draw
};

// A finished draw: the result code, and on success what it gave.
struct DrawOutcome {
  int result = 0;
  std::vector<Grant> yield;
};

struct DrawRecord {
  int id = 0;
  Pool pool = Pool::gold;
  std::int64_t ts = 0;
  std::vector<Grant> yield;
};

class Draws {
 public:
  Draws(Database& db, const Catalogue& catalogue, Players& players, std::mt19937& random)
      : db_(db), catalogue_(catalogue), players_(players), random_(random) {}

  GoldDrawState goldState(Uid uid, std::int64_t now);
  // Seconds left of the running theme.
  static int themeLeft(std::int64_t now);
  static int price(Pool pool);

  DrawOutcome goldDraw(Uid uid, std::int64_t now);
  // A pack of the permanent or the theme pool, opened at once or put into the bag.
  DrawOutcome pack(Uid uid, Pool pool, int way, std::int64_t now);
  DrawOutcome boxToBag(Uid uid, std::int64_t now);
  // The K cards the running theme box offers, the same for everyone during one theme.
  std::vector<int> boxChoices(std::int64_t now) const;
  // Opens a theme box for the chosen K card: the card and the box's theme packs. The box is paid
  // for in diamonds, or taken from the bag.
  DrawOutcome openBox(Uid uid, int card, bool fromBag, std::int64_t now);
  // Opens a pack kept in the bag: the item goes, its cards come.
  DrawOutcome openKeptPack(Uid uid, int itemType, int sort, std::int64_t now);
  bool holdsBox(Uid uid);

  // One page (from 1) of a pool's history, newest first, and the number of pages.
  std::pair<std::vector<DrawRecord>, int> history(Uid uid, Pool pool, int page);

 private:
  std::vector<Grant> drawCards(int count);
  DrawOutcome finish(Uid uid, Pool pool, std::vector<Grant> yield, std::int64_t now);

  Database& db_;
  const Catalogue& catalogue_;
  Players& players_;
  std::mt19937& random_;
};

}  // namespace cardduel::server
