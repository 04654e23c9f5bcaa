/*
 * Shows card records as rows of four thumbnails in a scrolling table that asks for its rows
 * through callbacks. Those callbacks read the current records each time, so show only swaps the
 * records and reloads. They hold the grid's own address, which must therefore stay the same while
 * the table can ask for rows.
 */
#include "app/layer/deck/CardGrid.h"

#include "app/component/TableView.h"

namespace cardduel {

namespace {

constexpr float kThumbHeight = 338;  // the thumbnail's layout, placed by its centre
constexpr float kButtonRoom = 70;  // the plus or minus button hangs below the thumbnail
constexpr float kRowGap = 16;
constexpr const char* kThumbName = "thumb";

}  // namespace

// A height of 338 + 70 + 16 = 424, with the centre at 70 + 169 = 239.
const CardGrid::Rows CardGrid::kEditorRows{kThumbHeight + kButtonRoom + kRowGap, kButtonRoom + kThumbHeight / 2};
// Faces of 214 x 318 at 0.85, each with its corner at 200 x (k - 1) and 0 of its row.
constexpr float kFaceWidth = 214;
constexpr float kFaceHeight = 318;
constexpr float kNarrowScale = 0.85f;
const CardGrid::Rows CardGrid::kNarrowRows{280, kFaceHeight * kNarrowScale / 2, kNarrowScale, 200,
                                           kFaceWidth * kNarrowScale / 2};

CardGrid::CardGrid(eng::Node* holder, CardViewCallback onCard, Decorate decorate, Rows rows)
    : list_(TableView::create(holder->getContentSize())), onCard_(std::move(onCard)), decorate_(std::move(decorate)) {
  list_->setDirection(eng::ScrollDirection::Vertical);
  holder->addChild(list_);
  const float width = holder->getContentSize().width;
  auto& table = list_->table();
  table.registerCellSize([width, rows](int) { return eng::Size{width, rows.height}; });
  // Rounds up, so nine records take three rows and none take no row.
  table.registerCellNum([this] { return static_cast<int>((records_.size() + kPerRow - 1) / kPerRow); });
  table.registerCellLoad([this, width, rows](int index) {
    auto cell = list_->dequeueCell();
    if (!cell) cell = TableViewCell::create();
    const float step = rows.pitch > 0 ? rows.pitch : width / kPerRow;
    const float first = rows.pitch > 0 ? rows.firstCentre : step / 2;
    for (int k = 0; k < kPerRow; ++k) {
      // The table counts rows from 1, so row 2 starts at record 4.
      const std::size_t at = static_cast<std::size_t>((index - 1) * kPerRow + k);
      auto* slot = cell->getChildByName(std::string(kThumbName) + std::to_string(k));
      // A reused row may hold more thumbnails than its new records need; the spare ones are
      // hidden, not removed, and return when a fuller row reuses the cell.
      if (at >= records_.size()) {
        if (slot) slot->setVisible(false);
        continue;
      }
      // The cast also yields null for a place that has no thumbnail yet, which then gets one
      // below.
      if (auto* thumb = dynamic_cast<SmallCardCom*>(slot)) {
        thumb->setCardId(records_[at], onCard_);
        thumb->setVisible(true);
        // Runs again on each reuse, so the owner's callback must stand being applied repeatedly to
        // one thumbnail.
        if (decorate_) decorate_(*thumb);
        continue;
      }
      auto made = std::make_shared<SmallCardCom>(records_[at], onCard_);
      made->setName(std::string(kThumbName) + std::to_string(k));
      made->setPosition({first + step * static_cast<float>(k), rows.thumbCentre});
      made->setScale(rows.scale);
      cell->addChild(made);
      if (decorate_) decorate_(*made);
    }
    return cell;
  });
}

void CardGrid::show(std::vector<CardViewRecord> records, bool keepPosition) {
  records_ = std::move(records);
  if (keepPosition)
    list_->reloadDataInPos();
  else
    list_->reloadData();
}

}  // namespace cardduel
