// The UI set-up asset's registration and its fallback.
#include "game/screens/widgets/setup/UISetup.h"

#include "core/reflection/ClassBuilder.h"
#include "engine/device/Application.h"

namespace widgets {

// The sound and curve properties are of the two types that RegisterWidgetAssetEncoders adds
// encoders for; the two reward items are plain strings.
void UISetup::Describe(core::reflection::Registry& registry) {
    registry.Class<UISetup>()
        .Attribute(runtime::util::SingletonAssetPath{AssetPath})
        .Constructor<>()
        .BUBBLES_JSON_PROPERTY(UISetup, soundButtonConfirm)
        .BUBBLES_JSON_PROPERTY(UISetup, soundButtonNormal)
        .BUBBLES_JSON_PROPERTY(UISetup, soundButtonDismiss)
        .BUBBLES_JSON_PROPERTY(UISetup, purchaseSuccessful)
        .BUBBLES_JSON_PROPERTY(UISetup, itemPutIntoInventory)
        .BUBBLES_JSON_PROPERTY(UISetup, buttonWobblyScaleIn)
        .BUBBLES_JSON_PROPERTY(UISetup, buttonWobblyPress)
        .BUBBLES_JSON_PROPERTY(UISetup, defaultRewardItem)
        .BUBBLES_JSON_PROPERTY(UISetup, defaultRewardUnlimitedItem);
}

const UISetup& UISetup::InstanceOrDefault() {
    // Built on the first call and kept until the process ends, so a reference to it stays valid
    // for callers.
    static const UISetup fallback;
    // Outside play the fallback is returned before Instance is called, so asking for the settings
    // there does not ask for the asset.
    if (!engine::Application::isPlaying()) return fallback;
    const std::shared_ptr<UISetup> loaded = Instance();
    return loaded ? *loaded : fallback;
}

}  // namespace widgets
