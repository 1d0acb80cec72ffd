// The engine's software rasteriser: draws what the cameras of a run see into an RGBA frame, on request only.
#pragma once

#include "engine/render/FrameBuffer.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"

#include <cstdint>
#include <functional>

#include <memory>
#include <vector>

namespace engine {

class Camera;
class Engine;
class Renderer;

// What one camera draws with, read from a Camera or made up by a caller that wants a picture
// without putting a camera into the scene (which would change the scene it pictures).
struct CameraView {
    Matrix4x4 worldToCamera = Matrix4x4::identity();  // camera space looks down -z
    Matrix4x4 projection = Matrix4x4::identity();
    Vector3 position;
    Vector3 forward{0.0f, 0.0f, 1.0f};
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  // normalised viewport
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor = Color::black();
    // Where a renderer's mesh goes in the world; none for its transform's local-to-world matrix.
    // Lets a picture-taker redraw a scene at another size without touching the scene.
    std::function<Matrix4x4(const Renderer&)> placement;

    static CameraView Of(const Camera& camera);
    // Looking along +z from `centre`, showing `halfHeight` world units above and below it and
    // `halfHeight * aspect` to either side, between `nearClip` and `farClip` in front.
    static CameraView Orthographic(Vector3 centre, float halfHeight, float aspect, float nearClip, float farClip);
};

// Nothing is drawn unless a frame is asked for, so a run that asks for none pays nothing.
//
// A frame: the cameras of the engine, by depth (equal depths in creation order), each clipped to
// its viewport's pixel rectangle after its clear (solid colour, or the skybox, which is drawn as
// the solid colour; depth only and nothing leave the pixels). A camera draws every enabled
// renderer on an object active in the hierarchy whose layer is in its culling mask and whose
// filter has a mesh; material i draws sub-mesh i. Draws are ordered by render queue (the
// material's, else the shader's), then sorting order, then back to front along the camera's view
// direction (by the renderer's bounds centre), then creation order. There is no depth buffer:
// the toolkit's shaders neither write nor test depth, so the order alone decides what shows.
class SoftwareRasterizer {
public:
    // The engine's screen as a texture (its width and height in pixels).
    static std::shared_ptr<Texture2D> DrawFrame(Engine& engine);
    // Into a buffer the size of the screen, which is cleared to opaque black first.
    static void DrawFrame(Engine& engine, FrameBuffer& target);
    // One camera into the target, as a frame would draw it (clear included).
    static void DrawCamera(const Camera& camera, FrameBuffer& target);
    // A view over the renderers of `engine`, as a camera with its settings would draw.
    static void DrawView(Engine& engine, const CameraView& view, FrameBuffer& target);

    // The cameras of `engine` a frame draws, in their drawing order.
    static std::vector<const Camera*> CamerasInOrder(Engine& engine);
    // The viewport's pixels: those whose centres lie inside the camera's pixel rectangle.
    static PixelRect ViewportPixels(const Camera& camera, const FrameBuffer& target);
    static PixelRect ViewportPixels(Rect normalised, const FrameBuffer& target);

    static std::shared_ptr<Texture2D> ToTexture(FrameBuffer buffer);
};

}  // namespace engine
