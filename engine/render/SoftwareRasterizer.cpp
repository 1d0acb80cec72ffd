// Camera order, clears, draw sorting, vertex projection and clipping; the pixels are TriangleFill's.
#include "engine/render/SoftwareRasterizer.h"

#include "engine/render/TriangleFill.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Mesh.h"
#include "engine/scene/Engine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// A frame is drawn camera by camera into one FrameBuffer, lowest depth first. For each camera,
// DrawViewWith finds its pixel area, clears it, collects one Draw per submesh and material, sorts
// them, then takes each triangle from clip space to screen space and hands it to FillTriangle. The
// buffer holds no depth values, so what covers what rests on the draw order alone. Clipping
// against near, far and small w has to come before the divide in ToScreen, and a second clip in
// screen space runs just for triangles with very distant vertices.
struct ClipVertex {
    Vector4 pos;
    Color color;
    Vector2 uv;
};

// Runs before the divide by w, where position, colour and uv all vary linearly along an edge, so a
// plain mix is exact in perspective too.
ClipVertex Mix(const ClipVertex& p, const ClipVertex& q, float t) {
    return {Vector4(p.pos.x + (q.pos.x - p.pos.x) * t, p.pos.y + (q.pos.y - p.pos.y) * t, p.pos.z + (q.pos.z - p.pos.z) * t,
                    p.pos.w + (q.pos.w - p.pos.w) * t),
            Color::LerpUnclamped(p.color, q.color, t), Vector2(p.uv.x + (q.uv.x - p.uv.x) * t, p.uv.y + (q.uv.y - p.uv.y) * t)};
}

// Any strict order would do, as long as it depends on the positions alone and not on which
// triangle asks. Equal positions have equal distances, so they never form a crossing edge.
bool Before(const Vector4& a, const Vector4& b) {
    if (a.x != b.x) return a.x < b.x;
    if (a.y != b.y) return a.y < b.y;
    if (a.z != b.z) return a.z < b.z;
    return a.w < b.w;
}

// Clips a convex polygon to distance(v) >= 0 (distance linear in the position). The crossing of an
// edge is worked out from its endpoints in one fixed order, so the two triangles that share the
// edge get the very same new vertex and still meet without a gap or an overlap.
template <class Distance>
void ClipPolygon(std::vector<ClipVertex>& poly, std::vector<ClipVertex>& scratch, Distance distance) {
    scratch.clear();
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        const ClipVertex& p = poly[i];
        const ClipVertex& q = poly[(i + 1) % n];
        const float dp = distance(p), dq = distance(q);
        if (dp >= 0.0f) scratch.push_back(p);
        // One end is inside and the other strictly outside, so da - db cannot be zero. With da = 3
        // and db = -1, t is 0.75, three quarters of the way from a to b.
        if ((dp >= 0.0f) != (dq >= 0.0f)) {
            const bool pFirst = Before(p.pos, q.pos);
            const ClipVertex& a = pFirst ? p : q;
            const ClipVertex& b = pFirst ? q : p;
            const float da = pFirst ? dp : dq, db = pFirst ? dq : dp;
            scratch.push_back(Mix(a, b, da / (da - db)));
        }
    }
    // The result ends up in poly, and both buffers keep their capacity for the next triangle.
    poly.swap(scratch);
}

struct Viewport {
    float x = 0, y = 0, width = 0, height = 0;
};

