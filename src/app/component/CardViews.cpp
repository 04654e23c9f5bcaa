#include "app/component/CardViews.h"

#include "app/data/CardArtFiles.h"
#include "app/data/CardTables.h"
#include "app/utils/UIHelper.h"
#include "engine/ui/Controls.h"

namespace cardduel {

namespace {

// The face picture inside the thumbnail's box, at the size its callers' scale expects.
constexpr eng::Size kFaceSize{250, 350};

eng::Node::Ptr faceThumbnail(int cardId, int, std::function<void()> onTap) {
  const CardEntry* card = cardTables().card(cardId);
  if (!card) return nullptr;
  auto box = eng::Node::create();
  auto face = eng::ImageView::create(cardFaceImage(card->originalid));
  face->setContentSize(kFaceSize);
  face->setAnchorPoint({0, 0});
  if (onTap) bindButtonClickEffect(face.get(), std::move(onTap));
  box->addChild(face);
  return box;
}

}  // namespace

CardViews& cardViews() {
  static CardViews views{faceThumbnail, {}};
  return views;
}

}  // namespace cardduel
