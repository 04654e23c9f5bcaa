// The legions' state: membership, posts, news, applications and contribution. Every call runs inside
// the caller's transaction.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/Accounts.h"

namespace cardduel::server {

class Database;

// Posts as the wire numbers them.
inline constexpr int kPostLeader = 1;
inline constexpr int kPostDeputy = 2;
inline constexpr int kPostTop = 3;
inline constexpr int kPostNormal = 4;

inline constexpr int kLegionMembersMax = 30;
inline constexpr int kLegionDeputiesMax = 2;

struct Membership {
  int legion = 0;
  int post = 0;
};

struct LegionRecord {
  int id = 0;
  std::string name;
  int avatar = 1;
  int level = 1;
  int exp = 0;
  int contribute = 0;
  int record = 0;
  std::string announcement;
  int state = 1;
};

// One line of a legion's news; the nicknames and posts are those at the time of the event.
struct LegionNews {
  int type = 0;
  Uid from = 0;
  Uid to = 0;
  int price = 0;
  std::string name;
  std::string oldName;
};

class Legions {
 public:
  explicit Legions(Database& db) : db_(db) {}

  std::optional<Membership> membership(Uid uid);
  std::optional<LegionRecord> find(int legion);
  std::optional<int> findByName(std::string_view name);
  std::vector<Uid> members(int legion);
  int memberCount(int legion);
  int postCount(int legion, int post);

  int create(std::string_view name, int avatar, Uid leader, std::int64_t now);
  void addMember(int legion, Uid uid, int post, std::int64_t now);
  void removeMember(Uid uid);
  void setPost(Uid uid, int post);
  // Removes the legion with its members, applications and news.
  void dissolve(int legion);

  void addNews(int legion, const LegionNews& news, std::int64_t now);

  bool hasApplied(int legion, Uid uid);
  void apply(int legion, Uid uid, std::int64_t now);
  void dropApplication(int legion, Uid uid);
  // Applications of a player to every legion go once the player joins one.
  void dropApplicationsOf(Uid uid);
  std::vector<Uid> applicants(int legion);

 private:
  Database& db_;
};

}  // namespace cardduel::server
