// The duel's shared constants: the two sides of the board, the turn-time cap, the screen shake,
// the animation speeds and the six emoticons. Both the online duel and the tutorials use them.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string_view>

#include "app/data/DuelPhases.h"

namespace cardduel {

// The board's two sides. The referee names players 0 and 1 (0 moves first); the board names them
// by who sits where, and the field model maps one onto the other.
enum class Actor : std::uint8_t { host, client };
inline constexpr Actor PLAYER = Actor::host;  // the local player
inline constexpr Actor ENEMY = Actor::client;  // the rival

constexpr Actor otherActor(Actor a) { return a == PLAYER ? ENEMY : PLAYER; }
constexpr std::string_view actorKey(Actor a) { return a == PLAYER ? "host" : "client"; }

// Cap of a turn's total time when the referee adds time, in milliseconds.
inline constexpr int RoundTimeMax = 120000;

// Seconds per step of the screen shake, and the multiplier of its offsets.
inline constexpr float ShakyTime = 0.02f;
inline constexpr float ShakyBei = 1.2f;

// Multipliers of board animation durations; a duel always plays at the third entry.
inline constexpr std::array<float, 4> Speeds{2.4f, 1.5f, 1.0f, 0.6f};
inline constexpr int kDuelSpeedIndex = 3;  // 1-based, as the table is addressed
inline constexpr float duelSpeed() { return Speeds[kDuelSpeedIndex - 1]; }

struct Emoticon {
  std::string_view name;
  std::string_view voice;  // in the "Emoticons/" folder of the sounds
  std::string_view word;   // the speech bubble
};

// Addressed by 1-based id, which is also the id the duel messages carry.
inline constexpr std::array<Emoticon, 6> Emoticons{{
    {"得瑟", "dese.ogg", "一杆长枪犹在，随后枪出如龙。"},
    {"催促", "cuicu.ogg", "兄弟，打牌快点儿啊，求求你了。"},
    {"炫耀", "xuanyao.ogg", "没牌啦？没牌啦？那来吧宝贝儿。"},
    {"撩闲", "liaoxian.ogg", "你是GG还是MM啊？"},
    {"嘲讽", "chaofeng.ogg", "哎我铁子，我真的会谢啊。"},
    {"必杀", "bisha.ogg", "亲爱的小朋友，我要放大了。"},
}};

constexpr const Emoticon* emoticonById(int id) {
  return id >= 1 && id <= static_cast<int>(Emoticons.size()) ? &Emoticons[static_cast<std::size_t>(id - 1)]
                                                             : nullptr;
}

// Which emoticons the local player has used in this duel; a new duel starts with none.
class EmoticonUse {
 public:
  bool isPlay(int id) const { return valid(id) && used_.test(static_cast<std::size_t>(id - 1)); }
  void markPlayed(int id) {
    if (valid(id)) used_.set(static_cast<std::size_t>(id - 1));
  }

 private:
  static constexpr bool valid(int id) { return emoticonById(id) != nullptr; }
  std::bitset<Emoticons.size()> used_;
};

}  // namespace cardduel
