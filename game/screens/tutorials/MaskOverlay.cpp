/*
 * Lays a fading mask over the screen with cutouts in it, using two cameras that draw no scene
 * objects. The first clears a square buffer to a grey that follows the mask's strength and draws
 * each cutout into it as a blob; the second draws that buffer over the whole view. A changed
 * cutout calls back into the overlay, which wakes the buffer camera's object, and that object goes
 * back to sleep after drawing. Enable and Disable record who wants the mask and start fades, whose
 * progress multiplies the alpha. One shared overlay lives in the engine's run state.
 */
#include "game/screens/tutorials/MaskOverlay.h"

#include "core/fibers/FiberAnimation.h"
#include "engine/encoding/Encoding.h"
#include "engine/rendering/ImageConversion.h"
#include "engine/scene/Engine.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewManager.h"

#include <algorithm>

namespace Vantrel {

using engine::Vector2;
using engine::Vector3;

// ---- cutouts ----

void MaskOverlayCutout::SetViewportPosition(Vector2 value) {
    viewportPosition = value;
    Notify();
}

void MaskOverlayCutout::SetViewportSize(Vector2 value) {
    viewportSize = value;
    Notify();
}

void MaskOverlayCutout::SetOval(bool value) {
    oval = value;
    Notify();
}

// With a camera the point is projected to viewport coordinates, where 0 to 1 spans the view;
// without one, x and y are taken as viewport coordinates already. The world value is kept so that
// Refresh can project it again.
void MaskOverlayCutout::SetWorldPosition(Vector3 value) {
    worldPosition = value;
    if (engine::Camera* cam = camera.Get()) {
        const Vector3 viewport = cam->WorldToViewportPoint(value);
        viewportPosition = {viewport.x, viewport.y};
        Notify();
    } else {
        viewportPosition = {value.x, value.y};
    }
}

void MaskOverlayCutout::SetWorldSize(Vector2 value) {
    worldSize = value;
    if (engine::Camera* cam = camera.Get()) {
        // The size ends up in clip units, where 2 spans the view, unlike the position's 0 to 1.
        // With an orthographic camera of half-height 5, a world height of 2 becomes 0.4, a fifth
        // of the view. DrawCutouts relies on this scale.
        const engine::Matrix4x4 toClip = cam->projectionMatrix() * cam->worldToCameraMatrix();
        const Vector3 clip = toClip.MultiplyVector({value.x, value.y, 0.0f});
        viewportSize = {clip.x, clip.y};
        Notify();
    } else {
        viewportSize = value;
    }
}

// The camera must be set first, since both setters below convert through it.
void MaskOverlayCutout::SetFromWorldSpace(engine::Camera* cam, Vector3 position, Vector2 size) {
    SetCamera(cam);
    SetWorldPosition(position);
    SetWorldSize(size);
}

// Projects the stored world values again, for a camera that has moved or changed its projection.
// Without a camera it returns early, so viewport values set directly are not overwritten.
void MaskOverlayCutout::Refresh() {
    if (!camera) return;
    SetWorldPosition(worldPosition);
    SetWorldSize(worldSize);
}

// ---- renderer hook ----

void MaskOverlayRenderer::Attach() {
    // The lambda looks up onRender at each render, so the handler may be set before or after
    // attaching. It captures this, which is why OnDestroy has to clear the camera's callback.
    if (engine::Camera* cam = gameObject()->GetComponent<engine::Camera>())
        cam->onPostRender = [this] {
            if (onRender) onRender();
        };
}

void MaskOverlayRenderer::OnDestroy() {
    if (engine::Camera* cam = gameObject()->GetComponent<engine::Camera>()) cam->onPostRender = nullptr;
}

// ---- resources ----

namespace {

// Drawn for this game: white discs on a transparent ground (see MaskOverlayResources).
constexpr const char* kBlobVerySmoothPng =
    "iVBORw0KGgoAAAANSUhEUgAAAEAAAABACAYAAACqaXHeAAAGIUlEQVR42u2bTUhVaRzGuyAqKiKIIRKJmM1CQhE/CBVGIZRE"
    "JJQRQehiIaibFBQSlEk3fi6ahSOOKC2EnFGKQpmFJC6SULSFEbZwsAwEUTAUCV2ced7hd+EiY+M1v+74Hvhtzj3nfZ/nf973"
    "/37ccy45jnPplHCJABEkQkSoCINQzgVxjeu0dJ204WARLiJFtLgiYkWciBfXIJ5zsVwTzT3hlOHypwAYwRGYMIYSRKJIFqki"
    "Q9wUmSILMjmXwTXJ3JNAGdGUGXxeA+CiGUeJq+IHkSTSMZgr8kSBKBJ3RLEogWLOFXFNHvdkUUYSZV6ljtDjahXHYd703cs0"
    "4USeYLa4JQoxWCbuinuiUlSJmn1U8ds9ri3j3kLKyqbsROq6TN1nFoBA+mksosyTyhG3EV4u7mOuVjSIRtEsHokW0QotnGvm"
    "mgbuqaGMcsq8TR3p1BmLhsDTDoDJ3DE0S/NUfqTp/iTcolrUYcaYaxPd4hfRI3pFn/gN+jjXwzXd3NNCGXWU6aaOAupMRUMM"
    "mk48AC6SkYn8DZJXPk/HzRMzT+9n0S4eY2xQDIlhMSqeixfiJbzg3CjXDHFPL2W0U2YDdbipMx8NN9AU4Wtu8MV8AM3NDFkp"
    "NMUimqfpv/U04y6epDHwVDwT42JCTInX4o2YEbMww7nXXDPBPc8oY5Ayu6ijnjrL0ZCDpng0Bhx3AALIvmZYSiMpmSdQIR6I"
    "JtGByCfiDzEmXolpMScWxKJYEsvik1iBT5xb4poF7pmmjDHKfEIdHdT5AA0laEpDY9Rhg+CL+euM02aIKiVj15PETDMdEL/z"
    "5KZ4su8w9VmsiU2xLb6KXbEHu5zb5po17lmijFnKHKeOAepsRUMlmvLQeP2wQThMn48kqhn0uTKa30MS1a/0WdOPJxH7XnzE"
    "yBYmfT32uHeNst5T9iR1DVF3G1qq0JaP1gS0u74nABH0qzSiW0Y2Npm5k+xtktafNNcFmvK62HGO79ihzGXqmKbOYTR0oqka"
    "jXlojsfDkQIQRmZNoX+VEuVGklG/GCFhmSfzQazSjE/q2KaOD9Q5gYZ+NDWisRTNKXgI8zUAgYytN8iwJfSzh0S7nyHLJKh5"
    "8ZfYOGJTP0rX2KDOeTSMoqkTjZVozsFDzEGTpYMCEMkEI5NhpoJk00aTG6HitzTLTef0j03qfouWEbS1obUC7Zl4iTxsAEJo"
    "NqkklHKGm1aSzjBNbx4BX5yzO76gYR5Nw2hsRXM5HlLxFPJfAXCxyEhkqllCn2pi2Bki+czSBDedsz820TKLtiG0NqG9BC+J"
    "eHN9KwChrLTSmW+7aU4djL0vyMAf6Ifn5dhA0zQaB9Bcj4cCPMXh8cAARBGpHBYdNUw9e5iATDIMrZ5SwvMlMa6ibRKtPWiv"
    "wUsO3qIOCkAwGw6pLDvdLD66mIKO08yWT3io+54hchmN42juwoMbT6l4DP63AESQLbPpN9WswHqYh08xG1t3zu+xjsYpNPfg"
    "oRpP2XiM2B8AF/tuSUwgylmDt7MSGyOyH495hnfcxw4aZ9E8iIc6PN3CY7QnGXo3/1gSRSG7MI1k06eMs++Yl5/3Yw2tr9D+"
    "GC/38ZaO12DvAISzeMiiqdSwG9PLmnyaldmWHwRgC63TaO/FSw3esvAa7h2ASDJkLouJWmZUgySUOZane34QgD20zqF9EC+1"
    "eMvFa6QnAJ7+n8wq6i6Zs5tJxQTDiz80f+9usID2Ibw04C0Pr//kAc+GxxWGiAK2pRvZnBwmoy6ek1mfL7PDRbQP46URbwV4"
    "NZ4DLvF/XCybCEWspJoZQkbZp1s6p2P/t+YES2gfxUsz3orwajwHeRY/cfw1dYf58yOSx3M2K5fZsvKX4yua3+ChF09VeLyJ"
    "5xDP/D+eZWOx1wjQx7x6hk3LXT8KwC6aZ/DQ5zUSFOPVeA717Pxc2zcEtvKHxUsmFSt+MgJ4jwQraH+Jl9Z9Q6HxHGYDYLuA"
    "TYJ2GLzwE6ELPxW+8Ishuxy2GyJ2S8xuitptccf+MWL/GrN/jjr273H7goR9RcaxL0nZ1+Tsi5KOfVXWvixtX5d37AcT9pMZ"
    "+9GUYz+bsx9O2k9nHfvx9P/78/m/AWjboinmsdS/AAAAAElFTkSuQmCC";
constexpr const char* kBlobPng =
    "iVBORw0KGgoAAAANSUhEUgAAAEAAAABACAYAAACqaXHeAAACxklEQVR42u2bv2sqQRDHw8GVYmUj2ATkwNLSVqwkrc0r0war"
    "wGuEVELIX2BrI9jaCIIg2NoIAcE2WNkGrGTeLO9zEB55UZPzPO9m4Nscd7vz/d7u7M7+uBGRm5jgKfKKouJWESgqIOBZkXe8"
    "uPw6Z+G+oqSoKhqKluJe0Vb8VnQUT6DDszbvtPimShn+NQngHK5BwhHqKnqKoWKsmCsWiqXiFSx5NuedId90KaNFmaWkCuDR"
    "jJuKB8WLYqCYKVaKrWIvx9ueb1aUMaDMB+oIouomUZAvK+4Uj/y1iWKt2El0tqPMCXU8Umf5kgIUFHWaaI8/tZHz24a6etRd"
    "x5dYBXCR+xfN0vXZN4nf3qj7BV8qcQjgE4yc8n2C16VtiS9tfPPPJUCOockNWaOYmvsp3WKEbw18jVSAPNHXDUtTxbskz97x"
    "rYuv+agEyFHgM+P0XpJre3x8xufcTwXwaVJdCr4Wm+Nz41BMOCRAjX41Tfif/6wlTPG99l0BKkTWUUL7/DExYQSHyqkCFBhb"
    "+wmL9t8ZHfpwKZwiQJ0JxlKu35ZwqR8rQJlmM5b02BhO5UMCeCQZvQtNb885be7BzftKgIBMaybpsxncgq8EaKLUJoUCbODW"
    "/J8AJRYcJpJem8Cx9JkANaLlOsUCrOFY+1cAn3W3QcQrOUmzHRxb4RT5Y/NvpzT4fRYM22E3CAWokjysMiDACq7VjwI0iJDb"
    "DAiwhWsjFMCjTwyvLOP7SaY4hLMXrvbcp2zqe8zU2HHOOwGKBIV5hgSYw7noBHCbkm5fbpEhARZwvg3n/52UpL6npMiOcxCu"
    "/DzJ303KrNgrnCsmgHUBC4I2DGZ+IpT5qXDmkyFLh21BxJbEbFHUlsXFNkZsa8w2R8W2x+2AhB2RETskZcfk7KCk2FFZOyxt"
    "x+XFLkzYlRm7NCV2bc4uTtrVWbHL0+m+Pv8HrpY0piQW+B4AAAAASUVORK5CYII=";

std::shared_ptr<engine::Material> MaterialOver(std::string_view shaderName) {
    auto material = std::make_shared<engine::Material>(engine::Shader::Find(shaderName));
    material->SetName(std::string(shaderName));
    return material;
}

// Null when the text is not valid Base64 or the bytes do not load as an image.
std::shared_ptr<engine::Texture2D> DecodeEmbedded(const char* base64) {
    const auto bytes = engine::Encoding::Base64Decode(base64);
    if (!bytes) return nullptr;
    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    if (!engine::ImageConversion::LoadImage(*texture, std::span<const std::uint8_t>(bytes->data(), bytes->size())))
        return nullptr;
    // Clamping keeps samples at the border from blending in the opposite edge.
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    return texture;
}

}  // namespace

std::shared_ptr<engine::Material> MaskOverlayResources::LoadOverlayMaterial() { return MaterialOver("MaskOverlay"); }
std::shared_ptr<engine::Material> MaskOverlayResources::LoadBlobMaterial() { return MaterialOver("MaskOverlay_OverlayBlob"); }
std::shared_ptr<engine::Material> MaskOverlayResources::LoadBlobMaterial_works_NovertexColor() {
    return MaterialOver("MaskOverlay_NoVertexColor");
}
std::shared_ptr<engine::Texture2D> MaskOverlayResources::LoadBlobTexture_verySmooth() { return DecodeEmbedded(kBlobVerySmoothPng); }
std::shared_ptr<engine::Texture2D> MaskOverlayResources::LoadBlobTexture() { return DecodeEmbedded(kBlobPng); }
std::shared_ptr<engine::Texture2D> MaskOverlayResources::LoadDebugTexture() {
    auto texture = std::make_shared<engine::Texture2D>(1, 1);
    texture->SetPixel(0, 0, engine::Color32{255, 255, 255, 255});
    return texture;
}

// ---- the overlay ----

namespace {

// The slot in the engine's run state that owns the shared overlay; empty until Instance fills it
// and again after ResetInstance.
struct SharedMaskOverlay {
    std::unique_ptr<MaskOverlay> overlay;
};

// A quad of side 1 around the origin, so the scale given when drawing is the drawn size.
// DrawOverlay uses it too, and needs the texture coordinates to run over the full 0 to 1.
std::shared_ptr<engine::Mesh> MakeBlobMesh() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}});
    mesh->SetUVs(0, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    mesh->SetColors({engine::Color::white(), engine::Color::white(), engine::Color::white(), engine::Color::white()});
    mesh->SetTriangles({0, 2, 1, 0, 3, 2}, 0);
    mesh->RecalculateBounds();
    return mesh;
}

