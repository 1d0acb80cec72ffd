// Meshes as data (vertices, colours, uvs, sub-mesh triangle lists, bounds), the mesh filter and renderers with shared materials.
#pragma once

#include "engine/math/Math.h"
#include "engine/rendering/Material.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class ComponentRegistry;

// Held by std::shared_ptr (see Material.h). Setters copy their lists.
class Mesh final : public Object {
public:
    Mesh() = default;

    // Empties every list and leaves one empty sub-mesh.
    void Clear();

    const std::vector<Vector3>& vertices() const { return vertices_; }
    void SetVertices(const std::vector<Vector3>& vertices);
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    const std::vector<Color>& colors() const { return colors_; }
    // Per vertex; a list of another length is refused with an error.
    void SetColors(const std::vector<Color>& colors);
    // Channel 0 only is kept; other channels are accepted and ignored.
    const std::vector<Vector2>& uv() const { return uv_; }
    void SetUVs(int channel, const std::vector<Vector2>& uvs);

    int subMeshCount() const { return static_cast<int>(triangles_.size()); }
    // Keeps the lists below the new count, adds empty ones above it; at least 1.
    void SetSubMeshCount(int count);
    // Indices in threes; a list with an index outside the vertices, or not a multiple of three,
    // is refused with an error and the sub-mesh keeps its triangles.
    void SetTriangles(const std::vector<int>& triangles, int subMesh);
    // Empty for a sub-mesh that does not exist.
    const std::vector<int>& GetTriangles(int subMesh) const;
    // All sub-meshes, in order.
    std::vector<int> triangles() const;

    // Local bounds of the vertices as they are now. Worked out when first read after the vertices
    // were set: widgets refill meshes far more often than anything asks for their bounds.
    const Bounds& bounds() const {
        if (boundsStale_) ComputeBounds();
        return bounds_;
    }
    void RecalculateBounds() { ComputeBounds(); }

private:
    std::vector<Vector3> vertices_;
    std::vector<Color> colors_;
    std::vector<Vector2> uv_;
    std::vector<std::vector<int>> triangles_{1};
    void ComputeBounds() const;
    mutable Bounds bounds_;
    mutable bool boundsStale_ = false;
};

class MeshFilter final : public Component {
public:
    static constexpr std::string_view ClassName = "MeshFilter";
    MeshFilter() = default;
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

private:
    std::shared_ptr<Mesh> mesh_;
};

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

// Draws what its object's filter holds with shared materials (material i draws sub-mesh i).
class Renderer : public Component {
public:
    bool enabled = true;
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    int sortingOrder = 0;

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) { materials_ = std::move(materials); }
    // The first shared material, or none.
    std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
    // Replaces the whole list with this one material (an empty list for none).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: on first use a copy of the first shared material, which takes
    // its place for this renderer alone, so changes to it reach no other user of the shared one.
    // Kept while it stays first; none when there is no material.
    std::shared_ptr<Material> material();
    // World-space box around the filter's mesh; empty at the object's position without a mesh.
    Bounds bounds() const;
    bool isVisible() const;

protected:
    Renderer() = default;

private:
    std::vector<std::shared_ptr<Material>> materials_;
    std::weak_ptr<Material> ownMaterial_;
};

class MeshRenderer final : public Renderer {
public:
    static constexpr std::string_view ClassName = "MeshRenderer";
    static void DescribeFields(ComponentRegistry& registry, std::string_view className);

    MeshRenderer() = default;
};

}  // namespace engine
