// IAssetFactory and AssetFactory: the start view, made fresh from its template for each session.
#pragma once

#include <string_view>

namespace VantrelModules::PuzzleCore::LevelPlaying {

class ILevelStartView;

class IAssetFactory {
public:
    virtual ~IAssetFactory() = default;
    // A new instance; it belongs to the scene and goes with the view layer that shows it.
    virtual ILevelStartView* CreateLevelStartView() = 0;
};

class AssetFactory final : public IAssetFactory {
public:
    static constexpr std::string_view LevelStartViewTemplate = "LevelPlaying/LevelStartView";
    // Fails with std::runtime_error when the template is missing or carries no LevelStartView
    // (the half-made instance is destroyed).
    ILevelStartView* CreateLevelStartView() override;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