// An outer ring of transparent corners around an inner quad at 0.95 of the size, every corner
// sampling the texture's centre, so a rectangle gets a thin soft border.
std::shared_ptr<engine::Mesh> MakeBlobRectangleMesh() {
    constexpr float kOuter = 0.5f;
    constexpr float kInner = 0.5f * 0.95f;
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices({{-kOuter, -kOuter, 0}, {kOuter, -kOuter, 0}, {kOuter, kOuter, 0}, {-kOuter, kOuter, 0},
                       {-kInner, -kInner, 0}, {kInner, -kInner, 0}, {kInner, kInner, 0}, {-kInner, kInner, 0}});
    // All coordinates stay within 0.4995 and 0.5005, so the texture adds no shape of its own and
    // the vertex alpha alone makes the soft border.
    constexpr float lo = 0.5f - 0.0005f, hi = 0.5f + 0.0005f;
    mesh->SetUVs(0, {{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}, {lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}});
    const engine::Color clear{1, 1, 1, 0};
    const engine::Color white = engine::Color::white();
    mesh->SetColors({clear, clear, clear, clear, white, white, white, white});
    std::vector<int> triangles{4, 6, 5, 4, 7, 6};
    for (int side = 0; side < 4; ++side) {
        // Each side joins two outer corners to the inner corners beside them with two triangles.
        // The modulo closes the ring: side 3 uses outer corners 3 and 0 and inner corners 7 and 4.
        const int o0 = side, o1 = (side + 1) % 4, i0 = 4 + side, i1 = 4 + (side + 1) % 4;
        triangles.insert(triangles.end(), {o0, i1, o1, o0, i0, i1});
    }
    mesh->SetTriangles(triangles, 0);
    mesh->RecalculateBounds();
    return mesh;
}