// The corners are clamped, not the size: a rect from x -0.5 to 0.5 on a target 200 wide becomes x
// 0, width 100. ViewportPixels and the projection both use this, so the area cleared and the area
// projected into agree.
Viewport ViewportOf(Rect r, const FrameBuffer& target) {
    const float x0 = Mathf::Clamp01(r.xMin()), y0 = Mathf::Clamp01(r.yMin()), x1 = Mathf::Clamp01(r.xMax()), y1 = Mathf::Clamp01(r.yMax());
    const float w = static_cast<float>(target.width), h = static_cast<float>(target.height);
    return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

// Far enough outside the viewport that nothing drawn is near it, near enough that fixed-point
// coverage cannot overflow.
constexpr float kGuardBand = 1 << 19;

// Needs a positive w, which the clipping in DrawViewWith ensures. With x = 1 and w = 2 in a
// viewport 200 wide starting at 0, the result is (0.25 + 0.5) * 200 = 150. The inverse of w is
// kept because ClipScreen needs it to mix colours and uvs.
ScreenVertex ToScreen(const ClipVertex& v, const Viewport& vp) {
    const float invW = 1.0f / v.pos.w;
    ScreenVertex s;
    s.x = vp.x + (v.pos.x * invW * 0.5f + 0.5f) * vp.width;
    s.y = vp.y + (v.pos.y * invW * 0.5f + 0.5f) * vp.height;
    s.invW = invW;
    s.color = v.color;
    s.uv = v.uv;
    return s;
}

// Screen-space clipping for vertices beyond the guard band: colours and uvs are linear in screen
// space only once divided by w, so they are mixed that way.
void ClipScreen(std::vector<ScreenVertex>& poly, const Viewport& vp) {
    // The cut lies two pixels outside the viewport, so the new edges it makes stay out of view.
    const float lo[2] = {vp.x - 2.0f, vp.y - 2.0f}, hi[2] = {vp.x + vp.width + 2.0f, vp.y + vp.height + 2.0f};
    auto mix = [](const ScreenVertex& p, const ScreenVertex& q, float t) {
        ScreenVertex m;
        m.x = p.x + (q.x - p.x) * t;
        m.y = p.y + (q.y - p.y) * t;
        m.invW = p.invW + (q.invW - p.invW) * t;
        const Color pc = p.color * p.invW, qc = q.color * q.invW;
        const Vector2 pu = p.uv * p.invW, qu = q.uv * q.invW;
        // Dividing by the mixed invW turns the colour back into a plain one, the form ToScreen
        // also stores.
        m.color = Color::LerpUnclamped(pc, qc, t) / m.invW;
        m.uv = Vector2(pu.x + (qu.x - pu.x) * t, pu.y + (qu.y - pu.y) * t) / m.invW;
        return m;
    };
    std::vector<ScreenVertex> out;
    // Planes 0 to 3 are left, right, bottom and top.
    for (int plane = 0; plane < 4; ++plane) {
        const int axis = plane / 2;
        const bool upper = plane % 2 == 1;
        auto distance = [&](const ScreenVertex& v) {
            const float c = axis == 0 ? v.x : v.y;
            return upper ? hi[axis] - c : c - lo[axis];
        };
        out.clear();
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const ScreenVertex& p = poly[i];
            const ScreenVertex& q = poly[(i + 1) % poly.size()];
            const float dp = distance(p), dq = distance(q);
            if (dp >= 0.0f) out.push_back(p);
            if ((dp >= 0.0f) != (dq >= 0.0f)) {
                // The same fixed endpoint order as in ClipPolygon, for the same reason:
                // neighbouring triangles must get identical crossing points.
                const bool pFirst = p.x != q.x ? p.x < q.x : p.y < q.y;
                const ScreenVertex& a = pFirst ? p : q;
                const ScreenVertex& b = pFirst ? q : p;
                const float da = pFirst ? dp : dq, db = pFirst ? dq : dp;
                out.push_back(mix(a, b, da / (da - db)));
            }
        }
        poly.swap(out);
        // Nothing is left to fill; the caller tests the size again before using the polygon.
        if (poly.size() < 3) return;
    }
}

// One submesh with the material it is drawn in, plus its sort keys. The pointers are borrowed and
// need to stay valid only while DrawViewWith runs.
struct Draw {
    const Renderer* renderer;
    const Mesh* mesh;
    const Material* material;
    int subMesh;
    int queue;
    int sortingOrder;
    float distance;
    std::size_t sequence;
};

// Renderers of the run that a camera could draw, in creation order.
std::vector<const Renderer*> LiveRenderers(Engine& engine) {
    std::vector<const Renderer*> out;
    for (Renderer* r : engine.FindObjectsOfType<Renderer>()) {
        if (!r->enabled) continue;
        auto* filter = r->gameObject()->GetComponent<MeshFilter>();
        // DrawViewWith follows the filter and its mesh without testing them, so renderers lacking
        // either must be dropped here.
        if (!filter || !filter->sharedMesh() || filter->sharedMesh()->vertexCount() == 0) continue;
        out.push_back(r);
    }
    return out;
}

// With other clear flags the pixels stay, so a later camera can draw over an earlier one. Skybox
// is filled with the background colour, just like SolidColor. The area must not be empty, since
// each row starts from the address of its first pixel.
void Clear(const CameraView& camera, FrameBuffer& target, PixelRect area) {
    if (camera.clearFlags != CameraClearFlags::SolidColor && camera.clearFlags != CameraClearFlags::Skybox) return;
    Color32 fill = camera.backgroundColor;
    if (target.opaque) fill.a = 255;
    for (int y = area.y0; y < area.y1; ++y) std::fill(&target.At(area.x0, y), &target.At(area.x0, y) + (area.x1 - area.x0), fill);
}

