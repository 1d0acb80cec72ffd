// Skeleton renderers: the skeleton made from its data asset and the region quads rebuilt each frame.
#include "engine/skeleton/SkeletonRenderer.h"

#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace engine {

namespace {
// Exactly the same numbers (the vectors' == forgives small differences, which a drawing would show).
template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

void SkeletonRenderer::Initialize(bool overwrite) {
    if (valid() && !overwrite) return;
    skeleton_.reset();
    if (!data_ && !skeletonDataAsset.empty()) data_ = SkeletonData::Load(skeletonDataAsset);
    if (!data_) return;
    skeleton_ = std::make_unique<Skeleton>(data_);
    if (!initialSkinName.empty()) skeleton_->SetSkin(initialSkinName);
    skeleton_->UpdateWorldTransform();
}

SkeletonRenderer::QuadSource SkeletonRenderer::SourceOf(const Slot& slot, const Bone& bone) {
    const RegionAttachment& region = *slot.attachment;
    return {bone.worldX, bone.worldY, slot.color, region.x, region.y, region.width, region.height, region.color};
}

// In line, as FilledMeshCurrent: the mesh step of every skeleton of a frame ends in these two.
[[gnu::always_inline]] inline bool SkeletonRenderer::SourcesAsBuilt() const {
    if (!SameBits(skeleton_->color(), sourceTint_)) return false;
    const QuadSource* source = sources_.data();
    const QuadSource* const built = source + sources_.size();
    const Bone* const bones = skeleton_->bones().data();
    for (const Slot& slot : skeleton_->slots()) {
        if (!slot.attachment) continue;
        if (source == built || !source->Is(slot, bones[slot.bone])) return false;
        ++source;
    }
    return source == built;
}

bool SkeletonRenderer::QuadSource::Is(const Slot& slot, const Bone& bone) const {
    // Compared where the numbers live, in the runs they share with this record, without a copy.
    static_assert(std::is_standard_layout_v<Bone> && std::is_standard_layout_v<RegionAttachment>, "offsets of their members");
    static_assert(offsetof(Bone, worldY) == offsetof(Bone, worldX) + sizeof(float));
    static_assert(offsetof(RegionAttachment, color) == offsetof(RegionAttachment, x) + 4 * sizeof(float));
    static_assert(offsetof(QuadSource, regionColor) == offsetof(QuadSource, x) + 4 * sizeof(float));
    const RegionAttachment& region = *slot.attachment;
    return std::memcmp(&boneX, &bone.worldX, 2 * sizeof(float)) == 0 && SameBits(slotColor, slot.color) &&
           std::memcmp(&x, &region.x, 4 * sizeof(float) + sizeof(Color)) == 0;
}

namespace {
// Components are only ever added at the end: the same count and last one are the same components.
int LastComponentId(const std::vector<std::shared_ptr<Component>>& components) {
    return components.empty() ? 0 : components.back()->GetInstanceID();
}
}  // namespace

MeshFilter* SkeletonRenderer::FindFilter() const {
    const std::vector<std::shared_ptr<Component>>& components = gameObject()->components();
    MeshFilter* found = gameObject()->GetComponent<MeshFilter>();
    if (found) filter_ = Ref<MeshFilter>(found);
    noFilter_ = {found == nullptr, components.size(), LastComponentId(components)};
    return found;
}

[[gnu::always_inline]] inline MeshFilter* SkeletonRenderer::Filter() const {
    if (MeshFilter* kept = filter_.Get()) return kept;
    const std::vector<std::shared_ptr<Component>>& components = gameObject()->components();
    if (noFilter_.valid && noFilter_.count == components.size() && noFilter_.lastId == LastComponentId(components)) return nullptr;
    return FindFilter();
}

[[gnu::always_inline]] inline bool SkeletonRenderer::FilledMeshCurrent() const {
    const MeshFilter* filter = Filter();
    if (!filter) return true;  // nothing to fill
    const Mesh* shown = filter->sharedMesh().get();
    if (shown && shown == filled_ && filled_->vertexCount() == static_cast<int>(mesh_.vertices.size())) return true;
    return !gameObject()->GetComponent<MeshRenderer>();  // without one, nothing is filled either
}

[[gnu::always_inline]] inline bool SkeletonRenderer::MeshAsBuilt() const {
    // The numbers the quads are made of are those of the last build: so are the quads (at rest, or
    // between the keys of a held frame), and the mesh and the filter's copy stay as they are.
    return skeleton_ && mesh_.builds > 0 && SourcesAsBuilt() && FilledMeshCurrent();
}

void SkeletonRenderer::LateUpdateMesh() {
    if (!MeshAsBuilt()) RebuildMesh();
}

void SkeletonRenderer::LateUpdate() {
    if (!valid() || SkipMeshThisFrame() || MeshAsBuilt()) return;
    RebuildMesh();
}

void SkeletonRenderer::RebuildMesh() {
    if (!skeleton_) {
        mesh_.vertices.clear();
        mesh_.colors.clear();
        sources_.clear();  // the numbers of no quad, as the mesh now holds
        return;
    }
    // Built beside the last mesh: other numbers may still give the same quads.
    nextVertices_.clear();
    nextColors_.clear();
    sources_.clear();
    const Color tint = skeleton_->color();
    sourceTint_ = tint;
    for (const Slot& slot : skeleton_->slots()) {
        const RegionAttachment* region = slot.attachment;
        if (!region) continue;
        const Bone& bone = skeleton_->bones()[static_cast<std::size_t>(slot.bone)];
        sources_.push_back(SourceOf(slot, bone));
        const float cx = bone.worldX + region->x, cy = bone.worldY + region->y;
        const float hw = region->width * 0.5f, hh = region->height * 0.5f;
        const Color c(tint.r * slot.color.r * region->color.r, tint.g * slot.color.g * region->color.g,
                      tint.b * slot.color.b * region->color.b, tint.a * slot.color.a * region->color.a);
        for (Vector3 corner : {Vector3(cx + hw, cy + hh, 0), Vector3(cx + hw, cy - hh, 0), Vector3(cx - hw, cy - hh, 0),
                               Vector3(cx - hw, cy + hh, 0)}) {
            nextVertices_.push_back(corner);
            nextColors_.push_back(c);
        }
    }
    if (mesh_.builds > 0 && SameBits(nextVertices_, mesh_.vertices) && SameBits(nextColors_, mesh_.colors) && FilledMeshCurrent()) return;
    std::swap(mesh_.vertices, nextVertices_);
    std::swap(mesh_.colors, nextColors_);
    ++mesh_.builds;
    FillRendererMesh();
}

void SkeletonRenderer::FillRendererMesh() {
    MeshFilter* filter = Filter();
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
    filled_ = &drawn;
    // Blended, as the skeletons of the screens are drawn among the toolkit's widgets.
    if (!renderer->sharedMaterial()) renderer->SetSharedMaterial(std::make_shared<Material>(Shader::Find("Unlit/Transparent Colored")));
}

void SkeletonRenderer::DescribeFields(ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField<SkeletonRenderer>(className, "skeletonDataAsset", &SkeletonRenderer::skeletonDataAsset);
    registry.RegisterField<SkeletonRenderer>(className, "initialSkinName", &SkeletonRenderer::initialSkinName);
}

}  // namespace engine
