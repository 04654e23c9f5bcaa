#include "app/utils/SensitiveWords.h"

#include "app/utils/WordPattern.h"

namespace cardduel {

namespace {
constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
}  // namespace

const WordLists& sensitiveWordLists() {
  static const WordLists lists = [] {
    WordLists l;
    // Abuse and insults.
    l[0] = WordList{"傻逼", "煞笔", "沙比", "脑残", "弱智", "白痴", "废物东西", "去死", "滚蛋", "贱人",
                    "狗东西", "垃圾玩家", "操你", "草泥马", "你妈的", "他妈的", "妈的智障", "死全家",
                    "NMSL", "nmsl", "fuck", "Fuck", "FUCK", "shit", "Shit", "bitch"};
    // Cheating, account trading and private top-up.
    l[1] = WordList{"外挂", "开挂", "辅助脚本", "脚本挂", "刷钻", "刷金币", "代练", "代打", "卖号", "买号",
                    "收号", "账号交易", "低价钻石", "私服", "内部号", "免费送钻", "充值返利", "破解版"};
    // Pretending to speak for the game.
    l[2] = WordList{"官方客服", "客服专员", "系统管理员", "管理员通知", "运营团队", "^GM", "^gm", "^系统"};
    // Contact details used for advertising: "微信", "微X信" and the like, QQ groups and links.
    l[3] = WordList{"微信", "微...信", "加v", "加V", "vx号", "VX号", "[Qq][Qq]群", "扣扣", "企鹅号",
                    "www%.", "http", "%.com", "%.cn"};
    // Gambling, drugs and adult content.
    l[4] = WordList{"赌博", "博彩", "六合彩", "时时彩", "百家乐", "彩票代购", "毒品", "冰毒", "大麻", "色情",
                    "黄色网站", "约炮", "裸聊", "援交"};
    return l;
  }();
  return lists;
}

bool isHaveSensitiveWord(std::string_view text) { return isHaveSensitiveWord(text, sensitiveWordLists()); }

bool isHaveSensitiveWord(std::string_view text, const WordLists& lists) {
  for (const auto& list : lists) {
    if (!list) return false;
    for (std::string_view entry : *list) {
      if (entry.empty()) break;
      if (findPattern(text, entry)) return true;
    }
  }
  return false;
}

std::string trim(std::string_view text) {
  const size_t first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(kWhiteSpace);
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace cardduel
