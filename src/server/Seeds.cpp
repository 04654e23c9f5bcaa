#include "server/Seeds.h"

#include <array>
#include <stdexcept>

#include "server/Log.h"
#include "server/Looks.h"
#include "server/Mailbox.h"
#include "server/SecretBook.h"
#include "server/Services.h"
#include "server/SocialSeeds.h"

namespace cardduel::server {

namespace {

constexpr StartingStock kNewPlayerStock{.zs = 500, .jb = 5000, .copiesOfEveryCard = 0};
constexpr StartingStock kDemoStock{.zs = 100000, .jb = 1000000, .copiesOfEveryCard = 3};
// The demo player can cast cards and has a season book under way.
constexpr int kDemoSilverDust = 660;
constexpr int kDemoGoldDust = 330;
// ... and a few looks to wear.
struct SeededLook {
  int type;
  int sort;
};
constexpr std::array<SeededLook, 3> kDemoLooks{{{kAvatarFrameType, 1}, {kCardBackType, 3}, {kDuelMatType, 2}}};
constexpr int kDemoBookExp = 1500;
// One shine skin to use from the bag, for a card that has one.
constexpr int kDemoSkinCard = 16;
constexpr std::string_view kDemoNickname = "演示玩家";
constexpr std::string_view kDemoLegalName = "演示";
constexpr std::string_view kDemoIdCard = "110101200001010000";
constexpr std::int64_t kNeverExpires = 0;
constexpr int kUnlimitedUses = -1;
constexpr int kStandardBag = 1;

struct SeedNotice {
  int id;
  int type;  // 1 activity, 2 update, 3 health
  std::string_view title;
  std::string_view content;
};

constexpr std::array kNotices{
    SeedNotice{1, 2, "版本更新说明",
               "新增七日签到与签到卡包，邮件附件可一键领取。卡组编辑器支持分享"
               "卡组码。"},
    SeedNotice{2, 1, "新手七日签到", "登录即可签到，七天内每日领取金币、钻石与卡包，第七天奖励最丰厚。"},
    SeedNotice{3, 1, "兑换码福利", "在设置页输入兑换码 CARDDUEL 可领取钻石与金币，每个账号限领一次。"},
    SeedNotice{4, 3, "健康游戏忠告",
               "抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。适度游"
               "戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。"},
};

struct SeedCode {
  std::string_view code;
  std::vector<Grant> grants;
  int uses;
};

std::vector<SeedCode> seedCodes() {
  return {
      {"CARDDUEL", {{kGrantDiamonds, 0, 300}, {kGrantGold, 0, 3000}}, kUnlimitedUses},
      {"WELCOME2027", {{kGrantCardBag, kStandardBag, 2}, {kGrantRenameCard, 1, 1}}, kUnlimitedUses},
  };
}

Mail welcomeMail() {
  return {"欢迎来到卡牌对决",
          "感谢你的加入！附件中是一份见面礼：一些金币、钻石和一个标准卡包，祝你"
          "旗开得胜。",
          {{kGrantGold, 0, 2000}, {kGrantDiamonds, 0, 100}, {kGrantCardBag, kStandardBag, 1}}};
}

void seedNotices(Services& services) {
  for (const auto& notice : kNotices)
    services.db
        .prepare(
            "INSERT OR IGNORE INTO notices (id, type, title, content, ts) "
            "VALUES (?, ?, ?, ?, ?)")
        .bindAll(notice.id, notice.type, notice.title, notice.content, std::to_string(dateNumber(services.clock())))
        .run();
}

void seedGiftCodes(Services& services) {
  for (const auto& code : seedCodes())
    services.db
        .prepare(
            "INSERT OR IGNORE INTO gift_codes (code, grants, expires, "
            "uses_left) VALUES (?, ?, ?, ?)")
        .bindAll(code.code, grantsToJson(code.grants), kNeverExpires, code.uses)
        .run();
}

void seedDemo(Services& services, const DemoAccount& demo) {
  if (services.accounts.findByPhone(demo.phone)) return;
  const auto uid = services.accounts.createPhoneAccount(demo.phone, demo.password, kDemoLegalName, kDemoIdCard);
  if (!uid) throw std::runtime_error("the demo account could not be made");
  services.players.create(*uid, kDemoStock);
  Looks looks(services.db, services.players);
  looks.giveOrdinary(*uid);
  for (const auto& look : kDemoLooks) services.players.addItem(*uid, look.type, look.sort, 1);
  services.players.addItem(*uid, kSkinItem, kDemoSkinCard, 1);
  // A data folder seeded before under another demo phone already has the demo's name: number it.
  std::string nickname(kDemoNickname);
  for (int n = 2; services.players.nicknameTaken(nickname, *uid); ++n) nickname = std::string(kDemoNickname) + std::to_string(n);
  services.players.setNickname(*uid, nickname);
  services.players.bindInviter(*uid, 0);
  services.players.finishTutorial(*uid, 1);
  services.players.finishTutorial(*uid, 2);
  deliverMail(services, *uid, welcomeMail());
  services.db.prepare("UPDATE players SET sdust = ?, gdust = ? WHERE uid = ?")
      .bindAll(kDemoSilverDust, kDemoGoldDust, *uid)
      .run();
  SecretBook(services.db, services.players, services.clock).addExp(*uid, kDemoBookExp);
}

}  // namespace

void seedWorld(Services& services, const DemoAccount& demo) {
  if (!isPhoneNumber(demo.phone)) throw std::runtime_error("the demo phone must be eleven digits");
  services.db.transaction([&] {
    seedNotices(services);
    seedGiftCodes(services);
    seedDemo(services, demo);
    seedSocialWorld(services);
  });
}

void startNewPlayer(Services& services, Uid uid) {
  services.players.create(uid, kNewPlayerStock);
  deliverMail(services, uid, welcomeMail());
}

}  // namespace cardduel::server
