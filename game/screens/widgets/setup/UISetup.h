// UISetup: the shared UI settings asset (resource "UISetup"): the buttons' sounds and curves, the
// purchase and inventory sounds, and the default reward item templates.
#pragma once

#include "core/reflection/Registry.h"
#include "engine/math/AnimationCurve.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/util/assets/SingletonAsset.h"
#include "services/economy/ports/SoundDefinition.h"

#include <string>
#include <string_view>

namespace widgets {

class UISetup : public runtime::util::SingletonAsset<UISetup> {
public:
    static constexpr std::string_view QualifiedName = "UISetup";
    static constexpr const char* AssetPath = "Assets/Resources/UISetup.asset";
    static void Describe(core::reflection::Registry& registry);

    economy::SoundDefinition soundButtonConfirm;
    economy::SoundDefinition soundButtonNormal;
    economy::SoundDefinition soundButtonDismiss;
    economy::SoundDefinition purchaseSuccessful;
    economy::SoundDefinition itemPutIntoInventory;
    engine::AnimationCurve buttonWobblyScaleIn;
    engine::AnimationCurve buttonWobblyPress;
    // Reward item templates, by template name.
    std::string defaultRewardItem;
    std::string defaultRewardUnlimitedItem;

    // The loaded asset, or a default one (silent, curveless) while the resource is missing, so a
    // button never fails for want of its settings.
    static const UISetup& InstanceOrDefault();
};

}  // namespace widgets
