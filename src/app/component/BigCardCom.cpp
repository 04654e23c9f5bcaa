/*
 * Draws one card face from a view record laid over the card's table entry, where a value in the
 * record wins over the table. The constructor loads the layout, keeps raw pointers to its nodes,
 * adds its own text box and hands over to initUI, which runs the drawing steps in order. Those
 * steps read record_ without checking it, so they need a record to be set. The text has two
 * states, collapsed in the text box or expanded in the panel, and the panel's visibility is the
 * only place that state is kept.
 */
#include "app/component/BigCardCom.h"

#include <algorithm>
#include <stdexcept>

#include "app/component/CardAnimationPlayer.h"
#include "app/component/CardFaceLook.h"
#include "app/data/CardArtFiles.h"
#include "app/data/CardTables.h"
#include "app/utils/Window.h"
#include "app/utils/socket/KQUSocket.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/core/Log.h"
#include "engine/ui/Layout.h"
#include "lobby/skin_record.pb.h"

namespace cardduel {
namespace {

constexpr const char* kLayout = "bigCard.csb";
constexpr const char* kSkinAnimation = "animation";
constexpr const char* kUnknownName = "未知卡牌";
constexpr const char* kUnknownText = "本地卡牌数据中没有这张卡。";
constexpr const char* kStarImage = "img_star.png";
constexpr const char* kStarFont = "HYPangDunDunJ-2.ttf";
constexpr const char* kTextFont = "kaitijiancu.ttf";
constexpr float kStarFontSize = 40;
constexpr float kStarOutline = 3;
// Star i sits at x = 201 + 20 * i, so stars of a high level run on to the right in one row.
constexpr eng::Vec2 kFirstStar{201, 485};
constexpr float kStarStep = 20;
constexpr eng::Vec2 kStarLabelAt{228, 470};
constexpr float kTextFontSize = 35;
constexpr eng::Rect kTextBox{94, 68, 520, 200};  // lower left corner and size, face coordinates
constexpr int kCollapsedLines = 4;
// 153 of 255, a cover that is 60 percent opaque.
constexpr uint8_t kGrayAlpha = 153;
constexpr int kCoverZ = 1000;
constexpr int kDrawnZ = 10;
const eng::Color4B kTextColor{242, 236, 220, 255};  // on the frame's dark text panel
const eng::Color4B kOutlineColor{58, 34, 8, 255};

std::string limitIconName(int limit) { return "icon_limit" + std::to_string(limit) + ".png"; }

}  // namespace

// A missing node and a node of another type both end in the exception, since the cast gives null
// for either. The pointers set in the constructor are therefore never null.
template <class T>
T* BigCardCom::need(std::string_view name) const {
  auto* node = dynamic_cast<T*>(root_->findNode(name));
  if (!node) throw std::logic_error(std::string(kLayout) + " has no node " + std::string(name));
  return node;
}

// The initialisers run in the order the members are declared: root_ has to come before every
// need() call, and artWindow_ has to take the size of art_ before loadArt puts another picture
// into it.
BigCardCom::BigCardCom(CardViewRecord record)
    : record_(std::move(record)),
      root_(eng::layout::load(kLayout)),
      art_(need<eng::ImageView>("cardImg")),
      artWindow_(art_->getContentSize()),
      skinHolder_(need("sk_card")),
      frame_(need<eng::ImageView>("frameImg")),
      element_(need("element")),
      attrBackground_(need<eng::ImageView>("attrIcon")),
      attrIcon_(need<eng::ImageView>("icon_element")),
      atkDef_(need("atkDef")),
      sword_(need<eng::ImageView>("img_sword")),
      shield_(need<eng::ImageView>("img_shield")),
      attack_(need<eng::Text>("attack")),
      defense_(need<eng::Text>("defense")),
      name_(need<eng::Text>("Text_3")),
      raceIcon_(need<eng::ImageView>("img_race")),
      typeWords_(need<eng::Text>("text_race")),
      panel_(need<eng::ImageView>("bg_detailMFT")),
      panelText_(need<eng::Text>("Text_1")),
      limitIcon_(need<eng::ImageView>("icon_limit")),
      levelBand_(need("levelBand")),
      unknownMark_(need("unknownMark")),
      playButton_(need<eng::Button>("btn_play")),
      bindButton_(need<eng::Button>("btn_bind")),
      bindLabel_(need<eng::Text>("Text")) {
  setContentSize(kFaceSize);
  setAnchorPoint({0.5f, 0.5f});
  setCascadeColorEnabled(true);
  addChild(root_);
  textBox_ = eng::Text::create("", kTextFont, kTextFontSize);
  textBox_->setName("card_text");
  textBox_->setTextColor(kTextColor);
  textBox_->setTextAreaSize({kTextBox.w, kTextBox.h});
  textBox_->setAlignment(eng::HAlign::Left, eng::VAlign::Top);
  textBox_->setAnchorPoint({0, 1});
  // The anchor is the top left corner, so y is the upper edge of the box: 68 + 200 = 268.
  textBox_->setPosition(kTextBox.x, kTextBox.y + kTextBox.h);
  root_->addChild(textBox_, kDrawnZ);
  // Wired once, so the mode of the record given at construction decides whether a tap on the panel
  // collapses it.
  if (fullMode()) {
    panel_->setTouchEnabled(true);
    panel_->addTouchEventListener([this](eng::Widget*, eng::TouchEventType t) {
      if (t == eng::TouchEventType::Ended) refreshDetail(false);
    });
  }
  // Both buttons are wired in either mode, and setCardImg decides whether they show. The handlers
  // read record_ when tapped, so they follow a record set later.
  bindButtonClickEffect(bindButton_, [this] { requestSkin(); });
  bindButtonClickEffect(playButton_, [this] {
    if (record_ && record_->id) playCardAnimation(*record_->id);
  });
  initUI(record_);
}

// Sends the bind of the face on show, not realbind, the one in use; a record without a bind asks
// for 0.
void BigCardCom::requestSkin() {
  if (!record_ || !record_->id) return;
  server_pb::ReqEnableShineCardSkin request;
  request.set_id(*record_->id);
  request.set_cut(record_->bind.value_or(0));
  KQUSocket::send(request);
}

const CardEntry* BigCardCom::table() const {
  return record_ && record_->id ? cardTables().card(*record_->id) : nullptr;
}

// Type 0 stands for a card without a table entry, and the pictures and type words are then chosen
// for 0.
int BigCardCom::shownType() const {
  const auto* card = table();
  return card ? card->type : 0;
}

// refreshDetail has to come last: it sets the visibility of the stars and label that setStarImg
// has just created and of the band under them. A null record returns before anything is drawn.
void BigCardCom::initUI(CardViewRecord record) {
  record_ = std::move(record);
  if (!record_) return;
  switchCardShowAndData();
  setCardImg();
  setCardDetail();
  setAtkDefName();
  setStarImg();
  setRace();
  refreshDetail(false);
}

void BigCardCom::setCardData(CardViewRecord record) {
  if (!record) {
    record_.reset();
    return;
  }
  initUI(std::move(record));
}

void BigCardCom::switchCardShowAndData() {
  const bool monster = cardKind(shownType()) == CardKind::Monster;
  element_->setVisible(table() != nullptr);
  atkDef_->setVisible(monster);
  typeWords_->setVisible(true);
}

// Skips the load when the view already has this picture, which is common when a face is redrawn.
void BigCardCom::setPicture(eng::ImageView* view, const std::string& picture) {
  if (view->getImage() != picture) view->loadTexture(picture);
}

void BigCardCom::loadArt(const CardEntry* card) {
  const int id = record_->id.value_or(0);
  const int bind = record_->bind.value_or(0);
  // A redraw with the same id and bind keeps the art and the running skin animation. An absent id
  // or bind counts as 0 here, and the first call always loads because loadedArt_ starts empty.
  if (loadedArt_ == std::pair{id, bind}) return;
  loadedArt_ = {id, bind};
  skinHolder_->removeAllChildren();
  if (!card) {
    art_->setVisible(false);
    return;
  }
  art_->setVisible(true);
  art_->loadTexture(cardFaceImage(card->originalid));
  // The art fills the window of the frame whatever the size of its picture.
  const auto size = art_->getContentSize();
  // The larger ratio makes the picture cover the window, with the excess running over one side: a
  // 250 x 100 picture in a 500 x 400 window has ratios 2 and 4, is scaled by 4 and becomes 1000 x
  // 400. The test for zero avoids a division by zero.
  if (size.width > 0 && size.height > 0)
    art_->setScale(std::max(artWindow_.width / size.width, artWindow_.height / size.height));
  if (faceStyleFor(bind) == FaceStyle::Diamond) addSkinAnimation(card->originalid);
}

void BigCardCom::addSkinAnimation(int originalid) {
  const std::string skeleton = diamondSkinAnimation(originalid);
  auto skin = eng::anim::SkeletonNode::create(skeleton + ".json", skeleton + ".atlas");
  skin->setAnimation(kSkinAnimation, true);
  skinHolder_->addChild(skin);
}

void BigCardCom::setCardImg() {
  const auto* card = table();
  loadArt(card);
  unknownMark_->setVisible(!card);
  const FaceStyle style = faceStyleFor(record_->bind);
  // Set on every redraw and not in loadArt, since isHideFlash may change while id and bind stay
  // the same and loadArt returns early.
  skinHolder_->setVisible(style == FaceStyle::Diamond && !record_->isHideFlash);
  const auto pictures = facePictures(shownType(), style);
  setPicture(frame_, pictures.frame);
  setPicture(panel_, pictures.panel);
  setPicture(attrBackground_, pictures.attributeBackground);
  setPicture(sword_, pictures.sword);
  setPicture(shield_, pictures.shield);
  updateAttr();
  setSkinButton();
  playButton_->setVisible(fullMode() && record_->isBindEffect);
  setLimitIcon(card);
}

// Only a full face whose source allows the switch gets the button. Its state is worked out from
// the bind on show, the bind in use and the list of shine skins, with a missing list taken as
// empty.
void BigCardCom::setSkinButton() {
  const bool offered = fullMode() && offersSkinSwitch(record_->from);
  bindButton_->setVisible(offered);
  if (!offered) return;
  const auto state =
      skinButtonState(record_->bind.value_or(0), record_->realbind, record_->shine.value_or(std::vector<int>{}));
  bindButton_->setEnabled(state.enabled);
  bindButton_->setBright(state.enabled);
  bindLabel_->setString(state.label);
}

void BigCardCom::setLimitIcon(const CardEntry* card) {
  if (!record_->isShowLimit) return;
  // A card without a count is taken as 3, the value from which no icon is shown; a count of 1
  // shows icon_limit1.png.
  const int limit = card && card->limitCnt ? *card->limitCnt : 3;
  limitIcon_->setVisible(limit < 3);
  if (limit < 3) setPicture(limitIcon_, limitIconName(limit));
}

// Without a table entry the old icon stays, but switchCardShowAndData has hidden its parent
// element_ by then.
void BigCardCom::updateAttr() {
  const auto* card = table();
  if (!card) return;
  const int attribute = record_->attribute.value_or(card->attribute);
  if (auto icon = attributeIcon(card->type, attribute)) setPicture(attrIcon_, *icon);
}

void BigCardCom::setAtkDefName() {
  const auto* card = table();
  // The record's own name comes first, then the table's, then the text for unknown cards.
  name_->setString(record_->name.value_or(card ? card->name : kUnknownName));
  const bool monster = cardKind(shownType()) == CardKind::Monster;
  atkDef_->setVisible(monster);
  if (!monster) return;
  attack_->setString(std::to_string(record_->atk.value_or(card->atk)));
  defense_->setString(std::to_string(record_->def.value_or(card->def)));
}

void BigCardCom::setRace() {
  const auto* card = table();
  const auto icon = card ? raceIcon(record_->race.value_or(card->race)) : std::nullopt;
  raceIcon_->setVisible(icon.has_value());
  if (icon) setPicture(raceIcon_, *icon);
  typeWords_->setString(typeWords(shownType()));
}

// Rebuilds the row from nothing. The old stars have to leave their parent as well, because
// clearing the vector alone would not detach them from root_.
void BigCardCom::setStarImg() {
  for (auto& star : stars_) star->removeFromParent();
  stars_.clear();
  if (starLabel_) starLabel_->removeFromParent();
  starLabel_.reset();
  const auto* card = table();
  const int level = card ? card->level : 0;
  levelBand_->setVisible(level > 0);
  if (level <= 0) return;
  for (int i = 0; i < level; ++i) {
    auto star = eng::Sprite::create(kStarImage);
    star->setPosition(kFirstStar.x + kStarStep * static_cast<float>(i), kFirstStar.y);
    root_->addChild(star, kDrawnZ);
    stars_.push_back(std::move(star));
  }
  starLabel_ = eng::Label::create("x" + std::to_string(level), kStarFont, kStarFontSize);
  starLabel_->enableOutline(kOutlineColor, kStarOutline);
  starLabel_->setAnchorPoint({0, 0.5f});
  // Moves with the last star: at level 4 that star is at x = 201 + 60 = 261 and the label starts
  // at 228 + 60 = 288.
  starLabel_->setPosition(kStarLabelAt.x + kStarStep * static_cast<float>(level - 1), kStarLabelAt.y);
  root_->addChild(starLabel_, kDrawnZ);
}

void BigCardCom::setCardDetail() {
  const auto* card = table();
  const std::string text = card ? card->desc : kUnknownText;
  textBox_->setString(text);
  panelText_->setString(text);
  // The line count is that of the string set just above, so the text has to be set first. Four
  // lines stay plain; a fifth makes the text expandable.
  const bool expandable = fullMode() && textBox_->getLineCount() > kCollapsedLines;
  // The tap area exists only while the text is expandable, and a redraw with another long text
  // reuses it.
  if (expandable && !tapArea_) {
    tapArea_ = std::make_shared<eng::Widget>();
    tapArea_->setContentSize({kTextBox.w, kTextBox.h});
    tapArea_->setPosition(kTextBox.x, kTextBox.y);
    tapArea_->setTouchEnabled(true);
    tapArea_->addTouchEventListener([this](eng::Widget*, eng::TouchEventType t) {
      if (t == eng::TouchEventType::Ended) toggleDetail();
    });
    root_->addChild(tapArea_, kDrawnZ);
  } else if (!expandable && tapArea_) {
    tapArea_->removeFromParent();
    tapArea_.reset();
  }
}

// Expanding hides the stars, their label and the band along with the short text. On collapse the
// band returns only if there are stars, so a card of level 0 keeps it hidden.
void BigCardCom::refreshDetail(bool isShow) {
  panel_->setVisible(isShow);
  textBox_->setVisible(!isShow);
  for (auto& star : stars_) star->setVisible(!isShow);
  if (starLabel_) starLabel_->setVisible(!isShow);
  levelBand_->setVisible(!isShow && !stars_.empty());
}

// The cover's existence is the gray state, so repeated calls with one value change nothing. Its z
// order of 1000 puts it over the stars and text at 10.
void BigCardCom::setGray(bool isGray) {
  if (isGray && !grayCover_) {
    grayCover_ = eng::ColorLayer::create({0, 0, 0, kGrayAlpha}, kFaceSize);
    root_->addChild(grayCover_, kCoverZ);
  } else if (!isGray && grayCover_) {
    grayCover_->removeFromParent();
    grayCover_.reset();
  }
}

// Leaves f.card untouched when there is no record or no id.
void BigCardCom::facts(eng::NodeFacts& f) const {
  if (record_ && record_->id) f.card = *record_->id;
}

}  // namespace cardduel
