// MeshData: the vertex, colour, uv and per-sub-mesh triangle buffer that widgets fill before it is written into a mesh.
#pragma once

#include "engine/math/Math.h"
#include "engine/rendering/Mesh.h"

#include <array>
#include <memory>
#include <vector>

namespace OmbrelUI {

// Lists are cleared, never shrunk, so one buffer serves every fill without reallocating.
class MeshData {
public:
    static constexpr int initialCapacity = 1024;
    // Bottom-left, bottom-right, top-right, top-left.
    static constexpr std::array<engine::Vector3, 4> quadCorners = {engine::Vector3(-0.5f, -0.5f, 0), engine::Vector3(0.5f, -0.5f, 0),
                                                                   engine::Vector3(0.5f, 0.5f, 0), engine::Vector3(-0.5f, 0.5f, 0)};
    static constexpr std::array<std::array<int, 6>, 2> quadTriangles = {{{0, 2, 1, 0, 3, 2}, {0, 1, 2, 0, 2, 3}}};

    MeshData();

    int numSubmeshes = 1;
    std::vector<engine::Vector3> verts;
    std::vector<engine::Vector2> uvs;
    std::vector<engine::Color> colors;

    std::vector<int>& indices() { return GetIndices(0); }
    // Creates empty lists up to `subMesh`; does not change numSubmeshes.
    std::vector<int>& GetIndices(int subMesh) {
        // Asked for once per glyph and quad: the lists there already are found inline.
        if (subMesh >= 0 && subMesh < static_cast<int>(indicesList.size())) return indicesList[static_cast<std::size_t>(subMesh)];
        return AddIndices(subMesh);
    }
    bool IsEmpty() const { return verts.empty(); }
    void Clear();

    // Two triangles over the last four vertices.
    void AddTrianglesForQuad(int subMesh = 0);
    // The same for each of the last `amount` groups of four, oldest first.
    void AddTrianglesForQuads(int amount, int subMesh = 0);
    // When sub-mesh 0 has no index yet: two triangles for every whole group of four vertices.
    void AddTrisAutomatically();
    // Returns the index of its first vertex.
    int AddQuad(engine::Vector3 pos, engine::Vector2 size, const engine::Rect& texCoords, engine::Color color);
    // Moves the vertices by `offset` (in place) and writes everything into `mesh`.
    void ApplyToMesh(engine::Mesh& mesh, engine::Vector3 offset);

private:
    std::vector<int>& AddIndices(int subMesh);
    std::vector<std::vector<int>> indicesList;
};

}  // namespace OmbrelUI
