// Mesh data with checked triangle lists, and the renderer's world bounds.
#include "engine/rendering/Mesh.h"

#include "engine/console/Debug.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace engine {

// Colours, UVs and triangles are each checked against the vertices held when they are set, so a
// refill starts with SetVertices.
void Mesh::Clear() {
    vertices_.clear();
    colors_.clear();
    uv_.clear();
    // Resizing before front() guarantees that a list exists to be emptied.
    triangles_.resize(1);
    triangles_.front().clear();
    bounds_ = Bounds();
    // Default bounds already fit a mesh without vertices, so the next read has nothing to work
    // out.
    boundsStale_ = false;
}

void Mesh::SetVertices(const std::vector<Vector3>& vertices) {
    vertices_ = vertices;
    boundsStale_ = true;
}

void Mesh::SetColors(const std::vector<Color>& colors) {
    if (!colors.empty() && colors.size() != vertices_.size()) {
        Debug::LogError("Mesh.colors is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.");
        return;
    }
    colors_ = colors;
}

void Mesh::SetUVs(int channel, const std::vector<Vector2>& uvs) {
    if (channel != 0) return;
    if (!uvs.empty() && uvs.size() != vertices_.size()) {
        Debug::LogError("Mesh.uv is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.");
        return;
    }
    uv_ = uvs;
}

// Clamping comes before the cast because a negative int would become a huge size_t.
void Mesh::SetSubMeshCount(int count) { triangles_.resize(static_cast<std::size_t>(count < 1 ? 1 : count)); }

void Mesh::SetTriangles(const std::vector<int>& triangles, int subMesh) {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Debug::LogError("Failed setting triangles. Submesh index " + std::to_string(subMesh) + " is out of bounds.");
        return;
    }
    if (triangles.size() % 3 != 0) {
        Debug::LogError("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.");
        return;
    }
    // An index below 0, or (by wrapping) one above the last vertex, sets the top bit of `index` or
    // of `last - index`: folding both into one word without branches runs in wide steps.
    const unsigned last = static_cast<unsigned>(vertexCount()) - 1u;
    // With 4 vertices `last` is 3: index 3 gives 3 | 0 and passes, while index 4 makes 3 - 4 wrap
    // to 0xFFFFFFFF and sets the top bit. Without vertices `last` itself wraps, so index 0 is
    // refused too; an empty list passes.
    unsigned bits = 0;
    for (int index : triangles) bits |= static_cast<unsigned>(index) | (last - static_cast<unsigned>(index));
    if ((bits >> 31) != 0) {
        Debug::LogError("Failed setting triangles. Some indices are referencing out of bounds vertices.");
        return;
    }
    triangles_[static_cast<std::size_t>(subMesh)] = triangles;
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    // Static, so the returned reference outlives the call.
    static const std::vector<int> kNone;
    if (subMesh < 0 || subMesh >= subMeshCount()) return kNone;
    return triangles_[static_cast<std::size_t>(subMesh)];
}

std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    for (auto& list : triangles_) all.insert(all.end(), list.begin(), list.end());
    return all;
}

// Const because bounds() calls it on first read; it writes just the mutable cache.
void Mesh::ComputeBounds() const {
    boundsStale_ = false;
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out: points at x 5 and 7 span 5 to 7, not 0 to
    // 7.
    Vector3 mn = vertices_.front(), mx = vertices_.front();
    for (auto& v : vertices_) {
        mn = Vector3::Min(mn, v);
        mx = Vector3::Max(mx, v);
    }
    bounds_.SetMinMax(mn, mx);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    materials_.clear();
    if (material) materials_.push_back(std::move(material));
}

// Once the copy is made, sharedMaterial() returns it as well, since it sits in the same list.
std::shared_ptr<Material> Renderer::material() {
    if (materials_.empty() || !materials_.front()) return nullptr;
    std::shared_ptr<Material>& first = materials_.front();
    // The weak pointer recognises the copy without keeping it alive. If another material has been
    // put first, the comparison fails and that one is copied in turn.
    if (first == ownMaterial_.lock()) return first;
    auto own = std::make_shared<Material>(*first);
    own->SetName(first->name() + " (Instance)");
    ownMaterial_ = own;
    // `first` refers to slot 0 of the list, so this swaps the copy in and leaves the other slots
    // alone.
    first = own;
    return first;
}

// Transforms the eight corners of the local box instead of every vertex. Rotation can make the
// result looser than the mesh: a box reaching 1 each way, turned 45 degrees about z, reaches about
// 1.41 in x and y.
Bounds Renderer::bounds() const {
    Transform* t = transform();
    auto* filter = gameObject()->GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh() || filter->sharedMesh()->vertexCount() == 0) return Bounds(t->position(), Vector3::zero());
    const Bounds& local = filter->sharedMesh()->bounds();
    Matrix4x4 world = t->localToWorldMatrix();
    Vector3 mn = local.min(), mx = local.max();
    // Seeded with a transformed corner so that the world origin is not drawn into the box.
    Bounds out(world.MultiplyPoint3x4(mn), Vector3::zero());
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of `corner` picks one axis: 5 (binary 101) takes the maximum x, minimum y and
        // maximum z.
        Vector3 p{(corner & 1) ? mx.x : mn.x, (corner & 2) ? mx.y : mn.y, (corner & 4) ? mx.z : mn.z};
        out.Encapsulate(world.MultiplyPoint3x4(p));
    }
    return out;
}

// No camera is consulted: an object outside every view still counts as visible.
bool Renderer::isVisible() const { return enabled && gameObject()->activeInHierarchy(); }

void MeshRenderer::DescribeFields(ComponentRegistry& registry, std::string_view className) {
    // A value that does not convert to int returns false and leaves sortingOrder as it was.
    registry.RegisterField(className, "sortingOrder", [](Component& c, const AssetValue& v) {
        auto n = FieldValueAs<int>(v);
        if (!n) return false;
        static_cast<MeshRenderer&>(c).sortingOrder = *n;
        return true;
    });
}

}  // namespace engine
