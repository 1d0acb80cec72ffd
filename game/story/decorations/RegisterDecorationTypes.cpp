// The class-table entries of the decorations library.
#include "game/story/decorations/RegisterDecorationTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/story/decorations/BounceAnimation.h"
#include "game/story/decorations/LaneAnimation.h"
#include "game/story/decorations/LoadBytesTextureForRenderer.h"
#include "game/story/decorations/MovementAnimation.h"
#include "game/story/decorations/PolygonColliderToMeshAsset.h"
#include "game/story/decorations/RotationAnimation.h"
#include "game/story/decorations/ScalePulsator.h"
#include "game/story/decorations/ScrollingResourceQuad.h"
#include "game/story/decorations/StepRotator.h"
#include "game/story/decorations/WaterBobbing.h"

namespace story {

// Enters the decoration classes into the registry passed in, one call per class, and keeps nothing
// itself. Each call passes only the class as a template argument; the field names are not listed
// here, and classes such as LaneAnimation and MovementAnimation supply theirs through a static
// DescribeFields. A further decoration needs its header included above and its own Describe line
// here.
void RegisterDecorationTypes(engine::ComponentRegistry& registry) {
    registry.Describe<LaneAnimation>();
    registry.Describe<MovementAnimation>();
    registry.Describe<BounceAnimation>();
    registry.Describe<RotationAnimation>();
    registry.Describe<ScalePulsator>();
    registry.Describe<StepRotator>();
    registry.Describe<WaterBobbing>();
    registry.Describe<ScrollingResourceQuad>();
    registry.Describe<LoadBytesTextureForRenderer>();
    registry.Describe<PolygonColliderToMeshAsset>();
}

}  // namespace story
