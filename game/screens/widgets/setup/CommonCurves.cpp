// The common curves asset's registration.
#include "game/screens/widgets/setup/CommonCurves.h"

#include "core/reflection/ClassBuilder.h"

namespace widgets {

// The asset's JSON is matched to the curves through these property entries, so a curve added to
// the class needs its own entry here.
void CommonCurves::Describe(core::reflection::Registry& registry) {
    registry.Class<CommonCurves>()
        .Attribute(runtime::util::SingletonAssetPath{AssetPath})
        .Constructor<>()
        .BUBBLES_JSON_PROPERTY(CommonCurves, easeInOut)
        .BUBBLES_JSON_PROPERTY(CommonCurves, quickPopSlowOut)
        .BUBBLES_JSON_PROPERTY(CommonCurves, itemDropCurve)
        .BUBBLES_JSON_PROPERTY(CommonCurves, itemDropScaleCurve);
}

}  // namespace widgets
