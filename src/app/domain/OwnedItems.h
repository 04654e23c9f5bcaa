// The owned shine cards and effect items: each keeps the last list the server sent and writes
// nothing into the card tables (a card's skin shows through its collection entry).
#pragma once

#include <vector>

#include "lobby/mail_mall.pb.h"

namespace cardduel {

class FlashData {
 public:
  static FlashData& get();
  void setFlashData(std::vector<server_pb::ShineCardItem> items) { items_ = std::move(items); }
  const std::vector<server_pb::ShineCardItem>& items() const { return items_; }
  void clear() { items_.clear(); }

 private:
  std::vector<server_pb::ShineCardItem> items_;
};

class PCardData {
 public:
  static PCardData& get();
  void setPropCardData(std::vector<server_pb::OwnedEffectCard> items) { items_ = std::move(items); }
  const std::vector<server_pb::OwnedEffectCard>& items() const { return items_; }
  void clear() { items_.clear(); }

 private:
  std::vector<server_pb::OwnedEffectCard> items_;
};

}  // namespace cardduel
