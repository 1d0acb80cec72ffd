// MapSegment: one square tile of a map's background. It holds no picture while hidden; when the
// scroll panel shows it, it puts up a shared grey placeholder, then the small image and then the
// full image, each from the resources first and from bundles second, and it releases both again
// as soon as it is hidden.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/rendering/Material.h"
#include "game/levels/MapIdentifier.h"
#include "game/map/streaming/bundles/MapAssetBundles.h"
#include "game/map/streaming/content/MapAssets.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/panels/UIScrollablePanel.h"

#include <memory>
#include <string>
#include <vector>

namespace OmbrelUI {
class UITextureQuad;
}

namespace VantrelModules::PuzzleGame::MapStreaming {

class IMapStreamerCollection;

// Lifetime: a behaviour of its tile object, beside the tile's UITextureQuad. The shared
// placeholder lives for the run (ResetSharedPlaceholder between tests).
class MapSegment : public OmbrelUI::UIElement, public OmbrelUI::IScrollVisibility {
public:
    static constexpr std::string_view ClassName = "MapSegment";
    static constexpr int kRenderQueue = 1000;
    static constexpr std::string_view kUnlitShader = "Unlit/Texture";
    static constexpr std::string_view kSmallSuffix = "_small";

    struct MapSegmentTexture {
        std::shared_ptr<engine::Texture> Texture;
        // The resource path it came from, so that hiding the tile unloads it there; empty for a
        // bundle's texture.
        std::string resourcePath;
    };

    MapSegment();
    ~MapSegment() override;

    bool ElementIsVisible() const override;
    void SetElementIsVisible(bool visible) override;

    // The argument is kept for callers; both images load either way.
    void LoadTexture(bool useBigImage);
    void UnloadSegmentTextures();
    void UnloadSegmentTexture(MapSegmentTexture& slot);
    static std::shared_ptr<engine::Texture> TryGetSmallImageAsset(const std::vector<std::shared_ptr<engine::Texture>>& textures,
                                                                 const std::string& imageName);
    static std::shared_ptr<engine::Texture> LoadTextureFromAssetBundle(const std::shared_ptr<engine::AssetBundle>& bundle,
                                                                      const std::string& imageName);

    const levels::MapIdentifier& MapIdentifier() const { return mapIdentifier; }
    void SetMapIdentifier(levels::MapIdentifier value) { mapIdentifier = std::move(value); }
    OmbrelUI::UITextureQuad* textureQuad() const;
    const std::shared_ptr<engine::Material>& OwnMaterial() const { return material; }
    const MapSegmentTexture& BigSegmentTexture() const { return bigSegmentTexture; }
    const MapSegmentTexture& SmallSegmentTexture() const { return smallSegmentTexture; }
    bool IsLoading() const { return !loadFiber.IsTerminated(); }

    // The placeholder every tile shares: one grey pixel (0.5, 0.5, 0.5, 1).
    static const std::shared_ptr<engine::Material>& SharedPlaceholderMaterial();
    static void ResetSharedPlaceholder();

    std::shared_ptr<MapStreaming::MapSettings> MapSettings;
    // Where settings come from when the tile was given none.
    std::shared_ptr<IMapStreamerCollection> mapStreamerCollection;
    // The bundle service; the one users pick (CurrentMapAssetBundles) when empty.
    std::shared_ptr<IMapAssetBundles> mapManager;
    std::string imageName;
    std::string imagePath;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class Slot { Small, Big };
    static Fibers::Coroutine LoadSequence(MapSegment* self, unsigned generation);
    Fibers::Coroutine LoadSlot(Slot slot, unsigned generation);
    void UpdateMaterial(const std::shared_ptr<engine::Texture>& texture);
    std::shared_ptr<IMapAssetBundles> MapManager() const;

    std::shared_ptr<engine::Material> material;
    levels::MapIdentifier mapIdentifier;
    MapSegmentTexture bigSegmentTexture;
    MapSegmentTexture smallSegmentTexture;
    // Counts the loads; a bundle that arrives for an earlier load is not applied.
    unsigned loadGeneration = 0;
    Fibers::Fiber loadFiber{Fibers::FiberBucket::Update};
};

}  // namespace VantrelModules::PuzzleGame::MapStreaming
