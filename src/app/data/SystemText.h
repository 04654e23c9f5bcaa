// The "!system" codes that duels send as description codes: every one has a text in desc.json.
#pragma once

#include <array>

namespace cardduel::systext {

// The two faces of a coin, the only options the client draws.
inline constexpr int kCoinHeads = 60;
inline constexpr int kCoinTails = 61;

// Phase names, from the draw phase to the end phase.
inline constexpr int kDrawPhase = 20;
inline constexpr int kStandbyPhase = 21;
inline constexpr int kMainPhase1 = 22;
inline constexpr int kBattlePhase = 23;
inline constexpr int kMainPhase2 = 24;
inline constexpr int kEndPhase = 25;

// A yes-or-no question: whether to use an optional effect.
inline constexpr int kAskActivate = 30;

// What a card selection asks for.
inline constexpr int kSelectRelease = 500;
inline constexpr int kSelectDiscard = 501;
inline constexpr int kSelectDestroy = 502;
inline constexpr int kSelectSpecialSummon = 509;
inline constexpr int kSelectFusionMaterial = 511;
inline constexpr int kSelectFusionMonster = 512;
inline constexpr int kSelectRitualRelease = 513;
inline constexpr int kSelectEquipTarget = 518;
inline constexpr int kSelectAttackTarget = 549;
inline constexpr int kSelectEffectTarget = 550;
inline constexpr int kSelectPosition = 561;

// The chain event whose question names the card that opened the chain.
inline constexpr int kChainCardActivated = 1609;

// Names of places, attributes and races: the first code plus the bit's index.
inline constexpr int kFirstPlaceName = 1000;
inline constexpr int kFirstAttributeName = 1010;
inline constexpr int kFirstRaceName = 1020;

inline constexpr std::array kDuelCodes{
    kCoinHeads,           kCoinTails,
    kDrawPhase,           kStandbyPhase,
    kMainPhase1,          kBattlePhase,
    kMainPhase2,          kEndPhase,
    kAskActivate,         kSelectRelease,
    kSelectDiscard,       kSelectDestroy,
    kSelectSpecialSummon, kSelectFusionMaterial,
    kSelectFusionMonster, kSelectRitualRelease,
    kSelectEquipTarget,   kSelectAttackTarget,
    kSelectEffectTarget,  kSelectPosition,
    kChainCardActivated,
};

}  // namespace cardduel::systext
