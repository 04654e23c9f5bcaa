/*
 * Showing the panel rebuilds the avatar rows and selects the first avatar; a tap on a head moves
 * the highlight and the stored choice together. Confirming checks the typed name and hands it on
 * with that choice.
 */
#include "app/layer/login/NicknamePanel.h"

#include "app/layer/login/LoginForms.h"
#include "app/utils/Popups.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

namespace cardduel {

namespace {
constexpr float kCellSize = 146;
constexpr float kHeadSize = 126;
// The nine avatars stand in rows of three, so that all of them are in sight at once.
constexpr int kPerRow = 3;
constexpr float kCellGap = 24;
}  // namespace

NicknamePanel::NicknamePanel(NicknameActions actions) : Window(kLayout, Options{true, 0}), actions_(std::move(actions)) {
  onTap("Button_4", [this] {
    const std::string name = find<eng::EditBox>("TextField_7")->getText();
    if (auto refusal = login_forms::checkNickname(name, actions_.hasSensitiveWord)) return showPopup(*refusal);
    if (actions_.create) actions_.create(name, avatar_);
  });
}

void NicknamePanel::switchNickImg() {
  setVisible(true);
  auto* list = find<eng::ListView>("ListView_1");
  list->removeAllItems();
  // These are plain pointers into the items just removed, so they must go at the same time.
  lights_.clear();
  eng::Node::Ptr row;
  for (int avatar = 1; avatar <= kAvatars; ++avatar) {
    // Avatars count from 1 and columns from 0: avatar 4 gives column 0 and opens the second row.
    const int column = (avatar - 1) % kPerRow;
    if (column == 0) {
      row = eng::Widget::create();
      // Three cells and the two gaps between them: 3 * 146 + 2 * 24 = 486.
      row->setContentSize({kPerRow * kCellSize + (kPerRow - 1) * kCellGap, kCellSize});
      list->pushBackItem(row);
    }
    auto cell = eng::Widget::create();
    cell->setContentSize({kCellSize, kCellSize});
    cell->setPosition({column * (kCellSize + kCellGap), 0});
    auto item = eng::layout::load(kItemLayout);
    cell->addChild(item);
    auto* head = findIn<eng::ImageView>(item.get(), "imghead");
    head->loadTexture("GlobalRes/img_head_" + std::to_string(avatar) + ".png");
    head->setContentSize({kHeadSize, kHeadSize});
    lights_.push_back(findIn(item.get(), "imglight"));
    // The avatar number is captured by value, so each head keeps its own after the loop moves on.
    bindButtonClickEffect(head, [this, avatar] { choose(avatar); });
    row->addChild(cell);
  }
  choose(1);
}

void NicknamePanel::choose(int avatar) {
  avatar_ = avatar;
  // Light i belongs to avatar i + 1, which holds because the lights were pushed in avatar order.
  for (std::size_t i = 0; i < lights_.size(); ++i) lights_[i]->setVisible(static_cast<int>(i) + 1 == avatar);
}

}  // namespace cardduel
