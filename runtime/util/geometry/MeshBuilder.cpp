// Quad and inset-quad geometry.
#include "runtime/util/geometry/MeshBuilder.h"

namespace runtime::util {

// Gathers quads in four lists that grow together: each quad adds equal numbers of vertices,
// colours and uvs, so entry i of those three describes one vertex, while its indices are shifted
// to point at its own vertices. Several quads or whole builders can pile up before ApplyToMesh
// hands the lists over. Nothing but Clear empties them, so call it before starting an unrelated
// shape.
void MeshBuilder::Clear() {
    vertices.clear();
    uvs.clear();
    colors.clear();
    triangles.clear();
}

// Follows the order of quadCorners (min-min, max-min, max-max, min-max), so each uv lands on its
// matching corner.
void MeshBuilder::AddTextureCoords(const engine::Rect& r) {
    uvs.insert(uvs.end(), {engine::Vector2(r.xMin(), r.yMin()), engine::Vector2(r.xMax(), r.yMin()), engine::Vector2(r.xMax(), r.yMax()),
                           engine::Vector2(r.xMin(), r.yMax())});
}

void MeshBuilder::AddQuad(const engine::Matrix4x4& world, engine::Vector2 size, const engine::Rect& textureCoords, engine::Color color, bool flip) {
    // Taken before the corners are pushed: for a second quad base is 4, and the triangle 0, 2, 1
    // becomes 4, 6, 5.
    const int base = static_cast<int>(vertices.size());
    for (const engine::Vector3& c : quadCorners) {
        vertices.push_back(world.MultiplyPoint(engine::Vector3(size.x * c.x, size.y * c.y, c.z)));
        colors.push_back(color);
    }
    AddTextureCoords(textureCoords);
    for (int index : quadTriangles[flip ? 1 : 0]) triangles.push_back(index + base);
}

void MeshBuilder::AddInsetQuad(const engine::Matrix4x4& world, engine::Vector2 size, const engine::Rect& textureCoords, engine::Color color,
                               engine::Color edgeColor, float egdeWidth, bool flip) {
    const int base = static_cast<int>(vertices.size());
    for (const engine::Vector3& c : quadCorners) {
        vertices.push_back(world.MultiplyPoint(engine::Vector3(size.x * c.x, size.y * c.y, c.z)));
        colors.push_back(edgeColor);
    }
    // These become base + 4 to base + 7, which the index table expects after the outer four. With
    // size.x 2 and egdeWidth 0.5 the inner corners lie at x = -1 and 1 before the transform.
    for (const engine::Vector3& c : quadCorners) {
        vertices.push_back(world.MultiplyPoint(engine::Vector3(size.x * c.x * egdeWidth, size.y * c.y * egdeWidth, c.z)));
        colors.push_back(color);
    }
    AddTextureCoords(textureCoords);
    // Eight vertices need eight uvs, so the inner corners repeat the full rectangle.
    AddTextureCoords(textureCoords);
    for (int index : insetQuadTriangles[flip ? 1 : 0]) triangles.push_back(index + base);
}

void MeshBuilder::TransformVertices(const engine::Matrix4x4& world) {
    for (engine::Vector3& vertex : vertices) vertex = world.MultiplyPoint(vertex);
}

void MeshBuilder::Combine(const MeshBuilder& source) {
    const int offset = static_cast<int>(vertices.size());
    // Copies first, so a builder combined with itself reads its content from before the append.
    const auto sourceVertices = source.vertices;
    const auto sourceUvs = source.uvs;
    const auto sourceColors = source.colors;
    const auto sourceTriangles = source.triangles;
    vertices.insert(vertices.end(), sourceVertices.begin(), sourceVertices.end());
    uvs.insert(uvs.end(), sourceUvs.begin(), sourceUvs.end());
    colors.insert(colors.end(), sourceColors.begin(), sourceColors.end());
    for (int index : sourceTriangles) triangles.push_back(index + offset);
}

void MeshBuilder::Combine(const std::vector<const MeshBuilder*>& sources) {
    for (const MeshBuilder* source : sources)
        if (source) Combine(*source);
}

void MeshBuilder::ApplyToMesh(engine::Mesh& mesh) const {
    mesh.SetVertices(vertices);
    mesh.SetUVs(0, uvs);
    mesh.SetColors(colors);
    mesh.SetSubMeshCount(1);
    mesh.SetTriangles(triangles, 0);
}

}  // namespace runtime::util
