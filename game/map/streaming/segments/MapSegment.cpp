/*
 * Loads and releases the pictures of one map tile as it is shown and hidden. Showing starts a
 * fiber that fills the small slot and then the big one, and each picture found goes through
 * UpdateMaterial onto the tile's own material. Hiding takes the material off the quad, unloads
 * both slots and deactivates the object, whose OnDisable ends the fiber. A generation count lets a
 * late bundle callback see that it belongs to an earlier load.
 */
#include "game/map/streaming/segments/MapSegment.h"

#include "engine/rendering/Mesh.h"
#include "engine/rendering/TextureResources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/map/streaming/content/MapStreamerCollection.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"

namespace VantrelModules::PuzzleGame::MapStreaming {

namespace {
std::shared_ptr<engine::Material>& Placeholder() {
    static std::shared_ptr<engine::Material> placeholder;
    return placeholder;
}
}  // namespace

MapSegment::MapSegment() = default;

// The coroutine works on this object's members, so the fiber has to end with it.
MapSegment::~MapSegment() { Fibers::Fiber::TerminateIfAble(&loadFiber); }

const std::shared_ptr<engine::Material>& MapSegment::SharedPlaceholderMaterial() {
    std::shared_ptr<engine::Material>& placeholder = Placeholder();
    if (!placeholder) {
        auto texture = std::make_shared<engine::Texture2D>(1, 1);
        texture->SetPixel(0, 0, engine::Color{0.5f, 0.5f, 0.5f, 1.0f});
        placeholder = std::make_shared<engine::Material>(engine::Shader::Find(kUnlitShader));
        placeholder->SetMainTexture(std::move(texture));
    }
    return placeholder;
}

void MapSegment::ResetSharedPlaceholder() { Placeholder().reset(); }

OmbrelUI::UITextureQuad* MapSegment::textureQuad() const {
    auto* quad = gameObject()->GetComponent<OmbrelUI::UITextureQuad>();
    // A tile is given its material while still hidden, before its quad has woken and made its
    // renderer: make the renderer now, which the quad then takes up.
    if (quad && !gameObject()->GetComponent<engine::Renderer>()) gameObject()->AddComponent<engine::MeshRenderer>();
    return quad;
}

bool MapSegment::ElementIsVisible() const { return gameObject()->activeSelf(); }

void MapSegment::SetElementIsVisible(bool visible) {
    if (visible) {
        // Runs before the activation, so that the quad already has a material when it wakes.
        LoadTexture(false);
        gameObject()->SetActive(true);
    } else {
        UnloadSegmentTextures();
        gameObject()->SetActive(false);
    }
}

void MapSegment::LoadTexture(bool) {
    OmbrelUI::UITextureQuad* quad = textureQuad();
    // A material already on the quad stays until a new picture replaces it.
    if (quad && !quad->Material()) quad->SetMaterial(SharedPlaceholderMaterial());
    else SharedPlaceholderMaterial();
    // The raised generation makes bundle callbacks of earlier loads drop their result.
    loadFiber.Start(LoadSequence(this, ++loadGeneration));
}

void MapSegment::UnloadSegmentTextures() {
    if (OmbrelUI::UITextureQuad* quad = textureQuad()) quad->SetMaterial(nullptr);
    UnloadSegmentTexture(smallSegmentTexture);
    UnloadSegmentTexture(bigSegmentTexture);
}

void MapSegment::UnloadSegmentTexture(MapSegmentTexture& slot) {
    // Only a texture from the resources has a path to unload; a bundle's texture is just let go by
    // the slot.
    if (!slot.resourcePath.empty()) engine::TextureResources::Unload(slot.resourcePath);
    slot = MapSegmentTexture{};
}

std::shared_ptr<engine::Texture> MapSegment::TryGetSmallImageAsset(const std::vector<std::shared_ptr<engine::Texture>>& textures,
                                                                   const std::string& name) {
    for (const auto& texture : textures)
        if (texture && texture->name() == name) return texture;
    return nullptr;
}

std::shared_ptr<engine::Texture> MapSegment::LoadTextureFromAssetBundle(const std::shared_ptr<engine::AssetBundle>& bundle,
                                                                        const std::string& name) {
    if (!bundle) return nullptr;
    return engine::TextureResources::LoadFromBundle(*bundle, name);
}

std::shared_ptr<IMapAssetBundles> MapSegment::MapManager() const { return mapManager ? mapManager : CurrentMapAssetBundles(); }

// The fiber is the tile's own member, so the tile outlives every step of this coroutine.
Fibers::Coroutine MapSegment::LoadSequence(MapSegment* self, unsigned generation) {
    // The big slot waits for the small one to finish, so the small picture cannot arrive late and
    // cover the big one.
    co_yield self->LoadSlot(Slot::Small, generation);
    co_yield self->LoadSlot(Slot::Big, generation);
}

// Fills one slot in two stages: first from the resources, unless it already has a texture, then
// from a bundle. Each picture found is shown at once, so a bundle's picture can replace one from
// the resources.
Fibers::Coroutine MapSegment::LoadSlot(Slot slot, unsigned generation) {
    MapSegmentTexture& target = slot == Slot::Small ? smallSegmentTexture : bigSegmentTexture;
    const std::string name = slot == Slot::Small ? imageName + std::string(kSmallSuffix) : imageName;
    if (!target.Texture) {
        // With imagePath "maps/" and imageName "m_01" this gives "maps/small/m_01_small" and
        // "maps/big/m_01".
        const std::string path = imagePath + (slot == Slot::Small ? "small/" : "big/") + name;
        if (auto texture = engine::TextureResources::Load(path)) {
            target.Texture = texture;
            target.resourcePath = path;
            UpdateMaterial(texture);
        }
    }
    co_yield nullptr;

    if (!MapSettings && mapStreamerCollection) MapSettings = mapStreamerCollection->GetMapSettingsFromMapIdentifier(mapIdentifier);
    // A picture from the resources is final unless the settings allow updating it; without
    // settings it is final too.
    if (target.Texture && !(MapSettings && MapSettings->allowUpdatingOfResourceMapSegments)) co_return;

    std::shared_ptr<engine::Texture> obtained;
    if (slot == Slot::Big) {
        const auto manager = MapManager();
        if (!manager) co_return;
        // The callback can come after this coroutine or the tile has gone, so it holds a handle to
        // the tile and a shared cell for the result, not references to locals.
        engine::Ref<MapSegment> alive(this);
        auto received = std::make_shared<std::shared_ptr<engine::Texture>>();
        BundleCallback callback = [alive, generation, name, received](std::optional<std::string> error,
                                                                       std::shared_ptr<engine::AssetBundle> bundle) {
            // A bundle-side error leaves the tile as it is.
            if (error || !bundle || !alive || alive->loadGeneration != generation) return;
            *received = LoadTextureFromAssetBundle(bundle, name);
            bundle->Unload(false);
        };
        co_yield manager->DownloadBigMapSegment(imageName, std::move(callback));
        obtained = *received;
    } else if (MapSettings && MapSettings->GetMapViewSetup()) {
        obtained = LoadTextureFromAssetBundle(MapSettings->GetMapViewSetup()->AssetBundle, name);
    }
    // Nothing obtained leaves the slot and the material as they were.
    if (!obtained) co_return;
    // The replaced resource texture is unloaded here, and the slot's path becomes empty so that
    // hiding the tile does not unload it a second time.
    if (!target.resourcePath.empty()) engine::TextureResources::Unload(target.resourcePath);
    target = MapSegmentTexture{obtained, {}};
    UpdateMaterial(obtained);
}

void MapSegment::UpdateMaterial(const std::shared_ptr<engine::Texture>& texture) {
    if (!texture) return;
    // The tile needs a material of its own: setting a picture on the shared placeholder would
    // change all the tiles that show it.
    if (!material) material = std::make_shared<engine::Material>(engine::Shader::Find(kUnlitShader));
    material->SetMainTexture(texture);
    if (OmbrelUI::UITextureQuad* quad = textureQuad()) quad->SetMaterial(material);
    material->renderQueue = kRenderQueue;
}

void MapSegment::OnDisable() {
    OmbrelUI::UIElement::OnDisable();
    // A hidden tile must stop loading, or the fiber would fill slots that were just emptied.
    loadFiber.Terminate();
}

void MapSegment::OnDestroy() {
    loadFiber.Terminate();
    material.reset();
}

}  // namespace VantrelModules::PuzzleGame::MapStreaming