void DrawViewWith(const CameraView& camera, const std::vector<const Renderer*>& renderers, FrameBuffer& target) {
    const PixelRect area = SoftwareRasterizer::ViewportPixels(camera.rect, target);
    if (area.empty()) return;
    Clear(camera, target, area);

    const Vector3 eye = camera.position;
    const Vector3 forward = camera.forward;
    std::vector<Draw> draws;
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        const Renderer* r = renderers[i];
        if (!LayerMask::Contains(camera.cullingMask, r->gameObject()->layer())) continue;
        const Mesh* mesh = r->gameObject()->GetComponent<MeshFilter>()->sharedMesh().get();
        const auto& materials = r->sharedMaterials();
        // Depth along the view direction, not straight-line distance: a centre at (3, 0, 4) from
        // the eye, looking along z, counts as 4 and not 5.
        const float distance = Vector3::Dot(r->bounds().center - eye, forward);
        // Materials and submeshes pair up by index and the surplus of either is ignored: three
        // materials on two submeshes make two draws.
        const int count = std::min(static_cast<int>(materials.size()), mesh->subMeshCount());
        for (int s = 0; s < count; ++s) {
            const Material* m = materials[static_cast<std::size_t>(s)].get();
            if (!m || mesh->GetTriangles(s).empty()) continue;
            // A negative queue on the material defers to its shader, and without a shader to the
            // geometry queue.
            const int queue = m->renderQueue >= 0 ? m->renderQueue : (m->shader() ? m->shader()->renderQueue() : Shader::kGeometryQueue);
            draws.push_back({r, mesh, m, s, queue, r->sortingOrder, distance, i});
        }
    }
    // Within one queue and sorting order the farther draw comes first, so nearer ones cover it.
    // Sequence and submesh settle the ties, which keeps the picture the same from run to run.
    std::stable_sort(draws.begin(), draws.end(), [](const Draw& a, const Draw& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.distance != b.distance) return a.distance > b.distance;
        if (a.sequence != b.sequence) return a.sequence < b.sequence;
        return a.subMesh < b.subMesh;
    });

    const Matrix4x4 viewProjection = camera.projection * camera.worldToCamera;
    const Viewport vp = ViewportOf(camera.rect, target);
    std::vector<ClipVertex> clipped;
    const Renderer* projectedFor = nullptr;
    std::vector<ClipVertex> poly, scratch;
    std::vector<ScreenVertex> screen;
    for (const Draw& d : draws) {
        // Draws in a row from one renderer share its projected vertices. If sorting puts another
        // renderer between two of its submeshes, they are simply projected again.
        if (d.renderer != projectedFor) {
            projectedFor = d.renderer;
            // A placement function on the view replaces the renderer's own transform for this
            // drawing.
            const Matrix4x4 m = viewProjection * (camera.placement ? camera.placement(*d.renderer) : d.renderer->transform()->localToWorldMatrix());
            const auto& vertices = d.mesh->vertices();
            const auto& colors = d.mesh->colors();
            const auto& uvs = d.mesh->uv();
            clipped.resize(vertices.size());
            for (std::size_t i = 0; i < vertices.size(); ++i) {
                clipped[i].pos = m * Vector4(vertices[i], 1.0f);
                // Colours or uvs that do not match the vertex count are ignored as a whole, giving
                // white and a zero uv.
                clipped[i].color = colors.size() == vertices.size() ? colors[i] : Color::white();
                clipped[i].uv = uvs.size() == vertices.size() ? uvs[i] : Vector2{};
            }
        }
        const Surface surface = Surface::Of(*d.material);
        const auto& triangles = d.mesh->GetTriangles(d.subMesh);
        // One or two indices left over at the end are skipped: seven indices make two triangles.
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
            const ClipVertex* v[3] = {&clipped[static_cast<std::size_t>(triangles[t])], &clipped[static_cast<std::size_t>(triangles[t + 1])],
                                      &clipped[static_cast<std::size_t>(triangles[t + 2])]};
            // Near and far planes (-w <= z <= w), and w kept positive for the divide.
            bool inside = true;
            for (const ClipVertex* c : v)
                if (!(c->pos.z >= -c->pos.w && c->pos.z <= c->pos.w && c->pos.w > 1e-6f)) inside = false;
            poly.assign({*v[0], *v[1], *v[2]});
            if (!inside) {
                ClipPolygon(poly, scratch, [](const ClipVertex& c) { return c.pos.z + c.pos.w; });
                if (poly.size() >= 3) ClipPolygon(poly, scratch, [](const ClipVertex& c) { return c.pos.w - c.pos.z; });
                // The first two clips leave w at zero or more, since z + w and w - z are both at
                // least 0. This one also removes the values too small to divide by.
                if (poly.size() >= 3) ClipPolygon(poly, scratch, [](const ClipVertex& c) { return c.pos.w - 1e-6f; });
                if (poly.size() < 3) continue;
            }
            screen.clear();
            bool beyond = false;
            for (const ClipVertex& c : poly) {
                screen.push_back(ToScreen(c, vp));
                const ScreenVertex& s = screen.back();
                if (!(std::fabs(s.x) < kGuardBand && std::fabs(s.y) < kGuardBand)) beyond = true;
            }
            if (beyond) {
                ClipScreen(screen, vp);
                if (screen.size() < 3) continue;
            }
            // Clipping keeps the polygon convex, so a fan from its first vertex covers it: four
            // vertices give 0-1-2 and 0-2-3.
            for (std::size_t k = 1; k + 1 < screen.size(); ++k) FillTriangle(target, area, screen[0], screen[k], screen[k + 1], surface);
        }
    }
}

}  // namespace

