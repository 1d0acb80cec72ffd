// Registration of the decorative behaviours with the engine's class table.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace story {

// "LaneAnimation", "MovementAnimation", "BounceAnimation", "RotationAnimation", "ScalePulsator",
// "StepRotator", "WaterBobbing", "ScrollingResourceQuad", "LoadBytesTextureForRenderer" and
// "PolygonColliderToMeshAsset", with their template fields. Called by start-up (and tests) once
// per engine, before templates are made. The depth sorter "ZSorter" is the board's to register.
void RegisterDecorationTypes(engine::ComponentRegistry& registry);

}  // namespace story
