// Checking a seat's answer against the open question, and the answer a silent seat gives.
#include <algorithm>
#include <array>
#include <limits>
#include <set>

#include "app/data/DuelPhases.h"
#include "duel/duel.pb.h"
#include "server/duel/Referee.h"

namespace cardduel::referee {

namespace {

// Serves two purposes: the default answer takes the first offered position in this order, and a
// seat's answer must equal exactly one of these entries.
constexpr std::array kPositionOrder{POS_FACEUP_ATTACK, POS_FACEDOWN_ATTACK, POS_FACEUP_DEFENSE, POS_FACEDOWN_DEFENSE};
constexpr int kYesChain = 2;
constexpr int kNoChain = -1;
constexpr int kYes = 1;
constexpr int kNo = 0;
// Bounds the subset search in firstFittingSum to 65,535 masks.
constexpr std::size_t kMaxSumCandidates = 16;
// Lies outside the 0-based candidate indexes, so it cannot be mistaken for a picked card.
constexpr int kStillChoosing = -1;

// 1-based places, each once and within the list; 0-based on success.
std::optional<std::vector<int>> distinctPlaces(const google::protobuf::RepeatedField<int>& seqs, std::size_t count) {
  // With a count of 3, {3, 1} becomes {2, 0}, while {0}, {4} and {1, 1} are refused. An empty list
  // succeeds with no picks, so callers must apply their own minimum.
  std::vector<int> picks;
  std::set<int> seen;
  for (int seq : seqs) {
    const int place = seq - 1;
    if (place < 0 || place >= static_cast<int>(count) || !seen.insert(place).second) return std::nullopt;
    picks.push_back(place);
  }
  return picks;
}

// Expects picks already checked as valid indexes into weights. For an at-least sum of 7, levels 4
// and 4 fit (8, or 4 without one of them), but 4, 4 and 1 do not, since 8 remains without the 1.
// Testing the smallest card is enough: removing a larger one leaves even less.
bool sumFits(const Prompt& prompt, const std::vector<int>& picks) {
  int total = 0;
  int smallest = std::numeric_limits<int>::max();
  for (int pick : picks) {
    const int level = prompt.weights[static_cast<std::size_t>(pick)];
    total += level;
    smallest = std::min(smallest, level);
  }
  if (!prompt.atLeast) return total == prompt.sum;
  // Enough, and no card to spare.
  return total >= prompt.sum && !picks.empty() && total - smallest < prompt.sum;
}

// Tries each non-empty subset as a bit mask and keeps the one with the fewest cards; on a tie the
// lower mask stays. With levels 4, 3, 7 and an exact sum of 7, mask 3 gives {0, 1}, then mask 4
// replaces it with {2}.
std::optional<std::vector<int>> firstFittingSum(const Prompt& prompt) {
  const std::size_t n = std::min(prompt.candidates.size(), kMaxSumCandidates);
  std::optional<std::vector<int>> best;
  for (unsigned mask = 1; mask < (1u << n); ++mask) {
    std::vector<int> picks;
    for (std::size_t i = 0; i < n; ++i)
      if (mask & (1u << i)) picks.push_back(static_cast<int>(i));
    if (sumFits(prompt, picks) && (!best || picks.size() < best->size())) best = picks;
  }
  return best;
}

}  // namespace

std::optional<Answer> Referee::checkAnswer(const Prompt& prompt, const Request& request) const {
  const auto& message = *request.message;
  Answer given;
  switch (prompt.kind) {
    case PromptKind::SelectCard: {
      if (request.id == pbc::duel::ReqCTOSCancelPB && prompt.cancelable) {
        given.cancelled = true;
        return given;
      }
      if (request.id != pbc::duel::ReqCTOSSelectCardPB) return std::nullopt;
      const auto picks = distinctPlaces(static_cast<const dlxduel_pb::ReqCTOSSelectCardPB&>(message).cardseqs(),
                                        prompt.candidates.size());
      if (!picks) return std::nullopt;
      // min and max limit the total weight, not the number of cards: one card of weight 2 alone
      // satisfies a min of 2. This needs weights to run parallel to candidates.
      int weight = 0;
      for (int pick : *picks) weight += prompt.weights[static_cast<std::size_t>(pick)];
      if (weight < prompt.min || weight > prompt.max) return std::nullopt;
      given.picks = *picks;
      return given;
    }
    case PromptKind::SelectSum: {
      if (request.id != pbc::duel::ReqCTOSSelectCardPB) return std::nullopt;
      const auto picks = distinctPlaces(static_cast<const dlxduel_pb::ReqCTOSSelectCardPB&>(message).cardseqs(),
                                        prompt.candidates.size());
      if (!picks || !sumFits(prompt, *picks)) return std::nullopt;
      given.picks = *picks;
      return given;
    }
    case PromptKind::YesNo: {
      if (request.id != pbc::duel::ReqCTOSSelectYNPB) return std::nullopt;
      const int result = static_cast<const dlxduel_pb::ReqCTOSSelectYNPB&>(message).result();
      // The same yes or no travels as 2 or -1 when ynType is 1, and as 1 or 0 otherwise. Values
      // from the other pair are refused.
      const int yes = prompt.ynType == 1 ? kYesChain : kYes;
      const int no = prompt.ynType == 1 ? kNoChain : kNo;
      if (result != yes && result != no) return std::nullopt;
      given.yes = result == yes;
      return given;
    }
    case PromptKind::ChainPick: {
      if (request.id == pbc::duel::ReqCTOSCancelPB) {
        given.cancelled = true;
        return given;
      }
      // The question asked again after a refused pick may be answered again.
      if (request.id == pbc::duel::ReqCTOSSelectYNPB) {
        const int result = static_cast<const dlxduel_pb::ReqCTOSSelectYNPB&>(message).result();
        if (result != kYesChain && result != kNoChain) return std::nullopt;
        // A yes leaves the pick still open: cancelled is false but chosen names no candidate, so
        // the receiver must test for that before using chosen as an index.
        given.cancelled = result == kNoChain;
        given.chosen = kStillChoosing;
        return given;
      }
      if (request.id != pbc::duel::ReqCTOSOperationPB) return std::nullopt;
      const auto& op = static_cast<const dlxduel_pb::ReqCTOSOperationPB&>(message);
      if (op.cmdid() != COMMAND_ACTIVATE) return std::nullopt;
      for (std::size_t i = 0; i < prompt.candidates.size(); ++i) {
        const auto& place = prompt.candidates[i];
        // The request counts slots from 1 and Place from 0, so seq 3 matches place.seq 2.
        if (place.location == op.location() && place.seq == op.seq() - 1) {
          given.chosen = static_cast<int>(i);
          return given;
        }
      }
      return std::nullopt;
    }
    case PromptKind::Option: {
      if (request.id != pbc::duel::ReqCTOSSelectOptionPB) return std::nullopt;
      const int option = static_cast<const dlxduel_pb::ReqCTOSSelectOptionPB&>(message).option();
      // Options also arrive 1-based: with three offered, 1 to 3 are accepted and stored as 0 to 2.
      if (option < 1 || option > static_cast<int>(prompt.options.size())) return std::nullopt;
      given.value = option - 1;
      return given;
    }
    case PromptKind::Position: {
      if (request.id != pbc::duel::ReqCTOSSelectPositionPB) return std::nullopt;
      const int position = static_cast<const dlxduel_pb::ReqCTOSSelectPositionPB&>(message).position();
      // The list lookup refuses zero and combined flags, which the mask test alone could let
      // through; the mask test then refuses a single position that was not offered.
      if (std::find(kPositionOrder.begin(), kPositionOrder.end(), position) == kPositionOrder.end() ||
          !(prompt.positions & position))
        return std::nullopt;
      given.value = position;
      return given;
    }
    case PromptKind::Attribute: {
      if (request.id != pbc::duel::ReqCTOSAnnounceAttrPB) return std::nullopt;
      const auto& attrs = static_cast<const dlxduel_pb::ReqCTOSAnnounceAttrPB&>(message).attrs();
      // The exact count also guards attrs[0] below, provided max is at least 1.
      if (attrs.size() != prompt.max) return std::nullopt;
      for (int attr : attrs)
        if (std::find(prompt.attributes.begin(), prompt.attributes.end(), attr) == prompt.attributes.end())
          return std::nullopt;
      given.value = attrs[0];
      return given;
    }
    // An idle prompt has no Answer form, so any request is refused here.
    case PromptKind::Idle: return std::nullopt;
  }
  return std::nullopt;
}

// Fills the Answer in the same form checkAnswer produces, with 0-based picks and options, so both
// can be handled alike.
Answer Referee::defaultAnswer(const Prompt& prompt) const {
  Answer given;
  switch (prompt.kind) {
    case PromptKind::SelectCard: {
      // Cancelling takes precedence over picking, so a silent seat commits no cards when it may
      // decline.
      if (prompt.cancelable) {
        given.cancelled = true;
        break;
      }
      int weight = 0;
      // Takes cards from the front until their weight reaches min: weights 1, 1, 1 with a min of 2
      // give picks 0 and 1, and a min of 0 gives none.
      for (std::size_t i = 0; i < prompt.candidates.size() && weight < prompt.min; ++i) {
        given.picks.push_back(static_cast<int>(i));
        weight += prompt.weights[i];
      }
      break;
    }
    case PromptKind::SelectSum:
      // The referee only asks for a sum that some choice reaches.
      given.picks = firstFittingSum(prompt).value_or(std::vector<int>{});
      break;
    case PromptKind::YesNo: given.yes = false; break;
    case PromptKind::ChainPick: given.cancelled = true; break;
    case PromptKind::Option: given.value = 0; break;
    case PromptKind::Position:
      // If only the two defence positions are offered, face-up defence wins because it comes
      // earlier in the order.
      for (int position : kPositionOrder)
        if (prompt.positions & position) {
          given.value = position;
          break;
        }
      break;
    // Requires at least one offered attribute, since front() on an empty list is undefined.
    case PromptKind::Attribute: given.value = prompt.attributes.front(); break;
    case PromptKind::Idle: break;
  }
  return given;
}

}  // namespace cardduel::referee
