/*
 * Turns the text typed into the dialog into a deck and opens the viewer on top of it, or shows a
 * tip and stays open.
 */
#include "app/layer/deck/ImportCardGroupLayer.h"

#include "app/data/CardTables.h"
#include "app/domain/deck/DeckCode.h"
#include "app/layer/deck/ShowCardGroupLayer.h"
#include "app/utils/Popups.h"
#include "engine/ui/EditBox.h"

namespace cardduel {

ImportCardGroupLayer::ImportCardGroupLayer() : Window(kLayout) {
  auto* field = find<eng::EditBox>("TextField_1");
  // A limit the field already has is kept; only zero or less is replaced by 4000.
  if (field->getMaxLength() <= 0) field->setMaxLength(kMostCodeCharacters);
  find<eng::Node>("Text_1")->setVisible(false);
  onTap("Button_1", [this] { close(); });
  onTap("Button_2", [this] { readCode(); });
}

void ImportCardGroupLayer::readCode() {
  // The reader tests card ids against the card tables.
  auto deck = readDeckCode(find<eng::EditBox>("TextField_1")->getText(),
                           [](int id) { return cardTables().card(id) != nullptr; });
  if (!deck) return showTip("导入卡组代码输入错误，请重新输入！");
  addChild(std::make_shared<ShowCardGroupLayer>(DeckViewMode::import, std::vector<CardGroup>{*deck}));
}

}  // namespace cardduel
