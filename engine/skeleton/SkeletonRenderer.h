// SkeletonRenderer: the component that owns a skeleton made from a data asset and builds its region mesh.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/skeleton/Skeleton.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ComponentRegistry;
class Mesh;
class MeshFilter;

// One quad per visible slot with a region attachment, corners top-right, bottom-right,
// bottom-left, top-left, in the object's local space; colours are skeleton × slot × attachment.
struct SkeletonMesh {
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    int builds = 0;
};

// Valid once a skeleton was made from `skeletonDataAsset` (a data-folder path such as
// "Skeletons/Frog"). The mesh is rebuilt in the late update, after every update of the frame,
// when the pose gave other quads than the last build (mesh().builds counts the builds).
class SkeletonRenderer : public Behaviour {
public:
    // The skeleton data and the first skin; every renderer kind inherits them.
    static void DescribeFields(ComponentRegistry& registry, std::string_view className);

    std::string skeletonDataAsset;
    std::string initialSkinName;

    bool valid() const { return skeleton_ != nullptr; }
    Skeleton* skeleton() const { return skeleton_.get(); }
    const std::shared_ptr<const SkeletonData>& skeletonData() const { return data_; }
    // Replaces the data asset (tests and code that build skeletons without a file).
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data) { data_ = std::move(data); }

    // Makes the skeleton from the data asset; with overwrite false a valid renderer stays as it is.
    virtual void Initialize(bool overwrite);
    // The per-frame mesh step. With a MeshFilter and a MeshRenderer on its object, the quads also
    // go into the filter's mesh (two triangles each, in slot order) for that renderer to draw,
    // with a blended material when it has none. Not virtual: the late update runs its quick checks
    // in line, and no kind has a mesh step of its own.
    void LateUpdateMesh();
    const SkeletonMesh& mesh() const { return mesh_; }

protected:
    void Awake() override { Initialize(false); }
    void LateUpdate() override;
    // Frames in which the mesh step is skipped (alternate-frame updating).
    virtual bool SkipMeshThisFrame() const { return false; }

private:
    // What one quad is made of, as it was at the last build: its slot's bone's world position and
    // colour, and its region.
    struct QuadSource {
        float boneX, boneY;
        Color slotColor;
        float x, y, width, height;
        Color regionColor;
        // Bit for bit what SourceOf(slot, bone) gives.
        bool Is(const Slot& slot, const Bone& bone) const;
    };
    static_assert(sizeof(QuadSource) == 14 * sizeof(float), "compared as bytes: no padding between its numbers");
    static QuadSource SourceOf(const Slot& slot, const Bone& bone);
    // Whether the skeleton's colour and every shown slot's numbers are, bit for bit, those the mesh
    // was last built from.
    bool SourcesAsBuilt() const;
    // Both quick checks: the mesh and the filter's copy can be kept as they are.
    bool MeshAsBuilt() const;
    // The mesh made again from the pose, when the quick checks could not keep it.
    void RebuildMesh();
    void FillRendererMesh();
    // Whether the filter's mesh is the one last filled, as it was filled (or there is none to fill).
    bool FilledMeshCurrent() const;
    // The object's MeshFilter, as GetComponent finds it; FindFilter looks it up and keeps the answer.
    MeshFilter* Filter() const;
    MeshFilter* FindFilter() const;

    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<Skeleton> skeleton_;
    SkeletonMesh mesh_;
    // The next frame's quads, made beside the last; and the filter mesh they last went into.
    std::vector<Vector3> nextVertices_;
    std::vector<Color> nextColors_;
    const Mesh* filled_ = nullptr;
    // The filter found last: while it lives it is still the first on the object (components are
    // only ever added after the others), so the per-frame check looks no further. Most skeletons
    // have none: a search that found none holds while the object's components are the same ones,
    // as their count and the last one's id tell.
    mutable Ref<MeshFilter> filter_;
    struct NoFilter {
        bool valid = false;
        std::size_t count = 0;
        int lastId = 0;
    };
    mutable NoFilter noFilter_;
    // What the mesh's quads were made of.
    std::vector<QuadSource> sources_;
    Color sourceTint_;
};

}  // namespace engine
