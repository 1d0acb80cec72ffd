// The game's part of the endless challenge composed by the boot: the line of context in the
// quit-level dialog of the endless level, and the endless level database taken as a downloaded
// asset bundle when one arrives.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "core/reflection/fwd.h"
#include "game/flow/level/QuitLevelContextController.h"

namespace levels {
class ILevelDatabaseCollection;
}

namespace Fablewick::EndlessChallenge {

namespace LevelPlaying = VantrelModules::PuzzleCore::LevelPlaying;

// The context line. Its element comes from the display's template, which the game does not ship
// yet: without it the line has nothing to place and the dialog shows none.
class EndlessChallengeLevelContextDisplay final : public LevelPlaying::ILevelContextDisplay {
public:
    explicit EndlessChallengeLevelContextDisplay(OmbrelUI::UIElement* element = nullptr) : element_(element) {}
    OmbrelUI::UIElement* UIElement() const override { return element_; }
    void SetInfoText(std::string infoText) { infoText_ = std::move(infoText); }
    const std::string& InfoText() const { return infoText_; }

private:
    OmbrelUI::UIElement* element_;
    std::string infoText_;
};

class IAssetModel {
public:
    virtual ~IAssetModel() = default;
    virtual std::shared_ptr<EndlessChallengeLevelContextDisplay> CreateEndlessChallengeLevelContextDisplay() = 0;
};

// A new display on every call.
class AssetModel final : public IAssetModel {
public:
    static constexpr std::string_view TemplatePath = "EndlessChallenge/EndlessChallengeLevelContextDisplay";
    std::shared_ptr<EndlessChallengeLevelContextDisplay> CreateEndlessChallengeLevelContextDisplay() override;
};

class EndlessChallengeLevelContextPlugin final : public LevelPlaying::ILevelContextPlugin {
public:
    static constexpr const char* kInfoText = "Get more bubbles and see how high you can get!";
    // std::invalid_argument without the asset model.
    explicit EndlessChallengeLevelContextPlugin(std::shared_ptr<IAssetModel> assetModel);
    // The level's root database is the endless challenge's.
    bool WillShowContextForLevel(const board::ILevelProxy& levelProxy) const override;
    std::shared_ptr<LevelPlaying::ILevelContextDisplay> CreateContextDisplay(board::LevelSession& levelSession) override;

private:
    std::shared_ptr<IAssetModel> assetModel_;
};

struct EndlessChallengeClientSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Fablewick.EndlessChallenge.EndlessChallengeClientSystem";
};

class EndlessChallengeClientSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<EndlessChallengeClientSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.EndlessChallenge.EndlessChallengeClientSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    EndlessChallengeClientSystemBuilder(std::shared_ptr<LevelPlaying::IQuitLevelContextController> quitLevelContextController,
                                        std::shared_ptr<levels::ILevelDatabaseCollection> levelDatabaseCollection)
        : quitLevelContextController_(std::move(quitLevelContextController)), levelDatabaseCollection_(std::move(levelDatabaseCollection)) {}
    // std::invalid_argument without one of its inputs.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<LevelPlaying::IQuitLevelContextController> quitLevelContextController_;
    std::shared_ptr<levels::ILevelDatabaseCollection> levelDatabaseCollection_;
};

}  // namespace Fablewick::EndlessChallenge
