/*
 * Shows how a duel ended and, for a season rank duel, plays the change of rank star by star. The
 * constructor fills the window from the battle-over message and the player's data; showModeBlocks
 * then compares the message with the stored user profile and updates that profile. planRankSteps
 * cuts the rank change into steps, animateRank spreads them over time, and playStep and slideRank
 * move the badge while now_duan and now_star follow what is shown. Leaving and friend requests go
 * out through the callbacks.
 */
#include "app/layer/duel/ResultLayer.h"

#include <fmt/format.h>

#include "app/domain/User.h"
#include "app/utils/Globals.h"
#include "app/utils/Popups.h"
#include "app/utils/Titles.h"
#include "engine/anim/SkeletonNode.h"
#include "app/utils/Sound.h"
#include "engine/action/Action.h"
#include "engine/input/Touch.h"
#include "lobby/session.pb.h"

namespace cardduel {

namespace {

constexpr int kLeisure = 1;
constexpr int kSeasonRank = 2;
constexpr int kLegionRace = 3;
constexpr int kWin = 1;
constexpr int kLoss = 0;
constexpr int kRankUp = 1;
constexpr int kRankDown = 2;
// Accounts from here on are the house's own players: a request would go nowhere.
constexpr std::uint32_t kFirstHouseUid = 100000000;
constexpr std::string_view kFriendRequestSent = "发送好友申请成功";
constexpr float kIntroSeconds = 1.33f;
// Shorter than kStepSeconds, so neighbouring steps overlap: a step starts 0.3 s after the one
// before it, while that one still has 0.7 s to run.
constexpr float kStepGap = 0.3f;
constexpr float kStepSeconds = 1.0f;
constexpr float kTierSlide = 84.0f;
constexpr float kNumberSlide = 75.0f;

const char* outcomeAnimation(int result) {
  return result == kWin ? "DHDC/jiesuan_win" : result == kLoss ? "DHDC/jiesuan_lose" : "DHDC/jiesuan_pin";
}

}  // namespace

// These strings are the ones MatchingLayer::applyMode compares with, so a name changed here must
// change there too.
std::optional<std::string> ResultLayer::modeName(int battleId) {
  switch (battleId) {
    case kLeisure: return "LeisureMatchLayer";
    case kSeasonRank: return "RankMatchingLayer";
    case kLegionRace: return "TeamMatchingLayer";
    default: return std::nullopt;
  }
}

ResultLayer::ResultLayer(const server_pb::PushBattleOver& over, std::uint32_t friendID, Player me, Callbacks callbacks)
    : Window("BattleScene/resultLayer.csb", Options{true, 220}), friendID_(friendID), callbacks_(std::move(callbacks)) {
  const int result = over.result();
  VQPlayBGM(result == kWin ? "fightwin.ogg" : "fightfail.ogg", false);
  playOutcome(result);
  find<eng::Text>("text_name")->setString(me.nickName);
  find<eng::Text>("text_team")->setString(me.legionName.empty() ? "暂无军团" : me.legionName);
  SetHeadImages(find<eng::ImageView>("img_head"), find<eng::ImageView>("img_head_kuang"), me.avatarId, me.avatarBoxId);
  find<eng::Text>("text_exp_num")->setString(fmt::format("+{}", over.exp()));
  find("img_levelUp")->setVisible(over.upgrade());
  showModeBlocks(over);

  onTap("btn_haoyou", [this] {
    // A uid of 99999999 still goes to the callback; from 100000000 on only the popup appears.
    // Without a callback the tap does nothing.
    if (friendID_ >= kFirstHouseUid) {
      showPopup(std::string(kFriendRequestSent));
    } else if (callbacks_.onFriendRequest) {
      callbacks_.onFriendRequest(friendID_);
    }
  });
  onTap("btn_save", [] {});
  const auto mode = modeName(over.battleid());
  // The scene change is deferred: a second tap before it must not ask and leave again.
  onTouchOutside([this, mode] {
    if (left_) return;
    left_ = true;
    if (callbacks_.onLeave) callbacks_.onLeave(mode);
  });
}

void ResultLayer::playOutcome(int result) {
  const std::string file = outcomeAnimation(result);
  auto animation = eng::anim::SkeletonNode::create(file + ".json", file + ".atlas");
  animation->setAnimation("animation", false);
  find("node_act")->addChild(animation);
  // The intro plays once, then the looping animation takes over. The weak pointer keeps the timer
  // from holding the animation alive after the window has let it go.
  animation->scheduleOnce([weak = std::weak_ptr(animation)] {
    if (auto shown = weak.lock()) shown->setAnimation("xunhuan", true);
  }, kIntroSeconds);
}

void ResultLayer::showModeBlocks(const server_pb::PushBattleOver& over) {
  const int mode = over.battleid();
  // Each block is hidden for the modes it does not belong to, so a duel of an unknown mode shows
  // both.
  find("img_zhanji")->setVisible(mode != kLeisure && mode != kSeasonRank);
  find("node_duanwei")->setVisible(mode != kLeisure && mode != kLegionRace);
  User& profile = user();
  // The message carries the new total, so the gain is the difference from the stored one: 1250
  // after 1200 shows "+50". The profile must be overwritten only after this line.
  find<eng::Text>("text_zhanji_num")->setString(fmt::format("+{}", static_cast<long long>(over.recordcurr()) - profile.recordCurr));
  profile.recordCurr = over.recordcurr();
  const bool won = over.result() == kWin;
  find("img_duanUp")->setVisible(won);
  find("img_duanDown")->setVisible(!won);
  find("img_text_duanUp")->setVisible(over.srdanuptype() == kRankUp);
  find("img_text_duanDown")->setVisible(over.srdanuptype() == kRankDown);
  // Past this point is season rank only; in the other modes badge_ and spareNumber_ stay null, so
  // the step methods must not run for them.
  if (mode != kSeasonRank) return;
  badge_ = findRankBadge(*this, find("node_duanwei"), "img_duanwei");
  spareNumber_ = find<eng::Text>("text_duanwei_num_clon");
  spareNumber_->setVisible(false);
  // The resting places are read before any slide, because slideRank works out its start positions
  // from them.
  tierHome_ = badge_.tier->getPosition();
  numberHome_ = badge_.number->getPosition();
  // The animation starts from the rank the profile held before this duel, so it must be read
  // before the profile takes the new rank below.
  now_duan = profile.dan;
  now_star = profile.star;
  drawRankBadge(badge_, now_duan, now_star);
  animateRank(over.srdan(), over.srstar());
  profile.dan = over.srdan();
  profile.star = over.srstar();
}

void ResultLayer::animateRank(int toDan, int toStar) {
  const auto steps = planRankSteps(now_duan, now_star, toDan, toStar);
  for (std::size_t k = 0; k < steps.size(); ++k) {
    // Copied, because the scheduled call runs after the local plan is gone.
    const RankStepPlan step = steps[k];
    if (k == 0) {
      playStep(step);
      continue;
    }
    // Step 0 plays at once, step 1 after 0.3 s and step 2 after 0.6 s.
    scheduleOnce([this, step] { playStep(step); }, kStepGap * static_cast<float>(k));
  }
}

void ResultLayer::playStep(const RankStepPlan& step) {
  const bool counted = duanConverted(step.dan).tier >= kFirstCountedTier;
  // Star pictures exist for the badge's three slots; past them the number carries the count.
  auto star = [this](int k) -> eng::Node* {
    return k >= 1 && k <= kBadgeStars ? badge_.stars[static_cast<std::size_t>(k - 1)] : nullptr;
  };
  switch (step.kind) {
    case RankStepKind::riseStar:
      if (auto* shown = star(step.star + 1)) {
        // Made transparent before it is made visible, so the star does not flash at full strength
        // ahead of its fade.
        shown->setOpacity(0);
        shown->setVisible(true);
        shown->runAction(eng::fadeIn(kStepSeconds));
      }
      // Below the counted tiers the number is the rank's step, which a single star does not
      // change.
      if (counted) badge_.number->setString(std::to_string(step.star + 1));
      now_star = step.star + 1;
      break;
    case RankStepKind::fallStar:
      if (auto* shown = star(step.star)) {
        shown->setVisible(true);
        shown->runAction(eng::fadeOut(kStepSeconds));
      }
      if (counted) badge_.number->setString(std::to_string(step.star - 1));
      now_star = step.star - 1;
      break;
    case RankStepKind::riseRank:
      for (auto* each : badge_.stars) each->setVisible(false);
      // Must come before now_duan is updated, since slideRank reads the old rank from it.
      slideRank(step.dan + 1, 1.0f);
      now_duan = step.dan + 1;
      now_star = 0;
      break;
    case RankStepKind::fallRank:
      for (auto* each : badge_.stars) {
        // The star lost 0.3 s earlier may still be fading out; without the stop, that fade would
        // go on dimming a star that has to be full again.
        each->stopAllActions();
        each->setOpacity(255);
        each->setVisible(true);
      }
      slideRank(step.dan - 1, -1.0f);
      now_duan = step.dan - 1;
      now_star = kBadgeStars;
      break;
  }
}

// Both move by `by`; the leaving one is gone before the coming one shows, so the two never
// stand over each other.
void ResultLayer::slideAcross(eng::Node& leaving, eng::Node& coming, eng::Vec2 by) {
  // Over the one-second move the old node fades out from 0 to 0.5 s and the new one fades in from
  // 0.5 to 1 s.
  const float half = kStepSeconds / 2;
  leaving.runAction(eng::spawn(eng::moveBy(kStepSeconds, by), eng::fadeOut(half)));
  coming.runAction(eng::spawn(eng::moveBy(kStepSeconds, by), eng::sequence({eng::delay(half), eng::fadeIn(half)})));
}

// `direction` 1 slides up (a rise), -1 down (a fall). The pictures that leave fade as they go.
void ResultLayer::slideRank(int dan, float direction) {
  const Duan from = duanConverted(now_duan);
  const Duan to = duanConverted(dan);
  const bool counted = to.tier >= kFirstCountedTier;
  // The tier picture moves only when the tier changes; a new step within a tier slides the number
  // alone.
  if (to.tier != from.tier) {
    auto copy = std::static_pointer_cast<eng::ImageView>(badge_.tier->clone());
    copy->loadTexture(tierPicture(to.tier));
    // Starts one slide length short of home, so the move ends exactly there: on a rise from 84
    // below, on a fall from 84 above.
    copy->setPosition(tierHome_ - eng::Vec2{0, direction * kTierSlide});
    copy->setOpacity(0);
    badge_.tier->getParent()->addChild(copy);
    slideAcross(*badge_.tier, *copy, {0, direction * kTierSlide});
    // The parent now owns the copy, so a plain pointer is enough. The old picture remains in the
    // tree, faded out.
    badge_.tier = copy.get();
  }
  // The spare may be the number that left in an earlier slide, so its actions, text, place and
  // opacity are all set anew.
  spareNumber_->stopAllActions();
  // A counted tier shows stars: 0 after a rise, 3 after a fall, in line with now_star in playStep.
  // Other tiers show the new step.
  spareNumber_->setString(std::to_string(counted ? (direction > 0 ? 0 : kBadgeStars) : to.step));
  spareNumber_->setPosition(numberHome_ - eng::Vec2{0, direction * kNumberSlide});
  spareNumber_->setOpacity(0);
  spareNumber_->setVisible(true);
  slideAcross(*badge_.number, *spareNumber_, {0, direction * kNumberSlide});
  // The two text nodes trade roles on each slide, so no new one has to be created.
  std::swap(badge_.number, spareNumber_);
  // The names follow the roles, so the shown number is always "text_duanwei_num".
  const std::string shownName = spareNumber_->getName();
  spareNumber_->setName(badge_.number->getName());
  badge_.number->setName(shownName);
  for (std::size_t k = 0; k < badge_.slots.size(); ++k) badge_.slots[k]->setVisible(!counted);
}

}  // namespace cardduel
