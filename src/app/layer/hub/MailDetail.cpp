#include "app/layer/hub/MailDetail.h"

#include "app/data/CardArtFiles.h"
#include "app/data/CardTables.h"
#include "app/layer/hub/RelayEvents.h"
#include "app/utils/Globals.h"
#include "app/utils/Popups.h"
#include "app/utils/Titles.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "lobby/mail_mall.pb.h"
#include "lobby/rank_quest.pb.h"

namespace cardduel {

namespace {

const ReplyEvent kClaimed{"MSG_RspGetEmailBonus"};
constexpr float kCellPicture = 130;
const char* const kUnknownType = "奖励";

std::string typeName(int type) {
  return type >= 0 && type < static_cast<int>(PropType.size()) ? std::string(PropType[static_cast<size_t>(type)]) : kUnknownType;
}

}  // namespace

MailDetail::MailDetail(std::shared_ptr<const server_pb::EmailItem> mail, std::function<void()> callback,
                       std::shared_ptr<HubWorld> world)
    : Window("ui/MainScene/layer_open.csb"), mail_(std::move(mail)), callback_(std::move(callback)), world_(std::move(world)) {
  find<eng::Text>("text_detail")->setString(mail_->title());
  find<eng::Text>("text_detail_info")->setString("亲爱的" + world_->badge().nickName + " :\n  " + mail_->detail());
  find<eng::Text>("gift_detail")->setString("");
  updateGiftList();

  onTap("btn_close", [this] { finish(); });
  onTap("btn_reward", [this] {
    server_pb::ReqGetEmailBonus request;
    request.set_id(mail_->id());
    world_->send(pbc::MSG_ReqGetEmailBonus, request);
  });
  listen(kClaimed, [this](const google::protobuf::Message& message) {
    const auto* reply = dynamic_cast<const server_pb::RspGetEmailBonus*>(&message);
    if (!reply) return;
    const bool heldACard = std::any_of(reply->bonus().begin(), reply->bonus().end(),
                                       [](const auto& item) { return item.type() == E_PropType::PT_Card; });
    if (heldACard) world_->sendEmpty(pbc::MSG_ReqGetUserKaku);
    showPopup("领取成功", 0);
    finish();
  });
}

void MailDetail::finish() {
  auto callback = std::move(callback_);
  callback_ = nullptr;
  close();
  if (callback) callback();
}

void MailDetail::updateGiftList() {
  auto* strip = find<eng::ListView>("gift_detail_list");
  strip->removeAllItems();
  for (const auto& item : mail_->props()) {
    auto cell = eng::layout::load("ui/MainScene/layout_mail_item.csb");
    auto* image = dynamic_cast<eng::ImageView*>(cell->findNode("item_img"));
    if (item.type() == E_PropType::PT_Card) {
      const CardEntry* card = cardTables().card(item.sort());
      if (card) {
        image->loadTexture(cardFaceImage(card->originalid));
        const eng::Size size = image->getContentSize();
        if (size.width > 0 && size.height > 0) image->setScale(kCellPicture / std::max(size.width, size.height));
      } else {
        SetPropTexture(image, E_PropType::PT_Card, 0);
      }
    } else {
      SetPropTexture(image, item.type(), item.sort());
    }
    const server_pb::PropBonusItem copy = item;
    image->addTouchEventListener([this, copy](eng::Widget*, eng::TouchEventType type) {
      if (type == eng::TouchEventType::Ended) showAttachment(copy);
    });
    strip->pushBackItem(cell);
  }
  if (mail_->props_size() > 0) showAttachment(mail_->props(0));
}

void MailDetail::showAttachment(const server_pb::PropBonusItem& item) {
  const int count = item.type() == E_PropType::PT_Card ? item.number() : item.val();
  find<eng::Text>("gift_detail")->setString(typeName(item.type()) + "* " + std::to_string(count));
}

}  // namespace cardduel