engine::AnimationCurve FadeCurve() { return engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f); }

}  // namespace

MaskOverlay::~MaskOverlay() {
    // Cutouts kept by others must not call back into a gone overlay.
    for (auto& cutout : cutouts) cutout->changed = nullptr;
    cutouts.clear();
    // Objects of an engine being torn down are gone by themselves.
    if (engine::Engine::TryCurrent() && !engine::Engine::Current().tearingDown()) Destroy();
}

// The overlay is built on the first call. Initialize accepts a null view manager and then leaves
// out the view rectangle and the orientation subscription.
MaskOverlay& MaskOverlay::Instance() {
    auto& shared = engine::Engine::Current().RunState<SharedMaskOverlay>();
    if (!shared.overlay) {
        shared.overlay = std::make_unique<MaskOverlay>();
        shared.overlay->Initialize(OmbrelUI::UIViewManager::Instance());
    }
    return *shared.overlay;
}

// Dropping the overlay runs its destructor; the next Instance call builds a new one. Cutouts that
// callers still hold stay alive but belong to no overlay.
void MaskOverlay::ResetInstance() {
    if (engine::Engine* current = engine::Engine::TryCurrent()) current->RunState<SharedMaskOverlay>().overlay.reset();
}

void MaskOverlay::Initialize(OmbrelUI::UIViewManager* viewManager) {
    renderBuffer = std::make_shared<engine::RenderTexture>(kBufferSize, kBufferSize, 16);
    renderBuffer->SetName("MaskOverlayBuffer");

    engine::GameObject* bufferObject = engine::GameObject::Create("RenderBufferCamera");
    renderBufferCameraObject = bufferObject;
    bufferObject->transform()->SetPosition({0, 0, 0});
    auto* bufferCamera = bufferObject->AddComponent<engine::Camera>();
    // An empty mask leaves out every scene layer, so only what the render hook draws reaches the
    // buffer.
    bufferCamera->cullingMask = 0;
    bufferCamera->targetTexture = renderBuffer;
    bufferCamera->orthographic = true;
    // Half the view's height, so the square buffer spans -1 to 1 on both axes; DrawCutouts maps
    // its positions to that range.
    bufferCamera->orthographicSize = 1.0f;
    bufferCamera->nearClipPlane = 1.0f;
    bufferCamera->farClipPlane = 2.0f;
    bufferCamera->clearFlags = engine::CameraClearFlags::SolidColor;
    bufferCamera->backgroundColor = engine::Color::gray();
    renderBufferCamera = bufferCamera;
    auto* bufferHook = bufferObject->AddComponent<MaskOverlayRenderer>();
    // The handler captures this, so Destroy has to remove the camera objects before the overlay is
    // gone.
    bufferHook->onRender = [this] { DrawCutouts(); };
    bufferHook->Attach();
    blobsRenderer = bufferHook;

    blobMesh = MakeBlobMesh();
    blobRectangleMesh = MakeBlobRectangleMesh();
    blobMaterial = MaskOverlayResources::LoadBlobMaterial();
    blobMaterial->SetMainTexture(MaskOverlayResources::LoadBlobTexture_verySmooth());

    engine::GameObject* overlayObject = engine::GameObject::Create("OverlayCamera");
    overlayCameraObject = overlayObject;
    // Sits 0.05 behind the origin, so the quad drawn at z 1 is 1.05 ahead, between the near plane
    // at 1 and the far plane at 2.
    overlayObject->transform()->SetPosition({0, 0, -0.05f});
    auto* camera = overlayObject->AddComponent<engine::Camera>();
    camera->cullingMask = 0;
    camera->orthographic = true;
    camera->orthographicSize = 1.0f;
    camera->nearClipPlane = 1.0f;
    camera->farClipPlane = 2.0f;
    // Without clearing, the picture of the cameras drawn before stays and the mask is laid over
    // it.
    camera->clearFlags = engine::CameraClearFlags::Nothing;
    camera->depth = 100.0f;
    // Keeps the mask to the main view zone, the area its viewport coordinates then refer to.
    if (viewManager) camera->SetRect(viewManager->GetMainViewZoneRenderRect());
    overlayCamera = camera;
    auto* overlayHook = overlayObject->AddComponent<MaskOverlayRenderer>();
    overlayHook->onRender = [this] { DrawOverlay(); };
    overlayHook->Attach();
    overlayRenderer = overlayHook;
    overlayMaterial = MaskOverlayResources::LoadOverlayMaterial();
    overlayMaterial->SetMainTexture(renderBuffer);

    alpha = kDefaultAlpha;
    UpdateAlpha();
    enabledProgress = 0.0f;
    UpdateAlpha();
    // Stays inactive until Enable wakes it; FadeEnabled puts it back to sleep after a fade out.
    overlayObject->SetActive(false);
    // A new orientation can move what the cutouts point at, so they are projected again. The
    // member holds the subscription until Destroy replaces it.
    if (viewManager) orientationChanged = viewManager->OnScreenOrientationChanged().Subscribe([this] { Refresh(); });
}

