/*
 * Hands KQUSocket the models it passes player data to: the set from linkPlayerModels(), and an
 * item model that forwards each list it is given to the FlashData and PCardData singletons.
 */
#include "app/utils/PlayerSessionModels.h"

#include <memory>

#include "app/domain/OwnedItems.h"
#include "app/domain/UserDb.h"
#include "app/utils/socket/KQUSocket.h"
#include "app/utils/socket/PlayerModelsLink.h"
#include "app/utils/socket/SessionModels.h"
#include "lobby/records.pb.h"

namespace cardduel {
namespace {

// The owned shine cards and effect items keep only the last list each.
class PlayerItemModels final : public OwnedItemModels {
 public:
  void setFlashData(const RecordList<server_pb::ShineCardItem>& items) override {
    FlashData::get().setFlashData({items.begin(), items.end()});
  }
  void setPropCardData(const RecordList<server_pb::OwnedEffectCard>& items) override {
    PCardData::get().setPropCardData({items.begin(), items.end()});
  }
};

}  // namespace

void installPlayerModels() {
  // Called for its effect alone, before the session holds any model that could be used.
  UserDbSingleton();
  KQUSocket::setModels(linkPlayerModels());
  KQUSocket::setItemModels(std::make_shared<PlayerItemModels>());
}

}  // namespace cardduel
