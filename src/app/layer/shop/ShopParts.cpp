/*
 * Gives the shop screens their shared steps for showing a card, filling a row and spending
 * diamonds. Row nodes are looked up by name, and a wrong name throws instead of being passed over.
 * A purchase runs from a button tap through a balance check and a question to the send function,
 * which runs only on a confirmed answer. The reply to a gold exchange comes back separately and is
 * turned into a pop-up and, on success, two balance events.
 */
#include "app/layer/shop/ShopParts.h"

#include <fmt/format.h>

#include "app/component/BigCardLayer.h"
#include "app/domain/User.h"
#include "app/utils/AppEvents.h"
#include "app/utils/Popups.h"
#include "app/utils/ResultType.h"
#include "app/utils/Titles.h"
#include "app/utils/UIHelper.h"
#include "app/utils/Window.h"
#include "app/utils/socket/KQUSocket.h"
#include "engine/ui/Controls.h"
#include "lobby/friend.pb.h"
#include "lobby/topup_draw.pb.h"

namespace cardduel {

namespace {

constexpr int kInspectZ = 20;

}  // namespace

void inspectCard(Window& owner, const CardViewRecord& record) {
  // A null record or a card id of 0 shows nothing.
  if (!record || !record->id) return;
  // The pop-up gets its own copy, so clearing the source below leaves the caller's record as it
  // was.
  auto copy = std::make_shared<CardViewData>(*record);
  copy->from = CardSource::None;
  auto layer = std::make_shared<BigCardLayer>(CardActionCallback{}, copy);
  layer->setPosition({0, 0});
  // The layer keeps this callback, so a strong pointer captured in it would make the layer own
  // itself and never be freed.
  std::weak_ptr<eng::Node> weak = layer;
  layer->setOnRelease([weak] {
    if (auto shown = std::dynamic_pointer_cast<Window>(weak.lock())) shown->close();
  });
  owner.addChild(layer, kInspectZ);
}

CardViewRecord listCard(int id, int count) {
  auto record = std::make_shared<CardViewData>();
  record->id = id;
  record->cnt = count;
  record->isShowLimit = true;
  record->hideSelect = true;
  return record;
}

std::string propName(int type) {
  if (type < 0 || type >= kPropTypeCount) return {};
  return std::string(PropType[static_cast<std::size_t>(type)]);
}

eng::Node& part(eng::Node& under, std::string_view name) {
  eng::Node* node = under.findNode(name);
  if (!node) throw std::logic_error(fmt::format("row has no node {}", name));
  return *node;
}

void setText(eng::Node& under, std::string_view name, std::string_view text) {
  auto* node = dynamic_cast<eng::Text*>(&part(under, name));
  if (!node) throw std::logic_error(fmt::format("{} is no text", name));
  node->setString(text);
}

void confirmDiamondSpend(eng::Node& button, const Window& owner, int price, std::string refusal, std::string question,
                         std::function<void()> send) {
  bindButtonClickEffect(dynamic_cast<eng::Widget*>(&button), owner.guard([price, refusal, question, send] {
    // The balance is read at the tap, not when the button is bound. A price equal to the balance
    // passes: 100 against 100 goes on to the question.
    if (price > user().zs) {
      showPopup(refusal, 0);
      return;
    }
    showPopup(question, 1, [send](int answer) {
      if (answer == 1) send();
    });
  }));
}

void fillExchangeSlot(eng::Node& slot, const server_pb::PriceExchangeItem& offer, const Window& owner) {
  setText(slot, "diamond_num_text", std::to_string(offer.zs()));
  setText(slot, "coin_num_text", std::to_string(offer.jb()));
  server_pb::ReqDoPriceExchange request;
  request.set_id(offer.id());
  // Passing a request instead of a function selects the header's template, which wraps it in a
  // function that sends it.
  confirmDiamondSpend(part(slot, "btn_coin"), owner, offer.zs(), "钻石不足无法兑换！",
                      fmt::format("确定用{}钻石兑换{}金币吗？", offer.zs(), offer.jb()), request);
}

void answerExchange(const google::protobuf::Message& message) {
  const auto* reply = dynamic_cast<const server_pb::RspDoPriceExchange*>(&message);
  if (!reply) return;
  if (reply->result() != KQUCODE_SUC) {
    showPopup(reply->result(), 0);
    return;
  }
  showPopup("恭喜兑换金币成功!", 0);
  PushCenter::get().pushEvent(EVENT_CHANGE_GOLD, reply->jb());
  PushCenter::get().pushEvent(EVENT_CHANGE_DIAMOND, reply->zs());
}

}  // namespace cardduel