// The reference is reset even when the object has already gone.
void MaskOverlay::DestroyObject(engine::Ref<engine::GameObject>& object) {
    if (engine::GameObject* go = object.Get()) engine::Object::DestroyImmediate(go);
    object.Reset();
}

// Can run more than once, since every step copes with members already released. The fade is ended
// first, because its step captures this and works on the cameras removed below.
void MaskOverlay::Destroy() {
    enabledFiber.Terminate();
    orientationChanged = engine::Subscription();
    blobMaterial.reset();
    overlayMaterial.reset();
    // The camera shares ownership of the buffer and has to let go of it as well, or the buffer
    // would live on until the camera does.
    if (renderBufferCamera) renderBufferCamera->targetTexture.reset();
    renderBuffer.reset();
    DestroyObject(renderBufferCameraObject);
    DestroyObject(overlayCameraObject);
    renderBufferCamera.Reset();
    overlayCamera.Reset();
    blobMesh.reset();
    blobRectangleMesh.reset();
    overlayRenderer.Reset();
    blobsRenderer.Reset();
    for (auto& cutout : cutouts) cutout->changed = nullptr;
    cutouts.clear();
    alpha = 0.0f;
    enabledProgress = 0.0f;
    enabledIds.clear();
    defaultIdEnabled = false;
    wantsRefresh = 0;
}

