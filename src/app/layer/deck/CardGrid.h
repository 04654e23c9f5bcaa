// A list of card thumbnails four to a row, filling a holder node of a layout. Rows are reused as
// the list scrolls; a reused row shows its new records in the thumbnails it already has.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/component/CardViewData.h"
#include "app/component/CardViewEvent.h"
#include "app/component/SmallCardCom.h"

namespace cardduel {

class TableView;

class CardGrid {
 public:
  static constexpr int kPerRow = 4;

  // Called for each thumbnail when it is shown, so that the owner can add its buttons.
  using Decorate = std::function<void(SmallCardCom& thumbnail)>;

  // A row's height, the height of the thumbnails' centre in it and their scale; the deck editor
  // leaves room for the plus and minus buttons below each thumbnail, and a narrow holder shrinks
  // its thumbnails to keep them apart.
  struct Rows {
    float height;
    float thumbCentre;
    float scale = 1;
    float pitch = 0;      // between thumbnail centres; 0 shares the width out evenly
    float firstCentre = 0;  // of the row's first thumbnail, with a pitch
  };
  static const Rows kEditorRows;
  static const Rows kNarrowRows;

  CardGrid(eng::Node* holder, CardViewCallback onCard, Decorate decorate = {}, Rows rows = kEditorRows);

  // Shows the records from the top, or keeping the scroll position.
  void show(std::vector<CardViewRecord> records, bool keepPosition = false);
  const std::vector<CardViewRecord>& records() const { return records_; }
  TableView& view() const { return *list_; }

 private:
  std::shared_ptr<TableView> list_;
  std::vector<CardViewRecord> records_;
  CardViewCallback onCard_;
  Decorate decorate_;
};

}  // namespace cardduel
