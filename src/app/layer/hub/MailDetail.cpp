/*
 * Shows the one mail it holds and claims its attachments. The constructor fills the texts and the
 * gift strip, starts the looping effects and connects the buttons. The claim button only sends a
 * request; the window stays open until the claim's reply arrives as an event. The close button and
 * a successful claim both leave through finish, which tells the opener.
 */
#include "app/layer/hub/MailDetail.h"

#include "app/data/CardArtFiles.h"
#include "app/data/CardTables.h"
#include "app/layer/hub/RelayEvents.h"
#include "app/utils/Globals.h"
#include "app/utils/Popups.h"
#include "app/utils/Titles.h"
#include "engine/render/Texture.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "lobby/mail_mall.pb.h"
#include "lobby/rank_quest.pb.h"

#include <fmt/format.h>

namespace cardduel {

namespace {

const ReplyEvent kClaimed{"MSG_RspGetEmailBonus"};
constexpr float kCellPicture = 130;
const char* const kUnknownType = "奖励";

// The sprite-frame atlases the detail's layout draws from: the claim button's light and the
// letter's sparkles.
struct FrameStrip {
  const char* atlas;
  const char* stem;
  int frames;
};
const FrameStrip kButtonLight{"effect/btn/btneffect.plist", "btneffect", 12};
const FrameStrip kSparkles{"effect/mail/mailEffect.plist", "mailEffect", 10};
constexpr float kFrameTime = 1.f / 20;
constexpr int kButtonLightRest = 28;  // frames without light between two sweeps

// Called while the base class is being initialised, so the atlases are loaded before the layout
// that draws from them. Looking for a strip's first frame avoids adding an atlas that is already
// there.
const std::string& withEffectAtlases(const std::string& layout) {
  auto& textures = eng::TextureCache::get();
  for (const FrameStrip* strip : {&kButtonLight, &kSparkles})
    if (!textures.hasFrame(fmt::format("{}_01.png", strip->stem))) textures.addAtlas(strip->atlas);
  return layout;
}

// Loops the image through the strip's frames, from `first`, resting `rest` frame times after each round.
void playStrip(eng::ImageView* image, const FrameStrip& strip, int first, int rest) {
  // The images are looked up with tryFind, so a layout without one simply goes without that
  // effect.
  if (!image) return;
  // The count is advanced before it is used, so a `first` of 1 draws the picture ending in `_02`
  // first. The strip is captured by reference, which requires it to outlive the image, as the
  // constants above do.
  auto tick = std::make_shared<int>(first - 1);
  image->schedule([image, &strip, tick, rest](float) {
    *tick = (*tick + 1) % (strip.frames + rest);
    // The button light counts from 0 to 39: steps 0 to 11 show its 12 pictures and steps 12 to 39
    // hide it. At 20 steps a second one round takes two seconds.
    image->setVisible(*tick < strip.frames);
    if (*tick < strip.frames)
      image->sprite()->setFrame(eng::TextureCache::get().frame(fmt::format("{}_{:02d}.png", strip.stem, *tick + 1)));
  }, kFrameTime);
}

const std::string kLayout = "ui/MainScene/layer_open.csb";

// A type outside the table gets the general word instead of an out-of-range read.
std::string typeName(int type) {
  return type >= 0 && type < static_cast<int>(PropType.size()) ? std::string(PropType[static_cast<size_t>(type)]) : kUnknownType;
}

}  // namespace

MailDetail::MailDetail(std::shared_ptr<const server_pb::EmailItem> mail, std::function<void()> callback,
                       std::shared_ptr<HubWorld> world)
    : Window(withEffectAtlases(kLayout)), mail_(std::move(mail)), callback_(std::move(callback)), world_(std::move(world)) {
  find<eng::Text>("text_detail")->setString(mail_->title());
  find<eng::Text>("text_detail_info")->setString("亲爱的" + world_->badge().nickName + " :\n  " + mail_->detail());
  // Cleared before updateGiftList, which writes the first attachment here; a mail without
  // attachments leaves it blank.
  find<eng::Text>("gift_detail")->setString("");
  updateGiftList();
  playStrip(tryFind<eng::ImageView>("reward_shine"), kButtonLight, 1, kButtonLightRest);
  playStrip(tryFind<eng::ImageView>("mail_sparkle"), kSparkles, 1, 0);
  // Starting five steps after the other sparkle, in a strip of ten, keeps the two half a round
  // apart.
  playStrip(tryFind<eng::ImageView>("mail_sparkle_low"), kSparkles, 6, 0);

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
    // Sent once however many cards the bonus holds, and not at all when it holds none.
    if (heldACard) world_->sendEmpty(pbc::MSG_ReqGetUserKaku);
    showPopup("领取成功", 0);
    finish();
  });
}

// The callback is moved out before closing, so it runs at most once even if finish is called
// again, and it no longer depends on the window's members when it runs.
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
        // The longer side is brought to 130: a picture of 260 by 390 is scaled by one third. The
        // check on the size prevents a division by zero.
        if (size.width > 0 && size.height > 0) image->setScale(kCellPicture / std::max(size.width, size.height));
      } else {
        SetPropTexture(image, E_PropType::PT_Card, 0);
      }
    } else {
      SetPropTexture(image, item.type(), item.sort());
    }
    // The listener keeps its own copy, because `item` is only the loop's reference.
    const server_pb::PropBonusItem copy = item;
    image->addTouchEventListener([this, copy](eng::Widget*, eng::TouchEventType type) {
      if (type == eng::TouchEventType::Ended) showAttachment(copy);
    });
    strip->pushBackItem(cell);
  }
  // The first attachment is described at once, without waiting for a tap.
  if (mail_->props_size() > 0) showAttachment(mail_->props(0));
}

void MailDetail::showAttachment(const server_pb::PropBonusItem& item) {
  // Cards carry their count in `number` and the other types in `val`; a card item with number 2
  // ends in `* 2`.
  const int count = item.type() == E_PropType::PT_Card ? item.number() : item.val();
  find<eng::Text>("gift_detail")->setString(typeName(item.type()) + "* " + std::to_string(count));
}

}  // namespace cardduel