void MaskOverlay::SetAlpha(float value) {
    alpha = value;
    UpdateAlpha();
}

float MaskOverlay::Depth() const { return overlayCamera ? overlayCamera->depth : 0.0f; }

void MaskOverlay::SetDepth(float value) {
    if (overlayCamera) overlayCamera->depth = value;
}

// The strength is the product of alpha and fade progress: alpha 0.8 halfway through a fade gives
// 0.4 and a background grey of 0.6. At or below the threshold both cameras are switched off, so a
// hidden mask costs no drawing. The background is part of the buffer, hence the redraw on each
// change.
void MaskOverlay::UpdateAlpha() {
    const float a = alpha * enabledProgress;
    const bool visible = a > kVisibleThreshold;
    if (engine::Camera* camera = renderBufferCamera.Get()) {
        camera->backgroundColor = engine::Color{1.0f - a, 1.0f - a, 1.0f - a, 1.0f};
        camera->SetEnabled(visible);
    }
    if (engine::Camera* camera = overlayCamera.Get()) camera->SetEnabled(visible);
    MarkDirty();
}

// Wakes only the object; whether its camera renders also depends on the enabled flag that
// UpdateAlpha sets. Repeated calls before the next render lead to a single redraw.
void MaskOverlay::MarkDirty() {
    if (engine::GameObject* go = renderBufferCameraObject.Get()) go->SetActive(true);
}

