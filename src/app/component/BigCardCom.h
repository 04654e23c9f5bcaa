// The full face of one card, 694 x 1036: art with the optional shine skin, the frame and panels
// of its kind in gold or diamond style, icons, level stars, name, numbers, type words and text.
// In small mode it is the picture inside a thumbnail; in full mode it also offers the effect
// preview, the skin switch and the expandable text.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "app/component/CardViewData.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Controls.h"

namespace cardduel {

struct CardEntry;

class BigCardCom : public eng::Node {
 public:
  static constexpr eng::Size kFaceSize{694, 1036};

  explicit BigCardCom(CardViewRecord record);

  // Takes the record and redraws everything, ending with the text collapsed.
  void initUI(CardViewRecord record);
  // With a record, the same as initUI; without one the face forgets its record and keeps its look.
  void setCardData(CardViewRecord record);
  void setGray(bool isGray);
  bool isGray() const { return grayCover_ != nullptr; }

  void switchCardShowAndData();
  void setCardImg();
  void setCardDetail();
  void refreshDetail(bool isShow);
  void setStarImg();
  void updateAttr();
  void setAtkDefName();
  void setRace();

  const CardViewRecord& record() const { return record_; }
  bool isDetailExpanded() const { return panel_->isVisible(); }
  bool hasDetailTapArea() const { return tapArea_ != nullptr; }
  size_t starCount() const { return stars_.size(); }
  void facts(eng::NodeFacts& f) const override;

 private:
  template <class T = eng::Node>
  T* need(std::string_view name) const;
  // The card's table record; nullptr for an id outside the catalogue.
  const CardEntry* table() const;
  bool fullMode() const { return record_ && !record_->isSmallCard; }
  int shownType() const;
  void loadArt(const CardEntry* card);
  void addSkinAnimation(int originalid);
  void setSkinButton();
  void setLimitIcon(const CardEntry* card);
  void setPicture(eng::ImageView* view, const std::string& picture);
  void toggleDetail() { refreshDetail(!panel_->isVisible()); }
  // The skin switch asks the server to use the skin of the face shown; the reply is relayed.
  void requestSkin();

  CardViewRecord record_;
  eng::Node::Ptr root_;
  eng::ImageView* art_;
  eng::Size artWindow_;
  eng::Node* skinHolder_;
  eng::ImageView* frame_;
  eng::Node* element_;
  eng::ImageView* attrBackground_;
  eng::ImageView* attrIcon_;
  eng::Node* atkDef_;
  eng::ImageView* sword_;
  eng::ImageView* shield_;
  eng::Text* attack_;
  eng::Text* defense_;
  eng::Text* name_;
  eng::ImageView* raceIcon_;
  eng::Text* typeWords_;
  eng::ImageView* panel_;
  eng::Text* panelText_;
  eng::ImageView* limitIcon_;
  eng::Node* levelBand_;  // under the stars
  eng::Node* unknownMark_;
  eng::Button* playButton_;
  eng::Button* bindButton_;
  eng::Text* bindLabel_;

  std::optional<std::pair<int, int>> loadedArt_;  // card id and bind of the art on show
  std::shared_ptr<eng::Text> textBox_;
  std::shared_ptr<eng::Widget> tapArea_;
  std::vector<std::shared_ptr<eng::Sprite>> stars_;
  std::shared_ptr<eng::Label> starLabel_;
  std::shared_ptr<eng::ColorLayer> grayCover_;
};

}  // namespace cardduel
