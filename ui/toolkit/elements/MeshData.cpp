// The shared fill buffer's triangle helpers and its hand-over to a mesh.
#include "ui/toolkit/elements/MeshData.h"

#include <algorithm>

namespace OmbrelUI {

using engine::Vector3;

namespace {
// Room for `groups` quads' indices at the end of `list`, sized once rather than per quad.
int* Grow(std::vector<int>& list, int groups) {
    // The old size is the offset of the new block, so it is read before the resize. With 12
    // indices present and two groups, the list grows to 24 and the pointer starts at element 12.
    // The pointer holds only until the list grows again.
    const std::size_t at = list.size();
    list.resize(at + 6 * static_cast<std::size_t>(groups));
    return list.data() + at;
}
void WriteQuad(int* out, int base) {
    out[0] = base;
    out[1] = base + 1;
    out[2] = base + 2;
    out[3] = base + 2;
    out[4] = base + 3;
    out[5] = base;
}
}  // namespace

MeshData::MeshData() {
    verts.reserve(initialCapacity);
    uvs.reserve(initialCapacity);
    colors.reserve(initialCapacity);
    indicesList.reserve(1);
}

std::vector<int>& MeshData::AddIndices(int subMesh) {
    // A negative index fails the inline test in GetIndices and lands here, where it means sub-mesh
    // 0.
    if (subMesh < 0) subMesh = 0;
    while (static_cast<int>(indicesList.size()) <= subMesh) {
        // Growing the outer vector may move the lists in it, so a reference from an earlier
        // GetIndices call must not be used after a new sub-mesh is added.
        indicesList.emplace_back();
        indicesList.back().reserve(initialCapacity);
    }
    return indicesList[static_cast<std::size_t>(subMesh)];
}

void MeshData::Clear() {
    numSubmeshes = 1;
    verts.clear();
    uvs.clear();
    colors.clear();
    for (auto& list : indicesList) list.clear();
}

void MeshData::AddTrianglesForQuad(int subMesh) {
    int n = static_cast<int>(verts.size());
    if (n < 4) return;
    WriteQuad(Grow(GetIndices(subMesh), 1), n - 4);
}

void MeshData::AddTrianglesForQuads(int amount, int subMesh) {
    int n = static_cast<int>(verts.size());
    auto& list = GetIndices(subMesh);
    // Groups that would start before the first vertex are skipped.
    const int groups = std::min(amount, n / 4);
    if (groups <= 0) return;
    int* out = Grow(list, groups);
    // With 12 vertices and an amount of 2, the bases are 4 and then 8, so the indices follow
    // vertex order.
    for (int q = groups; q >= 1; --q, out += 6) WriteQuad(out, n - 4 * q);
}

void MeshData::AddTrisAutomatically() {
    auto& list = GetIndices(0);
    if (!list.empty()) return;
    // Integer division drops an incomplete group: ten vertices give quads at 0 and 4, and the last
    // two stay unused.
    const int groups = static_cast<int>(verts.size()) / 4;
    if (groups == 0) return;
    int* out = Grow(list, groups);
    for (int off = 0; off < 4 * groups; off += 4, out += 6) WriteQuad(out, off);
}

int MeshData::AddQuad(Vector3 pos, engine::Vector2 size, const engine::Rect& texCoords, engine::Color color) {
    int base = static_cast<int>(verts.size());
    for (const Vector3& corner : quadCorners) {
        // The corners lie half a unit from the origin, so `pos` is the quad's centre. The uvs
        // below must keep the same corner order.
        verts.push_back(pos + Vector3(size.x * corner.x, size.y * corner.y, 0.0f));
        colors.push_back(color);
    }
    uvs.emplace_back(texCoords.xMin(), texCoords.yMin());
    uvs.emplace_back(texCoords.xMax(), texCoords.yMin());
    uvs.emplace_back(texCoords.xMax(), texCoords.yMax());
    uvs.emplace_back(texCoords.xMin(), texCoords.yMax());
    auto& list = GetIndices(0);
    for (int i : quadTriangles[0]) list.push_back(base + i);
    return base;
}

void MeshData::ApplyToMesh(engine::Mesh& mesh, Vector3 offset) {
    if (verts.empty()) {
        mesh.Clear();
        return;
    }
    // The stored vertices themselves move, so a second call with the same offset, without a
    // refill, shifts them again.
    if (offset != Vector3::zero())
        for (auto& v : verts) v += offset;
    AddTrisAutomatically();
    mesh.Clear();
    mesh.SetVertices(verts);
    mesh.SetColors(colors);
    mesh.SetUVs(0, uvs);
    mesh.SetSubMeshCount(numSubmeshes);
    for (int s = 0; s < numSubmeshes; ++s) mesh.SetTriangles(GetIndices(s), s);
}

}  // namespace OmbrelUI
