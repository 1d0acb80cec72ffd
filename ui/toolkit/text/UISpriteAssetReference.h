// UISpriteAssetReference: a sprite named by the asset id of its atlas, for settings that pick a
// picture; UISpriteNameAttribute marks text fields that hold sprite names, for the editor.
#pragma once

#include <string>

namespace OmbrelUI {

struct UISpriteAssetReference {
    std::string uiAtlasGuid;
    std::string spriteName;

    const std::string& SpriteName() const { return spriteName; }
};

// Carries nothing; the editor offers the atlas's sprite names for a field marked with it.
struct UISpriteNameAttribute {};

}  // namespace OmbrelUI
