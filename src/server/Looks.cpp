/*
 * Holds the fixed table of looks and reads or changes what a player wears. The frame is kept in
 * the player's own row, backs and mats in worn_looks, so reading merges both places over the
 * defaults of WornLooks. Wearing goes through the table first, then the bag, and then writes to
 * the place that belongs to the type.
 */
#include "server/Looks.h"

#include <algorithm>
#include <array>

#include "lobby/enums.pb.h"
#include "server/Database.h"
#include "server/Players.h"

namespace cardduel::server {

namespace {

// Frames 1 to 3, backs 1 to 4 and mats 1 to 4 have their pictures in the client.
constexpr std::array kLooks{
    LookKind{kAvatarFrameType, 1, "星辉头像框", "银白星辉环绕的头像框，可在背包中佩戴。"},
    LookKind{kAvatarFrameType, 2, "烈焰头像框", "金焰镶边的头像框，可在背包中佩戴。"},
    LookKind{kAvatarFrameType, 3, "霜月头像框", "翠色霜月的头像框，可在背包中佩戴。"},
    LookKind{kCardBackType, 1, "夜空卡背", "对局中你的卡牌背面：紫夜莲纹。"},
    LookKind{kCardBackType, 2, "金纹卡背", "对局中你的卡牌背面：蓝底金日。"},
    LookKind{kCardBackType, 3, "赤龙卡背", "对局中你的卡牌背面：赤底龙首。"},
    LookKind{kCardBackType, 4, "青叶卡背", "对局中你的卡牌背面：青底橡叶。"},
    LookKind{kDuelMatType, 1, "星图卡垫", "对局场地的底图：星夜双剑。"},
    LookKind{kDuelMatType, 2, "熔岩卡垫", "对局场地的底图：熔岩龙首。"},
    LookKind{kDuelMatType, 3, "深海卡垫", "对局场地的底图：深海三叉戟。"},
    LookKind{kDuelMatType, 4, "林野卡垫", "对局场地的底图：林野橡树。"},
};

}  // namespace

std::span<const LookKind> lookKinds() { return kLooks; }

const LookKind* findLook(int type, int sort) {
  const auto it = std::ranges::find_if(kLooks, [&](const LookKind& look) { return look.type == type && look.sort == sort; });
  // The pointer leads into a constant table that lives as long as the program, so callers may keep
  // it.
  return it == kLooks.end() ? nullptr : &*it;
}

bool isLookType(int type) { return type == kAvatarFrameType || type == kCardBackType || type == kDuelMatType; }

int WornLooks::of(int type) const {
  switch (type) {
    case kAvatarFrameType: return avatarFrame;
    case kCardBackType: return cardBack;
    case kDuelMatType: return duelMat;
    default: return 0;
  }
}

WornLooks Looks::worn(Uid uid) {
  WornLooks looks;
  auto frame = db_.prepare("SELECT avatar_box FROM players WHERE uid = ?");
  frame.bindAll(uid);
  // Without a row the default stays, here and for the back and mat below; a new player needs no
  // rows in worn_looks.
  if (frame.step()) looks.avatarFrame = static_cast<int>(frame.integer(0));
  auto rows = db_.prepare("SELECT type, sort FROM worn_looks WHERE uid = ?");
  rows.bindAll(uid);
  while (rows.step()) {
    const int sort = static_cast<int>(rows.integer(1));
    if (rows.integer(0) == kCardBackType) looks.cardBack = sort;
    if (rows.integer(0) == kDuelMatType) looks.duelMat = sort;
  }
  return looks;
}

int Looks::wear(Uid uid, int type, int sort) {
  if (!findLook(type, sort)) return server_pb::ERROR_ERRORPARA;
  // The type has to be tested too: frame 1 shares its number with the ordinary back and mat but
  // must be owned like any other frame.
  const bool ordinary = type != kAvatarFrameType && sort == kOrdinaryLook;
  if (!ordinary && players_.itemCount(uid, type, sort) <= 0) return server_pb::ERROR_STATEERROR;
  if (type == kAvatarFrameType) {
    db_.prepare("UPDATE players SET avatar_box = ? WHERE uid = ?").bindAll(sort, uid).run();
  } else {
    // The upsert relies on the key (uid, type) of worn_looks: a second back replaces the first and
    // leaves the mat alone.
    db_.prepare("INSERT INTO worn_looks (uid, type, sort) VALUES (?, ?, ?) ON CONFLICT (uid, type) DO UPDATE SET sort = excluded.sort")
        .bindAll(uid, type, sort)
        .run();
  }
  return server_pb::ERROR_SUCCESS;
}

void Looks::giveOrdinary(Uid uid) {
  // Asking the bag first makes repeated calls harmless, as a player never gets a second copy from
  // here.
  for (const int type : {kCardBackType, kDuelMatType})
    if (players_.itemCount(uid, type, kOrdinaryLook) <= 0) players_.addItem(uid, type, kOrdinaryLook, 1);
}

}  // namespace cardduel::server
