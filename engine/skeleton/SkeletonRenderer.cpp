// Skeleton renderers: the skeleton made from its data asset and the region quads rebuilt each frame.
#include "engine/skeleton/SkeletonRenderer.h"

#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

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
    FillRendererMesh();
}

void SkeletonRenderer::FillRendererMesh() {
    auto* filter = gameObject()->GetComponent<MeshFilter>();
    auto* renderer = gameObject()->GetComponent<MeshRenderer>();
    if (!filter || !renderer) return;
    if (!filter->sharedMesh()) filter->SetSharedMesh(std::make_shared<Mesh>());
    Mesh& drawn = *filter->sharedMesh();
    drawn.Clear();
    drawn.SetVertices(mesh_.vertices);
    drawn.SetColors(mesh_.colors);
    std::vector<int> triangles;
    triangles.reserve(mesh_.vertices.size() / 4 * 6);
    for (int quad = 0; quad + 3 < static_cast<int>(mesh_.vertices.size()); quad += 4)
        for (int corner : {0, 1, 2, 0, 2, 3}) triangles.push_back(quad + corner);
    drawn.SetTriangles(triangles, 0);
    // Blended, as the skeletons of the screens are drawn among the toolkit's widgets.
    if (!renderer->sharedMaterial()) renderer->SetSharedMaterial(std::make_shared<Material>(Shader::Find("Unlit/Transparent Colored")));
}

void SkeletonRenderer::DescribeFields(ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField<SkeletonRenderer>(className, "skeletonDataAsset", &SkeletonRenderer::skeletonDataAsset);
    registry.RegisterField<SkeletonRenderer>(className, "initialSkinName", &SkeletonRenderer::initialSkinName);
}

}  // namespace engine
