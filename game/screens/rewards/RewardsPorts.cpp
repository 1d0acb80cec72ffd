/*
 * Names a sprite after the icon in an item's metadata, or leaves it unchanged without metadata.
 */
#include "game/screens/rewards/RewardsPorts.h"

#include "ui/toolkit/text/UISprite.h"

namespace rewards {

void ConfigureSprite(const economy::InventoryItemMetaData* metaData, OmbrelUI::UISprite& sprite) {
    if (metaData) sprite.SetSpriteName(metaData->iconSpriteName);
}

}  // namespace rewards
