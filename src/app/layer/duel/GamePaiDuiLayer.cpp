/*
 * Shows a prompt's cards as a row of thumbnails in a panel whose height and title depend on the
 * seat and the prompt type. Taps, the confirm button and the time-out are passed to the prompt's
 * callbacks, and none of them closes the window here. The opener can later mark or redraw single
 * cards through setSelectState and refresh, which find the thumbnails by their card.
 */
#include "app/layer/duel/GamePaiDuiLayer.h"

#include "app/battle/BoardCard.h"
#include "app/data/CardConstants.h"
#include "app/layer/duel/GameAskLayer.h"
#include "engine/input/Touch.h"
#include "engine/ui/ListView.h"

namespace cardduel {

namespace {

// A sideways card is scaled by 138 / 206, about 0.67, which brings a length of 206 down to 138.
constexpr eng::Size kCell{138, 206};
constexpr float kOwnerBelow = 20;

// The badge of where a listed card lies; none for a place without one (the extra deck among them).
std::optional<std::string_view> placeBadge(int location) {
  // Compares the whole value instead of testing bits, so a location combined with other flags gets
  // no badge unless the combination is itself listed.
  switch (location) {
    case LOCATION_HAND: return "CGWFlagHand";
    case LOCATION_GRAVE: return "CGWFlagGrave";
    case LOCATION_DECK: return "CGWFlagDeck";
    case LOCATION_REMOVED: return "CGWFlagRemoved";
    case LOCATION_ONFIELD:
    case LOCATION_MZONE:
    case LOCATION_SZONE: return "CGWFlagMSZone";
    default: return std::nullopt;
  }
}

void addBadge(eng::Widget& cell, std::string_view name, eng::Vec2 at) {
  auto badge = eng::ImageView::create("CardGroupRes/" + std::string(name) + ".png");
  badge->setAnchorPoint({0.5f, 0.5f});
  badge->setPosition(at);
  cell.addChild(badge, 2);
}

struct Placement {
  std::string_view title;
  float y;
};

// Types without a line of their own fall through to a default: "img_title_select" for the player's
// seat, and "img_title_other_mu" for the other one, which has only two titles.
Placement placementOf(bool self, std::string_view type) {
  if (self) {
    if (type == "yi") return {"img_title_self_yi", 1025};
    if (type == "mu") return {"img_title_self_mu", 1025};
    if (type == "he") return {"img_title_ronghe", 550};
    return {"img_title_select", 1250};
  }
  if (type == "yi") return {"img_title_other_yi", 1475};
  return {"img_title_other_mu", 1475};
}

}  // namespace

GamePaiDuiLayer::GamePaiDuiLayer(std::string_view seat, std::string_view type, CardListPrompt prompt, bool isTouchClose)
    : Window("BattleScene/paiduiNode.csb"), prompt_(std::move(prompt)) {
  const Placement placement = placementOf(seat == "self", type);
  find("panel_list")->setPositionY(placement.y);
  find(placement.title)->setVisible(true);
  // The confirm button appears only for a prompt that has a use for it.
  if (prompt_.onConfirmClick) {
    find("btn_ok")->setVisible(true);
    onTap("btn_ok", [this] {
      if (prompt_.onConfirmClick) prompt_.onConfirmClick();
    });
  }
  if (isTouchClose) {
    // A touch on the panel counts as inside, so scrolling or picking a card does not close the
    // list.
    onTouchOutside([this] { close(); }, [this](const eng::Touch& t) { return find("panel_list")->hitTest(t.location); });
  }
  addCards();
  if (!prompt_.time) return;
  // The timer runs on this window and writes to its own label.
  runListCountdown(*this, *find<eng::Text>("text_time"), *prompt_.time, [this] {
    if (prompt_.onTimeOver) prompt_.onTimeOver();
  });
}

void GamePaiDuiLayer::addCards() {
  auto* list = find<eng::ListView>("ListView");
  list->removeAllItems();
  for (const CardRef& card : prompt_.cards) {
    auto cell = std::make_shared<eng::Widget>();
    cell->setContentSize(kCell);
    auto thumb = BoardCard::create(card, 1, false);
    thumb->setPosition(kCell.width / 2, kCell.height / 2);
    // A card in defence lies sideways: shrunk to the cell's width, it keeps clear of its neighbours.
    if (thumb->sideways()) thumb->setScale(kCell.width / kCell.height);
    thumb->showListRing(card->isTwinkle);
    // The card is captured by value, so each thumbnail reports its own card whichever place it has
    // in the row.
    thumb->setOnTouch([this, card](BoardCard&, const CardTouch& touch) {
      if (prompt_.onItemClick) prompt_.onItemClick(card, touch);
    });
    // Only the bare pointer is noted here; the cell takes the thumbnail as its child, so the
    // pointer is good as long as the cell stays in the list.
    thumbs_.emplace_back(card, thumb.get());
    cell->addChild(thumb);
    // Without a player id to compare with, no badges are drawn. With one, the owner's badge still
    // depends on the place: a card from the extra deck gets neither.
    if (prompt_.ownPlayerId) {
      if (const auto badge = placeBadge(card->location)) {
        // The place badge is centred on the cell's top edge, and the owner's badge sits 20 below
        // its bottom edge.
        addBadge(*cell, *badge, {kCell.width / 2, kCell.height});
        addBadge(*cell, card->playerid == *prompt_.ownPlayerId ? "CGWSelf" : "CGWRival",
                 {kCell.width / 2, -kOwnerBelow});
      }
    }
    list->pushBackItem(cell);
  }
  // Runs after the loop because it measures the row by the number of items.
  centreShortRow(*list);
}

void GamePaiDuiLayer::centreShortRow(eng::ListView& list) {
  const auto n = static_cast<float>(list.getItemCount());
  // An empty list would give a row of minus one margin.
  if (n == 0) return;
  const float row = n * kCell.width + (n - 1) * list.getItemsMargin();
  const eng::Size size = list.getContentSize();
  if (row >= size.width) return;  // a long row scrolls from its first card
  // Half the free width goes to the left. Three cards with a margin of 10 make a row of 434; in a
  // list 1000 wide that moves it by 283. The list is then narrowed to the row itself, so the cards
  // fill it exactly.
  list.setPositionX(list.getPositionX() + (size.width - row) / 2);
  list.setContentSize({row, size.height});
}

// Every thumbnail of the card is changed, so a card listed twice is marked twice, and a card not
// in the list changes nothing.
void GamePaiDuiLayer::setSelectState(const CardRef& card, bool selected) {
  for (auto& [record, thumb] : thumbs_)
    if (record == card) thumb->setListSelected(selected);
}

void GamePaiDuiLayer::refresh(const CardRef& card) {
  for (auto& [record, thumb] : thumbs_)
    if (record == card) {
      thumb->refresh();
      // The ring follows the card's current isTwinkle, which may have changed since the thumbnail
      // was made.
      thumb->showListRing(card->isTwinkle);
    }
}

}  // namespace cardduel
