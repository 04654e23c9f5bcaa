/*
 * Leads from a match reply to the duel scene. onMatchReply checks the reply and the lobby's
 * overlay, closes the lobby and calls enterMatchedDuel, which joins the local profile and the
 * rival's record into one DuelEntry. Both server records pass through one template, so that their
 * faces are filled alike.
 */
#include "app/layer/duel/MatchEntry.h"

#include "app/battle/DuelEntry.h"
#include "app/domain/User.h"
#include "app/layer/duel/MatchLoadingCom.h"
#include "app/utils/App.h"
#include "app/utils/ResultType.h"
#include "app/utils/Window.h"
#include "app/utils/Sound.h"
#include "duel/duel.pb.h"
#include "lobby/session.pb.h"

namespace cardduel {

namespace {

const char* const kHubMusic = "hall.ogg";

// The two records carry the same fields but for the legion post's name.
template <class Player>
DuelFace faceOf(const Player& player, int legionPost) {
  DuelFace face{player.uid(), player.nickname(), player.avatarid(), player.avatarboxid(), player.cardbackid()};
  face.power = player.power();
  face.legionName = player.legionname();
  face.legionPost = legionPost;
  face.dan = player.dan();
  face.vip = player.vip();
  if (player.has_level()) face.level = player.level();
  for (const auto& card : player.effectcards()) face.effectCards.push_back(card.bcid());
  // Shining cards are keyed by id, so a repeated id keeps the last bind value, while effect cards
  // are appended in order, repeats included.
  for (const auto& card : player.shinecards()) face.shineCards[card.id()] = card.bind();
  return face;
}

}  // namespace

DuelFace duelFaceOf(const server_pb::ProtoUserInfo& player) { return faceOf(player, player.legionpost()); }
DuelFace duelFaceOf(const dlxduel_pb::BaseUserInfo& player) { return faceOf(player, player.legionrole()); }

DuelFace localDuelFace() {
  const User& me = user();
  DuelFace face{me.uid, me.nickName, me.avatarId, me.avatarBoxId, me.cardbackId};
  face.power = me.power;
  face.legionName = me.legionName;
  face.legionPost = me.legionPost;
  face.dan = me.dan;
  face.vip = me.vip;
  face.level = me.level;
  // Unlike faceOf, this leaves the effect and shining cards as DuelFace sets them up.
  return face;
}

void MatchOverlay::show() {
  if (overlay_) return;
  overlay_ = std::make_shared<MatchLoadingCom>();
  lobby_.addChild(overlay_, kOverlayZ);
}

void MatchOverlay::dismiss() {
  // Checking first keeps the hub music from being started again when a failure reaches a lobby
  // that was not waiting.
  if (!overlay_) return;
  VQPlayBGM(kHubMusic, true);
  overlay_->removeFromParent();
  overlay_.reset();
}

void enterMatchedDuel(const std::string& backScene, const server_pb::RspMatchInfo& reply) {
  DuelEntry entry;
  entry.backScene = backScene;
  entry.me = localDuelFace();
  entry.rival = duelFaceOf(reply.rival());
  App::get().enterScene("BattleScene", entry);
}

void onMatchReply(Window& lobby, MatchOverlay& overlay, const std::string& backScene,
                  const google::protobuf::Message& message) {
  const auto* reply = dynamic_cast<const server_pb::RspMatchInfo*>(&message);
  // A message of another type casts to null and is treated like a failure. This check comes before
  // the one for a shown overlay because dismiss does nothing without one.
  if (!reply || reply->result() != KQUCODE_SUC) {
    overlay.dismiss();
    return;
  }
  // Only the lobby that asked for a match enters it; another lobby open beside it stays.
  if (!overlay.shown()) return;
  // The reply is copied before the lobby closes, because closing drops the listener through which
  // the message came; from then on only the copy and the scene name are used, not the lobby or its
  // overlay.
  const server_pb::RspMatchInfo found = *reply;
  lobby.close();
  enterMatchedDuel(backScene, found);
}

}  // namespace cardduel
