/*
 * Runs the window that spends card boxes one tap at a time. The constructor takes the count and
 * type from the record it is given, each tap sends a draw request and lowers the count, and each
 * draw reply puts a result screen on the running scene. Requests and replies are not paired, so
 * several taps may be waiting for answers at once.
 */
#include "app/layer/hub/SignCardBoxLayer.h"

#include <google/protobuf/message.h>

#include "app/layer/hub/HubWindows.h"
#include "app/layer/hub/RelayEvents.h"
#include "app/layer/hub/ReplyFields.h"
#include "app/utils/Popups.h"
#include "app/utils/Titles.h"
#include "engine/scene/Director.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Controls.h"
#include "lobby/rank_quest.pb.h"
#include "lobby/skin_record.pb.h"

namespace cardduel {

namespace {

const Event<void> kClosed{"CLOSE_SIGN_CARD_BOX_LAYER"};
const ReplyEvent kOpened{static_cast<long long>(pbc::MSG_RspSevenSignInDrawCard)};

// An absent field reads as 0, the same as a field that holds 0.
int field(const google::protobuf::Message& m, const char* name) { return static_cast<int>(reply::number(m, name).value_or(0)); }

}  // namespace

SignCardBoxLayer::SignCardBoxLayer(const CardBoxOpening& record, std::shared_ptr<HubWorld> world)
    : Window("ui/MainScene/layer_sign_card_box.csb"), world_(std::move(world)), data_(record.data) {
  if (data_) {
    const int type = field(*data_, "type");
    // Cards count by `number`, other types by `val`. A non-card record with `val` 3 gives 3 boxes,
    // and a negative count becomes 0, so `open()` refuses at once.
    card_box_num_ = std::max(0, type == E_PropType::PT_Card ? field(*data_, "number") : field(*data_, "val"));
    typeName_ = type >= 0 && type < static_cast<int>(PropType.size()) ? std::string(PropType[static_cast<size_t>(type)]) : "卡包";
  }
  find<eng::Text>("txt_num")->setString(typeName_ + "x" + std::to_string(card_box_num_));
  onTap("btn_open", [this] { open(); });
  // A way out when no opening can succeed any more; the boxes stay on record.
  onTap("btn_close", [this] { close(); });
  listen(kOpened, [this](const google::protobuf::Message& reply) { opened(reply); });
}

void SignCardBoxLayer::close() {
  Window::close();
  PushCenter::get().pushEvent(kClosed);
}

void SignCardBoxLayer::open() {
  if (card_box_num_ <= 0 || !data_) return;
  server_pb::ReqSevenSignInDrawCard request;
  // One box per request, matching the single step taken off the count below.
  request.set_amount(1);
  request.set_sort(field(*data_, "sort"));
  world_->send(pbc::MSG_ReqSevenSignInDrawCard, request);
  // Asks for a fresh sign-in list after the draw, which also repaints a sign-in window that is
  // listening for it.
  world_->sendEmpty(pbc::MSG_ReqGetSevenSignInList);
  --card_box_num_;
  showCount();
}

void SignCardBoxLayer::showCount() { find<eng::Text>("txt_num")->setString("x" + std::to_string(card_box_num_)); }

void SignCardBoxLayer::opened(const google::protobuf::Message& reply) {
  if (reply::count(reply, "bonus") > 0) {
    const bool skip = find<eng::CheckBox>("skip_box")->isSelected();
    HubWindowRequest request{CardBuyResultArgs{std::shared_ptr<const google::protobuf::Message>(
                                                   [&reply] {
                                                     // The result screen can outlive this call, so it
                                                     // gets an owned copy; `New()` makes one of the
                                                     // reply's real type.
                                                     std::shared_ptr<google::protobuf::Message> copy(reply.New());
                                                     copy->CopyFrom(reply);
                                                     return copy;
                                                   }()),
                                               skip ? std::nullopt : std::optional<int>(E_PropType::PT_PackageThemeCardBag)},
                             {}};
    if (auto result = makeHubWindow("CardBuyResultLayer", request)) {
      // Added to the scene and not to this window, so closing the window below does not take the
      // result screen with it.
      if (auto* scene = eng::Director::get().runningScene()) scene->addChild(result, tbZIndex);
    }
  }
  // The answers still out after this one find the window gone (their boxes are opened all the same).
  if (card_box_num_ <= 0) close();
}

}  // namespace cardduel
