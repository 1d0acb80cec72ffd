// Collects coloured, textured quads (plain or with a bordered inset) into vertex, uv, colour and
// index lists for an engine mesh.
#pragma once

#include "engine/math/Math.h"
#include "engine/rendering/Mesh.h"

#include <array>
#include <vector>

namespace runtime::util {

class MeshBuilder {
public:
    static constexpr std::array<engine::Vector3, 4> quadCorners = {
        engine::Vector3(-1, -1, 0), engine::Vector3(1, -1, 0), engine::Vector3(1, 1, 0), engine::Vector3(-1, 1, 0)};
    static constexpr std::array<std::array<int, 6>, 2> quadTriangles = {{{0, 2, 1, 0, 3, 2}, {0, 1, 2, 0, 2, 3}}};
    static constexpr std::array<std::array<int, 30>, 2> insetQuadTriangles = {{
        {0, 4, 5, 0, 5, 1, 1, 5, 6, 1, 6, 2, 2, 6, 7, 2, 7, 3, 3, 7, 4, 3, 4, 0, 4, 7, 6, 4, 6, 5},
        {0, 5, 4, 0, 1, 5, 1, 6, 5, 1, 2, 6, 2, 7, 6, 2, 3, 7, 3, 4, 7, 3, 0, 4, 4, 6, 7, 4, 5, 6},
    }};

    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uvs;
    std::vector<engine::Color> colors;
    std::vector<int> triangles;

    void Clear();
    // A quad spanning twice `size` around the origin, transformed by `world` as points.
    void AddQuad(const engine::Matrix4x4& world, engine::Vector2 size, const engine::Rect& textureCoords, engine::Color color, bool flip);
    // An outer ring in `edgeColor` and an inner quad scaled by `egdeWidth` in `color`, joined by four border strips.
    void AddInsetQuad(const engine::Matrix4x4& world, engine::Vector2 size, const engine::Rect& textureCoords, engine::Color color,
                      engine::Color edgeColor, float egdeWidth, bool flip);
    void TransformVertices(const engine::Matrix4x4& world);
    // Appends the source's lists, its indices shifted by this builder's vertex count before the append.
    // Combining a builder with itself appends one copy of its old content.
    void Combine(const MeshBuilder& source);
    void Combine(const std::vector<const MeshBuilder*>& sources);

    // Sets the mesh's vertices, first uv channel, colours and triangles, in that order, from copies;
    // the triangles become the mesh's only sub-mesh.
    void ApplyToMesh(engine::Mesh& mesh) const;

private:
    void AddTextureCoords(const engine::Rect& textureCoords);
};

}  // namespace runtime::util
