/*
 * Keeps the one shared link in a function-local static, empty until set; setting another drops the
 * slot's hold on the former.
 */
#include "app/battle/DuelLink.h"

namespace cardduel {

namespace {
std::shared_ptr<DuelLink>& slot() {
  static std::shared_ptr<DuelLink> link;
  return link;
}
}  // namespace

DuelLink* duelLink() { return slot().get(); }
void setDuelLink(std::shared_ptr<DuelLink> link) { slot() = std::move(link); }

}  // namespace cardduel