void MaskOverlay::DrawCutouts() {
    // Projects before drawing, so this very frame uses the new positions.
    if (wantsRefresh > 0)
        for (auto& cutout : cutouts) cutout->Refresh();
    for (const auto& cutout : cutouts) {
        const Vector2 at = cutout->viewportPosition;
        const Vector2 size = cutout->viewportSize;
        // The position goes from 0 to 1 to the buffer's -1 to 1: 0.75 becomes 0.5. The size needs
        // no conversion, as 2 units span the buffer, so 0.5 covers a quarter of it.
        engine::Graphics::DrawMesh(cutout->oval ? blobMesh : blobRectangleMesh, {2.0f * at.x - 1.0f, 2.0f * at.y - 1.0f, 1.0f},
                                   {size.x, size.y, 1.0f}, blobMaterial);
    }
    // Has to follow the refresh loop, whose notifications wake this object again; here the final
    // state is decided. Starting from 2, the first two draws project the cutouts and stay awake,
    // and the third only draws and goes to sleep.
    if (engine::GameObject* go = renderBufferCameraObject.Get()) go->SetActive(wantsRefresh > 0);
    if (wantsRefresh > 0) --wantsRefresh;
}

void MaskOverlay::DrawOverlay() {
    const float aspect = overlayCamera ? overlayCamera->aspect() : 1.0f;
    // Twice the aspect by 2 fills a view of half-height 1, so the whole buffer is stretched over
    // the camera's rectangle.
    engine::Graphics::DrawMesh(blobMesh, {0.0f, 0.0f, 1.0f}, {2.0f * aspect, 2.0f, 1.0f}, overlayMaterial);
}

