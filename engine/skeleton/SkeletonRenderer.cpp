// Skeleton renderers: the skeleton made from its data asset and the region quads rebuilt each frame.
#include "engine/skeleton/SkeletonRenderer.h"

#include "engine/scene/ComponentRegistry.h"
namespace engine {

void SkeletonRenderer::Initialize(bool overwrite) {
    if (valid() && !overwrite) return;
    skeleton_.reset();
    if (!data_ && !skeletonDataAsset.empty()) data_ = SkeletonData::Load(skeletonDataAsset);
    if (!data_) return;
    skeleton_ = std::make_unique<Skeleton>(data_);
    if (!initialSkinName.empty()) skeleton_->SetSkin(initialSkinName);
    skeleton_->UpdateWorldTransform();
}

void SkeletonRenderer::LateUpdate() {
    if (!valid() || SkipMeshThisFrame()) return;
    LateUpdateMesh();
}

void SkeletonRenderer::LateUpdateMesh() {
    mesh_.vertices.clear();
    mesh_.colors.clear();
    if (!skeleton_) return;
    const Color tint = skeleton_->color();
    for (const Slot& slot : skeleton_->slots()) {
        const RegionAttachment* region = slot.attachment;
        if (!region) continue;
        const Bone& bone = skeleton_->bones()[static_cast<std::size_t>(slot.bone)];
        const float cx = bone.worldX + region->x, cy = bone.worldY + region->y;
        const float hw = region->width * 0.5f, hh = region->height * 0.5f;
        const Color c(tint.r * slot.color.r * region->color.r, tint.g * slot.color.g * region->color.g,
                      tint.b * slot.color.b * region->color.b, tint.a * slot.color.a * region->color.a);
        for (Vector3 corner : {Vector3(cx + hw, cy + hh, 0), Vector3(cx + hw, cy - hh, 0), Vector3(cx - hw, cy - hh, 0),
                               Vector3(cx - hw, cy + hh, 0)}) {
            mesh_.vertices.push_back(corner);
            mesh_.colors.push_back(c);
        }
    }
    ++mesh_.builds;
}

void SkeletonRenderer::DescribeFields(ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField<SkeletonRenderer>(className, "skeletonDataAsset", &SkeletonRenderer::skeletonDataAsset);
    registry.RegisterField<SkeletonRenderer>(className, "initialSkinName", &SkeletonRenderer::initialSkinName);
}

}  // namespace engine
