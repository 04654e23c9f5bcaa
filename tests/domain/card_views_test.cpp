/*
 * Builds card faces, list and duel thumbnails and the inspection popup as live nodes and checks
 * what each shows for a given record. The fixture prepares the card tables, the resource search
 * and an empty running scene, then notes the error count that must still hold at the end of the
 * test. A test fills a record, hands it to a view and looks up named nodes in its layout; views
 * also write into the record they share, so several checks read the record afterwards. Touch tests
 * send phases through the director, which needs the view to be in the running scene first. The
 * last test calls the plain look functions with no scene at all.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/component/BigCardLayer.h"
#include "app/component/CardEvents.h"
#include "app/component/CardFaceLook.h"
#include "app/component/SmallCardCom.h"
#include "app/data/CardConstants.h"
#include "app/pbc/MessageIds.h"
#include "app/utils/App.h"
#include "app/utils/socket/KQUSocket.h"
#include "domain/CatalogueFixture.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "lobby/skin_record.pb.h"

namespace cardduel {
namespace {

constexpr int kEffectMonster = 1;  // level 4, ATK 1400
constexpr int kLongTextCard = 46;  // a ritual monster whose text runs over four lines

class CardViews : public test::Catalogue {
 protected:
  // The tables come first, then the file search, then the scene, so that a view built in a test
  // finds its card data and pictures ready.
  void SetUp() override {
    test::Catalogue::SetUp();
    auto& files = eng::FileUtils::get();
    // Without the environment variable the resource root stays as it was.
    if (const char* res = std::getenv("CARDDUEL_RES")) files.setResourceRoot(res);
    // The empty entry keeps the resource root itself among the search paths, ahead of the folders
    // in ui_path.
    std::vector<std::string> paths{""};
    paths.insert(paths.end(), ui_path.begin(), ui_path.end());
    files.setSearchPaths(paths);
    eng::Director::get().reset();
    scene_ = std::make_shared<eng::Scene>("test");
    eng::Director::get().runScene(scene_);
    // Read as the last step, so an error logged during set-up is not charged to the test.
    errorsBefore_ = eng::diagnostics().errors;
  }
  // The error count is compared rather than expected to be zero, because it carries on from
  // earlier tests. The comparison comes before the director's reset, so it covers the test body
  // and not the teardown of the scene.
  void TearDown() override {
    EXPECT_EQ(eng::diagnostics().errors, errorsBefore_) << "no view may raise an error";
    eng::Director::get().reset();
  }
  // Returns a shared record that the test keeps after giving it to a view; that is how later lines
  // can see what the view wrote into it. Fields other than the id and the source stay at their
  // defaults.
  static CardViewRecord record(int id, CardSource from = CardSource::None) {
    auto r = std::make_shared<CardViewData>();
    r->id = id;
    r->from = from;
    return r;
  }
  template <class T>
  static T* node(eng::Node* root, std::string_view name) {
    // A missing name and a node of another type both end as null here. The failure is recorded
    // with the node's name, but the test goes on, so the caller still receives that null.
    auto* found = dynamic_cast<T*>(root->findNode(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // A node of the thumbnail's own layout, not of the face inside it.
  static eng::Node* own(eng::Node* thumb, std::string_view name) {
    // Relies on the thumbnail's layout being its first child and looks among that layout's own
    // children. A search from the top could meet a node of the same name inside the face.
    auto* found = thumb->getChildren().front()->getChildByName(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  static std::string countText(eng::Node* thumb) { return dynamic_cast<eng::Text*>(own(thumb, "Text_1"))->getString(); }
  eng::ScenePtr scene_;
  long errorsBefore_ = 0;
};

TEST_F(CardViews, FacesOfEachKind) {
  struct Case {
    int id;
    std::string name, words;
    bool numbers;
    size_t stars;
  };
  // Names are read from the tables, so the cases follow the data; only the card outside the
  // catalogue needs a literal, the fallback name. Monsters have type words, numbers and stars,
  // while the spell, the trap and the unknown card have none of the three.
  const std::vector<Case> cases = {
      {kMonster, card(kMonster).name, "【通常】", true, 4},
      {kFusion, card(kFusion).name, "【效果/聚融】", true, 7},
      {kSpell, card(kSpell).name, "", false, 0},
      {kTrap, card(kTrap).name, "", false, 0},
      {kOutside, "未知卡牌", "", false, 0},
  };
  for (const auto& test : cases) {
    auto face = std::make_shared<BigCardCom>(record(test.id));
    scene_->addChild(face);
    EXPECT_EQ(node<eng::Text>(face.get(), "Text_3")->getString(), test.name) << test.id;
    EXPECT_EQ(node<eng::Text>(face.get(), "text_race")->getString(), test.words) << test.id;
    EXPECT_EQ(node<eng::Node>(face.get(), "atkDef")->isVisible(), test.numbers) << test.id;
    EXPECT_EQ(face->starCount(), test.stars) << test.id;
    eng::NodeFacts facts;
    face->facts(facts);
    // The reported id is the one from the record, even for 500, which has no table entry.
    EXPECT_EQ(facts.card, test.id);
  }
}

// One face is redrawn with record after record, so each step also checks that nothing of the
// former drawing is left over.
TEST_F(CardViews, FaceNumbersStyleAndText) {
  auto r = record(kEffectMonster, CardSource::CardMgrCoin);
  // A value in the record goes before the table: the card prints 1400, yet the face must show -2,
  // sign included.
  r->atk = -2;
  r->bind = 1;
  r->realbind = 0;
  // The frame and the button follow different fields. bind 1 selects the diamond frame, while
  // shine {0} means the skin is not owned, so the button is disabled and says so even though the
  // skin is being shown.
  r->shine = std::vector<int>{0};
  auto face = std::make_shared<BigCardCom>(r);
  EXPECT_EQ(node<eng::Text>(face.get(), "attack")->getString(), "-2");
  EXPECT_EQ(node<eng::ImageView>(face.get(), "frameImg")->getImage(), "frame_monsterD.png");
  EXPECT_EQ(node<eng::Text>(face.get(), "Text")->getString(), "未拥有");
  EXPECT_FALSE(node<eng::Button>(face.get(), "btn_bind")->isEnabled());
  // This pointer is used again after two more setCardData calls, so a redraw has to keep the skin
  // node and change just its visibility and children.
  auto* skin = node<eng::Node>(face.get(), "sk_card");
  EXPECT_TRUE(skin->isVisible());
  EXPECT_EQ(skin->getChildrenCount(), 1u) << "the shine skin loops over the art";
  auto hidden = record(kEffectMonster, CardSource::CardMgrCoin);
  hidden->bind = 1;
  hidden->isHideFlash = true;
  face->setCardData(hidden);
  EXPECT_FALSE(skin->isVisible()) << "a hidden flash plays no skin";
  EXPECT_EQ(node<eng::ImageView>(face.get(), "frameImg")->getImage(), "frame_monsterD.png") << "but keeps its style";
  face->setCardData(record(kEffectMonster));
  EXPECT_FALSE(skin->isVisible());
  EXPECT_EQ(skin->getChildrenCount(), 0u) << "the plain face drops the skin";

  auto small = record(kLongTextCard);
  // Set before the face is built, because the constructor already draws the record and decides on
  // the tap area.
  small->isSmallCard = true;
  EXPECT_FALSE(std::make_shared<BigCardCom>(small)->hasDetailTapArea()) << "small mode never expands";
  auto full = std::make_shared<BigCardCom>(record(kLongTextCard));
  ASSERT_TRUE(full->hasDetailTapArea());
  auto* text = node<eng::Text>(full.get(), "card_text");
  // The box starts at its bottom left corner with y pointing up, so the top edge is y + h.
  const eng::Rect box = text->getBoundingBox();
  EXPECT_EQ(eng::Vec2(box.x, box.y + box.h), (eng::Vec2{94, 268})) << "the text's top left corner";
  EXPECT_EQ(eng::Size(box.w, box.h), (eng::Size{520, 200}));
  // Expanded on purpose before the next record arrives; otherwise the collapsed state checked
  // below would prove nothing.
  full->refreshDetail(true);
  EXPECT_TRUE(full->isDetailExpanded());
  full->setCardData(record(kSpell));
  EXPECT_FALSE(full->hasDetailTapArea()) << "a short text removes the tap area";
  EXPECT_FALSE(full->isDetailExpanded()) << "every drawing ends collapsed";

  // Three copies is the ordinary maximum, so a limit of 3 is no restriction and gets no icon, the
  // same as no limit at all. Limits 0 and 2 do, and the number becomes part of the picture's name,
  // as in icon_limit2.png.
  for (auto [limit, shown] :
       std::vector<std::pair<std::optional<int>, bool>>{{0, true}, {2, true}, {3, false}, {{}, false}}) {
    // The limit is read from the table record, not from the view record, so it must be written
    // before the drawing. The next test's set-up rebuilds the tables, which undoes it.
    card(kMonster).limitCnt = limit;
    auto limited = record(kMonster);
    limited->isShowLimit = true;
    full->setCardData(limited);
    auto* icon = node<eng::ImageView>(full.get(), "icon_limit");
    EXPECT_EQ(icon->isVisible(), shown) << limit.value_or(-1);
    if (!shown) continue;
    EXPECT_EQ(icon->getImage(), "icon_limit" + std::to_string(*limit) + ".png");
  }

  // Gray is a state and not a counter: after two calls that turn it on, a single call turns it
  // off.
  full->setGray(true);
  full->setGray(true);
  EXPECT_TRUE(full->isGray());
  full->setGray(false);
  EXPECT_FALSE(full->isGray());
}

// Covers the list look: the thumbnail of each kind of card, the tile that stands in the list
// without being a card, and calls that belong to the duel look.
TEST_F(CardViews, ListThumbnails) {
  for (int id : {kMonster, kSpell, kTrap, kOutside}) {
    auto r = record(id, CardSource::MyCardGrpKaku);
    r->cnt = 2;
    r->isNewCard = true;
    auto thumb = std::make_shared<SmallCardCom>(r);
    scene_->addChild(thumb);
    EXPECT_FALSE(thumb->isDuelLook());
    EXPECT_EQ(countText(thumb.get()), "x2");
    EXPECT_TRUE(node<eng::Node>(thumb.get(), "btn_add")->isVisible());
    EXPECT_FALSE(node<eng::Node>(thumb.get(), "btn_cut")->isVisible());
    EXPECT_TRUE(thumb->getNewCardState());
    ASSERT_NE(thumb->face(), nullptr) << id;
    // The test never set this field; the thumbnail writes it into the shared record so that the
    // face inside is drawn in small mode.
    EXPECT_TRUE(r->isSmallCard);
    EXPECT_EQ(r->isShowBack, false);
  }

  auto tile = record(CardViewData::kAddCapacityTile, CardSource::MyCardGrpCardGrp);
  tile->isAddVolume = true;
  // A count is given on purpose: the tile must leave its count text empty even with 5 in the
  // record.
  tile->cnt = 5;
  std::vector<CardViewEvent::Type> events;
  auto thumb = std::make_shared<SmallCardCom>(tile, [&](const CardViewEvent& e) { events.push_back(e.type); });
  EXPECT_EQ(thumb->face(), nullptr) << "the tile is never drawn as a face";
  EXPECT_EQ(countText(thumb.get()), "");
  EXPECT_TRUE(node<eng::Node>(thumb.get(), "sprite_1")->isVisible());
  EXPECT_FALSE(node<eng::Node>(thumb.get(), "btn_cut")->isVisible());

  auto without = std::make_shared<CardViewData>();
  thumb->setCardId(without, {});
  // Compares pointers: the thumbnail still holds the very record it was built with, not a copy or
  // an emptied one.
  EXPECT_EQ(thumb->data(), tile) << "a record without an id changes nothing";

  // The duel look's marks have no nodes in the list look: asking for them changes nothing.
  auto listed = record(kMonster, CardSource::CardMgrCoin);
  auto plain = std::make_shared<SmallCardCom>(listed);
  plain->setCardBlink(true);
  plain->switchCardBlink();
  plain->setCardAttackState(true);
  // In the duel look this position would turn the card's back up. Here the record must keep no
  // position and its front.
  plain->updatePos(POS_FACEDOWN_DEFENSE);
  plain->setCardFrame(true);
  plain->setNum(3);
  plain->setSelectPaiDui(true, true);
  plain->updateAtk();
  plain->updateDef();
  EXPECT_FALSE(plain->isTwinkle());
  EXPECT_FALSE(listed->position);
  EXPECT_EQ(listed->isShowBack, false);
}

// Covers the duel look, where location and position decide whether the front or the back is drawn.
TEST_F(CardViews, DuelThumbnails) {
  auto hand = record(0, CardSource::BattleScene);
  hand->location = LOCATION_HAND;
  // The position says face up, yet the back is expected, so an unknown id of 0 in the hand has to
  // outweigh the position.
  hand->position = POS_FACEUP;
  auto hidden = std::make_shared<SmallCardCom>(hand);
  EXPECT_EQ(hand->isShowBack, true) << "a hand card the player may not see";
  EXPECT_TRUE(node<eng::Node>(hidden.get(), "img_cardback01_1")->isVisible());

  for (int id : {kMonster, kSpell, kTrap, kOutside}) {
    auto r = record(id, CardSource::BattleScene);
    r->location = LOCATION_MZONE;
    r->position = POS_FACEDOWN_DEFENSE;
    auto thumb = std::make_shared<SmallCardCom>(r);
    scene_->addChild(thumb);
    EXPECT_TRUE(thumb->isDuelLook());
    // Without an argument the position in the record is used, here face-down defense; the call
    // further down passes a new one and turns the card over.
    thumb->updatePos();
    EXPECT_EQ(r->isShowBack, true) << id;
    EXPECT_TRUE(node<eng::Node>(thumb.get(), "img_cardFrame_56")->isVisible());
    thumb->updatePos(POS_FACEUP_ATTACK);
    EXPECT_EQ(r->isShowBack, false) << id;
    EXPECT_FALSE(node<eng::Node>(thumb.get(), "img_cardFrame_56")->isVisible());
    EXPECT_NE(thumb->face(), nullptr) << id;
    // Spells, traps and the unknown card have no numbers to show. These calls have no check of
    // their own: they must simply log no error, which TearDown verifies.
    thumb->updateAtk();
    thumb->updateDef();
  }

  auto r = record(kEffectMonster, CardSource::BattleScene);
  r->location = LOCATION_MZONE;
  r->position = POS_FACEUP_ATTACK;
  // The unknown value is printed as a question mark but still takes part in the comparison with
  // the printed ATK, where it counts as lower than 1400 and turns the text red.
  r->attack = kUnknownStat;
  auto thumb = std::make_shared<SmallCardCom>(r);
  thumb->updateAtk();
  thumb->updateDef();
  auto* atk = node<eng::Text>(thumb.get(), "text_gongji");
  EXPECT_EQ(atk->getString(), "?");
  EXPECT_EQ(atk->getTextColor(), (eng::Color4B{255, 0, 0, 255})) << "below the printed 1400";
  EXPECT_EQ(r->defense, card(kEffectMonster).def) << "an absent DEF is filled from the table";
  EXPECT_TRUE(node<eng::Node>(thumb.get(), "img_famgyu")->isVisible());

  // The second call must not stack another blink: one switch afterwards has to be enough to end it
  // and hide the highlight.
  thumb->setCardBlink(true);
  thumb->setCardBlink(true);
  EXPECT_EQ(thumb->getNumberOfRunningActions(), 0u) << "the blink runs on the highlight node";
  thumb->switchCardBlink();
  EXPECT_EQ(thumb->isTwinkle(), false);
  EXPECT_FALSE(node<eng::Node>(thumb.get(), "img_blink_1")->isVisible());
}

// Follows one popup from opening through a change of card, then opens two more whose source or id
// changes the buttons and pages on offer.
TEST_F(CardViews, InspectionPopup) {
  auto shine = record(kEffectMonster, CardSource::CardMgrCoin);
  // Shine {1} gives the card a second page next to the plain one, and bind 1 makes that second
  // page, index 1, the one the popup opens on.
  shine->shine = std::vector<int>{1};
  shine->bind = 1;
  // The gray mark is what stands for an unowned card here; it disables Button_3, which is enabled
  // again below by records without the mark.
  shine->gray = true;
  std::vector<CardActionEvent::Type> actions;
  auto layer = std::make_shared<BigCardLayer>([&](const CardActionEvent& e) { actions.push_back(e.type); }, shine);
  scene_->addChild(layer);
  EXPECT_EQ(layer->pageCount(), 2);
  EXPECT_EQ(layer->currentPage(), 1) << "opens on the page of the skin in use";
  EXPECT_FALSE(shine->isSmallCard);
  EXPECT_TRUE(node<eng::Node>(layer.get(), "img_title")->isVisible());
  EXPECT_TRUE(node<eng::Node>(layer.get(), "ListView")->isVisible());
  EXPECT_TRUE(node<eng::Node>(layer.get(), "Button_2")->isVisible());
  EXPECT_FALSE(node<eng::Button>(layer.get(), "Button_3")->isEnabled()) << "an unowned card cannot be sold";
  // Each page is drawn with its own skin state while the second skin is in use. The labels match
  // the rows {0, 1, {1}} and {1, 1, {1}} in the last test: the plain page offers a switch, the
  // other is already active.
  EXPECT_EQ(node<eng::Text>(layer->face(0), "Text")->getString(), "启用");
  EXPECT_EQ(node<eng::Text>(layer->face(1), "Text")->getString(), "已启用");

  // Kept to compare addresses in the loop: the shine page must remain the same object when another
  // card is shown, although the new records have no shine themselves.
  BigCardCom* shinePage = layer->face(1);
  for (int id : {kSpell, kTrap, kOutside}) {
    auto plain = record(id, CardSource::CardMgrCoin);
    layer->setShowCardData(plain);
    EXPECT_FALSE(plain->isSmallCard);
    EXPECT_EQ(layer->pageCount(), 2) << "only the plain page is drawn again";
    EXPECT_EQ(layer->face(1), shinePage);
    EXPECT_EQ(layer->face(0)->record(), plain) << "the plain page shows the record itself";
    EXPECT_TRUE(node<eng::Button>(layer.get(), "Button_3")->isEnabled());
  }

  // A record without a source is just for viewing, so none of the action buttons appear. The null
  // callback shows that a popup can be built without a listener.
  auto reward = record(kMonster);
  auto viewing = std::make_shared<BigCardLayer>(nullptr, reward);
  for (const char* button : {"Button_2", "Button_3", "Button_6", "Button_7"})
    EXPECT_FALSE(node<eng::Node>(viewing.get(), button)->isVisible()) << button;

  // One id past the last card with a shine skin: the record's shine list is then not enough for a
  // second page.
  auto late = record(BigCardLayer::kLastShineCardId + 1, CardSource::MyCardGrpKaku);
  late->shine = std::vector<int>{1};
  auto beyond = std::make_shared<BigCardLayer>(nullptr, late);
  EXPECT_EQ(beyond->pageCount(), 1);
  EXPECT_TRUE(node<eng::Node>(beyond.get(), "Button_7")->isVisible());
}

// A closed popup must no longer react to the server's reply. Three of the four popups are gone
// when it arrives, so a listener left behind would raise the count above 1.
TEST_F(CardViews, OnlyOpenPopupsAnnounceTheSkinSwitch) {
  int refreshes = 0;
  // The address of this local serves as the listener's tag. The last line removes the listener by
  // it, which is needed because the callback writes to a local of this test while the push centre
  // lives on.
  const int owner = 0;
  PushCenter::get().addListener(
      kRefreshAllCardsList, [&] { ++refreshes; }, &owner);
  auto open = std::make_shared<BigCardLayer>(nullptr, record(kMonster, CardSource::CardMgrCoin));
  scene_->addChild(open);
  for (int i = 0; i < 3; ++i) {
    auto closed = std::make_shared<BigCardLayer>(nullptr, record(kMonster, CardSource::CardMgrCoin));
    scene_->addChild(closed);
    // Both ways out are tried: the popup's own close() and plain removal from the scene.
    if (i == 0)
      closed->close();
    else
      closed->removeFromParent();
  }
  server_pb::RspEnableShineCardSkin reply;
  reply.set_result(200);
  PushCenter::get().pushEvent(Event<server_pb::RspEnableShineCardSkin>(pbc::MSG_RspEnableShineCardSkin), reply);
  EXPECT_EQ(refreshes, 1);
  PushCenter::get().removeListenersByTag(&owner);
}

TEST_F(CardViews, SkinSwitchAsksTheServer) {
  // These values match the enabled row {1, 0, {1}} of the button table: the skin shown is not the
  // one in use, but it is owned. With shine {0} the button would ignore the touch.
  auto shown = record(kEffectMonster, CardSource::CardMgrCoin);
  shown->bind = 1;
  shown->realbind = 0;
  shown->shine = std::vector<int>{1};
  auto face = std::make_shared<BigCardCom>(shown);
  face->setPosition(540, 1170);
  scene_->addChild(face);
  auto* button = node<eng::Button>(face.get(), "btn_bind");
  ASSERT_TRUE(button->isEnabled());
  // The sequence number is shared by the whole process, so the test looks at its growth and not at
  // its value.
  const int before = KQUSocket::seqSend();
  // The button's centre is given in its own coordinates and converted to world space, which the
  // director expects. Began and Ended at the same point make a click.
  const auto at =
      button->convertToWorldSpace({button->getContentSize().width / 2, button->getContentSize().height / 2});
  eng::Director::get().touch(eng::TouchPhase::Began, 0, at);
  eng::Director::get().touch(eng::TouchPhase::Ended, 0, at);
  EXPECT_EQ(KQUSocket::seqSend(), before + 1) << "one counted request";
}

// The two looks report touches differently: the duel look passes on the phases themselves, the
// list look turns a whole tap into one Single event.
TEST_F(CardViews, ThumbnailTouches) {
  auto& director = eng::Director::get();
  std::vector<CardViewEvent> seen;
  auto collect = [&](const CardViewEvent& e) { seen.push_back(e); };

  auto duel = record(kMonster, CardSource::BattleScene);
  duel->location = LOCATION_MZONE;
  duel->position = POS_FACEUP_ATTACK;
  auto card = std::make_shared<SmallCardCom>(duel, collect);
  card->setPosition(540, 1170);
  scene_->addChild(card);
  const eng::Vec2 at{540, 1170};
  // Four touches give three events. Began passes, the move of 10 units is swallowed, the one of 11
  // passes as Moved, and the end 400 units to the side arrives as Cancelled.
  director.touch(eng::TouchPhase::Began, 0, at);
  director.touch(eng::TouchPhase::Moved, 0, at + eng::Vec2{10, 0});
  director.touch(eng::TouchPhase::Moved, 0, at + eng::Vec2{0, -11});
  director.touch(eng::TouchPhase::Ended, 0, at + eng::Vec2{400, 0});
  ASSERT_EQ(seen.size(), 3u) << "a move of 10 units passes nothing, 11 pass one";
  EXPECT_EQ(seen[0].event->name, eng::TouchPhase::Began);
  EXPECT_EQ(seen[1].event->name, eng::TouchPhase::Moved);
  EXPECT_EQ(seen[2].event->name, eng::TouchPhase::Cancelled) << "an end outside the card";
  EXPECT_EQ(seen[2].type, CardViewEvent::Type::Choose);
  EXPECT_EQ(seen[2].data, duel);
  // The next thumbnail is placed at the same point, so this one must be gone or it could take part
  // in those touches.
  card->removeFromParent();

  seen.clear();
  auto listed = record(kSpell, CardSource::CardMgrCoin);
  listed->hideSelect = true;
  auto thumb = std::make_shared<SmallCardCom>(listed, collect);
  thumb->setPosition(540, 1170);
  scene_->addChild(thumb);
  director.touch(eng::TouchPhase::Began, 0, at);
  director.touch(eng::TouchPhase::Ended, 0, at);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].type, CardViewEvent::Type::Single);
  EXPECT_EQ(seen[0].node, thumb.get());
  EXPECT_FALSE(own(thumb.get(), "Image_2")->isVisible()) << "hideSelect keeps the selection frame hidden";
}

TEST(CardFaceLook, TypeWordsAndSkinButton) {
  // TYPE_TUNER adds no word of its own, and a monster with an effect is named by it, without the
  // word for a plain monster.
  EXPECT_EQ(typeWords(TYPE_MONSTER | TYPE_EFFECT | TYPE_TUNER), "【效果】");
  EXPECT_EQ(typeWords(TYPE_MONSTER | TYPE_EFFECT | TYPE_FUSION), "【效果/聚融】");
  EXPECT_EQ(typeWords(TYPE_SPELL | TYPE_QUICKPLAY), "【速攻】");
  EXPECT_EQ(typeWords(TYPE_SPELL), "");
  EXPECT_EQ(facePictures(TYPE_MONSTER | TYPE_FUSION, FaceStyle::Gold).attributeBackground, "bg_element_m.png");
  EXPECT_EQ(facePictures(TYPE_SPELL, FaceStyle::Diamond).frame, "frame_magicD.png");
  // A monster's icon depends on its attribute, and this one has none. A trap's icon comes from its
  // kind, so the attribute passed in the next line has no influence.
  EXPECT_EQ(attributeIcon(TYPE_MONSTER, ATTRIBUTE_DEVINE), std::nullopt);
  EXPECT_EQ(attributeIcon(TYPE_TRAP, ATTRIBUTE_FIRE), "icon_trap.png");

  struct Case {
    int bind;
    std::optional<int> realbind;
    std::vector<int> shine;
    bool enabled;
    const char* label;
  };
  // When bind equals realbind the skin is in use and the button is off. Otherwise the shine state
  // decides: 0 is not owned and stays off, 1 and 2 are both enabled but carry different labels.
  for (const auto& c : std::vector<Case>{{1, 1, {1}, false, "已启用"},
                                         {0, 1, {1}, true, "启用"},
                                         {1, 0, {0}, false, "未拥有"},
                                         {1, 0, {1}, true, "启用"},
                                         {1, 0, {2}, true, "使用"}}) {
    const auto state = skinButtonState(c.bind, c.realbind, c.shine);
    EXPECT_EQ(state.enabled, c.enabled) << c.label;
    EXPECT_EQ(state.label, c.label);
  }
}

}  // namespace
}  // namespace cardduel