CameraView CameraView::Of(const Camera& camera) {
    CameraView v;
    v.worldToCamera = camera.worldToCameraMatrix();
    v.projection = camera.projectionMatrix();
    v.position = camera.transform()->position();
    v.forward = camera.transform()->forward();
    v.rect = camera.rect();
    v.cullingMask = camera.cullingMask;
    v.clearFlags = camera.clearFlags;
    v.backgroundColor = camera.backgroundColor;
    return v;
}

CameraView CameraView::Orthographic(Vector3 centre, float halfHeight, float aspect, float nearClip, float farClip) {
    CameraView v;
    v.position = centre;
    // Moves the centre to the origin, then flips z, because view space looks down negative z: a
    // point 5 further along z than the centre ends at -5. The view fields not set here keep their
    // defaults.
    v.worldToCamera = Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * Matrix4x4::Translate(centre * -1.0f);
    v.projection = Matrix4x4::Ortho(-halfHeight * aspect, halfHeight * aspect, -halfHeight, halfHeight, nearClip, farClip);
    return v;
}

PixelRect SoftwareRasterizer::ViewportPixels(const Camera& camera, const FrameBuffer& target) { return ViewportPixels(camera.rect(), target); }

PixelRect SoftwareRasterizer::ViewportPixels(Rect normalised, const FrameBuffer& target) {
    const Viewport vp = ViewportOf(normalised, target);
    // A pixel is in when its centre is: x0 <= i + 0.5 < x1.
    auto first = [](float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); };
    // An edge at 50.5 gives 50 both as an end and as a start, so side-by-side viewports split a
    // 101-pixel row into [0, 50) and [50, 101), with no pixel shared or missed.
    PixelRect r{first(vp.x), first(vp.y), first(vp.x + vp.width), first(vp.y + vp.height)};
    r.x0 = std::clamp(r.x0, 0, target.width);
    r.x1 = std::clamp(r.x1, 0, target.width);
    r.y0 = std::clamp(r.y0, 0, target.height);
    r.y1 = std::clamp(r.y1, 0, target.height);
    return r;
}

std::vector<const Camera*> SoftwareRasterizer::CamerasInOrder(Engine& engine) {
    std::vector<const Camera*> cameras;
    for (const Camera* c : Camera::allCameras())
        if (&c->engine() == &engine && !c->IsDestroyed() && c->isActiveAndEnabled()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        // Higher depths are drawn later and so on top; the instance ID makes the order of equal
        // depths repeatable.
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->GetInstanceID() < b->GetInstanceID();
    });
    return cameras;
}

// Draws over whatever the target already holds and keeps its size, unlike DrawFrame, which starts
// a new buffer.
void SoftwareRasterizer::DrawCamera(const Camera& camera, FrameBuffer& target) {
    DrawViewWith(CameraView::Of(camera), LiveRenderers(camera.engine()), target);
}

void SoftwareRasterizer::DrawView(Engine& engine, const CameraView& view, FrameBuffer& target) { DrawViewWith(view, LiveRenderers(engine), target); }

void SoftwareRasterizer::DrawFrame(Engine& engine, FrameBuffer& target) {
    // A fresh buffer at the engine's screen size, filled with opaque black, which is what remains
    // wherever no camera's viewport reaches.
    target = FrameBuffer(engine.screen().width, engine.screen().height);
    // Gathered once and shared by all cameras of the frame; each applies its own culling mask
    // later.
    const auto renderers = LiveRenderers(engine);
    for (const Camera* camera : CamerasInOrder(engine)) DrawViewWith(CameraView::Of(*camera), renderers, target);
}

std::shared_ptr<Texture2D> SoftwareRasterizer::DrawFrame(Engine& engine) {
    FrameBuffer buffer;
    DrawFrame(engine, buffer);
    return ToTexture(std::move(buffer));
}

std::shared_ptr<Texture2D> SoftwareRasterizer::ToTexture(FrameBuffer buffer) {
    auto texture = std::make_shared<Texture2D>(0, 0);
    texture->Reinitialize(buffer.width, buffer.height, std::move(buffer.pixels));
    return texture;
}

}  // namespace engine
