// The texts the legion screens and the leaderboards write from server records: news lines, post
// titles, progress, offline time, the two level rules and the board values. Plain functions, so
// that the rules are tested without a screen. A value out of range gives a neutral text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server_pb {
class LegionNewsItem;
}

namespace cardduel {

// The flag picture of flag `number` (numbered from 1), as the screens and the dialogs load it.
std::string legionFlagImage(int number);
std::string legionFlagDialogImage(int number);

// The title of a legion post, empty for a number without one.
std::string legionPostTitle(int post);

// Whether a legion notice says nothing (empty or only blanks): the pages then show their quiet
// line in its place.
bool noticeIsBlank(std::string_view notice);

// One line of the news feed: the time stamp, the sender and what happened.
std::string legionNewsLine(const server_pb::LegionNewsItem& item);

// "24.68%" for 1234 of 5000: rounded half up to two decimals, without trailing zeros; the bar's
// fill in per cent, at most 100. A next amount of 0 gives "0%" and an empty bar.
std::string progressText(std::int64_t value, std::int64_t next);
float progressPercent(std::int64_t value, std::int64_t next);

// Offline time: "小于1天" below a day, else whole days and "天"; a time ahead of `now` counts as 0.
std::string offlineText(std::int64_t now, std::int64_t lastOnline);

// The member card and the applications list: step 1 to 10 of tier (level - 1) / 10. A level below
// 1 reads as level 1.
std::string memberLevelText(int level);
// The leaderboards: one blank, step level mod 10 and the title of tier level / 10.
std::string boardLevelText(std::optional<int> level);

// Leaderboard values.
std::string rankText(std::optional<int> dan, std::optional<int> star);
std::string collectionText(std::optional<double> cardRatio);
std::string achievementText(std::optional<int> total);
std::string boardLegionText(const std::string& legionName);
std::string legionLevelText(int legionLevel);

}  // namespace cardduel