// Starts from the present progress, so turning round in mid-fade makes no jump: from 0.4 towards 1
// the halfway value is 0.7. Each step goes through UpdateAlpha, which also redraws the buffer.
Fibers::Coroutine MaskOverlay::FadeEnabled(float destination) {
    const float source = enabledProgress;
    std::function<void(float)> step = [this, source, destination](float p) {
        enabledProgress = source + (destination - source) * p;
        UpdateAlpha();
    };
    co_yield Fibers::FiberAnimation::Animate(kFadeDuration, FadeCurve(), std::move(step), false);
    // Reached once the animation has ended. A fade in leaves the progress at 1 and the object
    // active; only a finished fade out switches it off.
    if (enabledProgress <= kVisibleThreshold)
        if (engine::GameObject* go = overlayCameraObject.Get()) go->SetActive(false);
}

void MaskOverlay::StartFade(float destination) { enabledFiber.Start(FadeEnabled(destination)); }

// Callers with their own id hold the mask independently; a call without an id uses one common
// flag.
void MaskOverlay::Enable(std::optional<std::string_view> id) {
    if (id)
        enabledIds.emplace(*id);
    else
        defaultIdEnabled = true;
    if (Enabled()) {
        // An earlier fade out may have switched the object off, so it is woken before the fade
        // makes its camera visible.
        if (engine::GameObject* go = overlayCameraObject.Get()) go->SetActive(true);
        StartFade(1.0f);
    }
    MarkDirty();
}

// Releases only the given holder, and an unknown id is ignored. The fade out starts only if
// Enabled() no longer holds, so one caller cannot take away a mask another still wants.
void MaskOverlay::Disable(std::optional<std::string_view> id) {
    if (id) {
        if (auto found = enabledIds.find(*id); found != enabledIds.end()) enabledIds.erase(found);
    } else {
        defaultIdEnabled = false;
    }
    if (!Enabled()) StartFade(0.0f);
    MarkDirty();
}

// The caller and the overlay share the cutout. Its callback holds a bare this, so every way out of
// the list, and the overlay's end, must clear it.
std::shared_ptr<MaskOverlayCutout> MaskOverlay::AddCutout(std::string layer) {
    auto cutout = std::make_shared<MaskOverlayCutout>();
    cutout->changed = [this] { MarkDirty(); };
    cutout->layer = std::move(layer);
    cutouts.push_back(cutout);
    return cutout;
}

// The callback is cleared first, so later changes by a caller who keeps the cutout no longer wake
// the overlay.
void MaskOverlay::RemoveCutout(const std::shared_ptr<MaskOverlayCutout>& cutout) {
    if (!cutout) return;
    cutout->changed = nullptr;
    std::erase(cutouts, cutout);
    MarkDirty();
}

// The predicate also detaches each cutout it selects; this works because std::erase_if tests each
// element exactly once.
void MaskOverlay::RemoveAllCutoutsFromLayer(std::string_view layer) {
    std::erase_if(cutouts, [layer](const std::shared_ptr<MaskOverlayCutout>& cutout) {
        if (cutout->layer != layer) return false;
        cutout->changed = nullptr;
        return true;
    });
    MarkDirty();
}

// Projects the cutouts in the next two draws instead of now, so a camera that settles a frame
// later is still followed. While the mask is not enabled nothing is requested.
void MaskOverlay::Refresh() {
    if (!Enabled()) return;
    wantsRefresh = 2;
    MarkDirty();
}

// Drops all cutouts and holders but keeps the cameras and materials, unlike Destroy, so the
// overlay can be enabled again. The cutouts vanish at the next redraw while the mask itself still
// fades out.
void MaskOverlay::Clear() {
    for (auto& cutout : cutouts) cutout->changed = nullptr;
    cutouts.clear();
    enabledIds.clear();
    defaultIdEnabled = false;
    MarkDirty();
    StartFade(0.0f);
}

}  // namespace Vantrel
