// CommonCurves: the shared animation curves asset (resource "CommonCurves") that views read.
#pragma once

#include "core/reflection/Registry.h"
#include "engine/math/AnimationCurve.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/util/assets/SingletonAsset.h"

#include <string_view>

namespace widgets {

// Holds data only: the curves start default-constructed, and the properties listed in Describe are
// what the asset can fill.
class CommonCurves : public runtime::util::SingletonAsset<CommonCurves> {
public:
    static constexpr std::string_view QualifiedName = "CommonCurves";
    // Describe attaches this path to the class as its SingletonAssetPath attribute.
    static constexpr const char* AssetPath = "Assets/Resources/CommonCurves.asset";
    static void Describe(core::reflection::Registry& registry);

    engine::AnimationCurve easeInOut;
    engine::AnimationCurve quickPopSlowOut;
    engine::AnimationCurve itemDropCurve;
    engine::AnimationCurve itemDropScaleCurve;
};

}  // namespace widgets
