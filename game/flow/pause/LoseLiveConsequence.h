// The game's quit consequence in lives: the plugin that applies unless lives are unlimited or the
// level is the daily quest's, its panel with the heart icons and the lives before and after, the
// asset model that makes the panel, and the builder that registers the plugin at start-up.
#pragma once

#include "core/bootstrap/ISystemBuilder.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/progression/quit/IQuitConsequences.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace board {
class LevelSession;
}
namespace economy {
class IInventoryManager;
struct InventoryItemMetaData;
}  // namespace economy
namespace engine {
class ComponentRegistry;
}
namespace levels {
class LevelProxy;
}
namespace OmbrelUI {
class UILabel;
class UISprite;
}  // namespace OmbrelUI

namespace VantrelModules::PuzzleCore::LevelPlaying {

class ILevelSessionGetter;
class ILivesManager;

class ILoseLiveConsequenceDisplay : public PlayLevel::IQuitConsequencesDisplay {
public:
    virtual void Initialize(const std::string& fromLives, const std::string& toLives) = 0;
    // Each heart icon takes the item's sprite, in list order; nothing without metadata.
    virtual void ChangeHeartIcons(const economy::InventoryItemMetaData* metadata) = 0;
};

class ILoseLiveConsequencePlugin : public PlayLevel::IQuitConsequencesPlugin {};

// Makes the panel from the template "LoseLivesConsequences/LoseLiveConsequenceDisplay".
class ILoseLiveConsequenceAssetModel {
public:
    virtual ~ILoseLiveConsequenceAssetModel() = default;
    // None when the template is missing or its instance carries no display (the instance is then
    // destroyed). The display shares the scene object's lifetime.
    virtual std::shared_ptr<ILoseLiveConsequenceDisplay> CreateLoseLiveConsequenceDisplay() = 0;
};

class LoseLiveConsequenceAssetModel final : public ILoseLiveConsequenceAssetModel {
public:
    static constexpr std::string_view DisplayTemplate = "LoseLivesConsequences/LoseLiveConsequenceDisplay";
    std::shared_ptr<ILoseLiveConsequenceDisplay> CreateLoseLiveConsequenceDisplay() override;
};

// The panel on its template: the hearts and labels are found by name when left unset ("Heart"
// and every child whose name starts with it, "LivesBefore", "LivesAfter"). It shows and hides with
// its dialog, without an animation of its own.
class LoseLiveConsequenceDisplay final : public engine::Behaviour, public ILoseLiveConsequenceDisplay {
public:
    static constexpr std::string_view ClassName = "LoseLiveConsequenceDisplay";
    static void Describe(engine::ComponentRegistry& registry);

    std::vector<engine::Ref<OmbrelUI::UISprite>> heartIcons;
    engine::Ref<OmbrelUI::UILabel> livesBeforeLabel;
    engine::Ref<OmbrelUI::UILabel> livesAfterLabel;

    OmbrelUI::UIElement* UIElement() override;
    Fibers::Coroutine Show() override { co_return; }
    Fibers::Coroutine Hide(bool) override { co_return; }
    void Initialize(const std::string& fromLives, const std::string& toLives) override;
    void ChangeHeartIcons(const economy::InventoryItemMetaData* metadata) override;

protected:
    void Awake() override;
};

// Made once at start-up; reads the current session and the inventory each time it is asked.
class LoseLiveConsequencePlugin final : public ILoseLiveConsequencePlugin {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCore.LevelPlaying.LoseLiveConsequencePlugin";

    // std::invalid_argument when a service is missing.
    LoseLiveConsequencePlugin(std::shared_ptr<ILoseLiveConsequenceAssetModel> assetModel, std::shared_ptr<ILivesManager> livesManager,
                              std::shared_ptr<economy::IInventoryManager> inventoryManager,
                              std::shared_ptr<ILevelSessionGetter> levelSessionGetter);

    std::shared_ptr<board::LevelSession> LevelSession() const;
    bool WillShowConsequence() override;
    // None when the panel cannot be made.
    std::shared_ptr<PlayLevel::IQuitConsequencesDisplay> CreateConsequencesDisplay() override;
    std::string GetConsequenceInfoForAnalytics() override { return {}; }
    // The session's level is in a tournament database: tournament lives count. A level outside
    // every database is a normal one.
    static bool IsTournamentLevel(const board::LevelSession& session);
    // Its collection or its root database is (or derives from) the tournament's database.
    static bool IsTournamentLevel(const levels::LevelProxy& level);

private:
    std::shared_ptr<ILoseLiveConsequenceAssetModel> assetModel_;
    std::shared_ptr<ILivesManager> livesManager_;
    std::shared_ptr<economy::IInventoryManager> inventoryManager_;
    std::shared_ptr<ILevelSessionGetter> levelSessionGetter_;
};

struct LoseLiveConsequenceSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCore.LevelPlaying.LoseLiveConsequenceSystem";
};

class LoseLiveConsequenceSystemBuilder final : public VantrelModules::Foundation::SystemBuilderFor<LoseLiveConsequenceSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCore.LevelPlaying.LoseLiveConsequenceSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    LoseLiveConsequenceSystemBuilder(std::shared_ptr<ILivesManager> livesManager, std::shared_ptr<economy::IInventoryManager> inventoryManager,
                                     std::shared_ptr<PlayLevel::IQuitConsequencesController> quitConsequencesController,
                                     std::shared_ptr<ILevelSessionGetter> levelSessionGetter);
    // Registers the plugin with the quit consequences; std::invalid_argument when a service is missing.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<ILivesManager> livesManager_;
    std::shared_ptr<economy::IInventoryManager> inventoryManager_;
    std::shared_ptr<PlayLevel::IQuitConsequencesController> quitConsequencesController_;
    std::shared_ptr<ILevelSessionGetter> levelSessionGetter_;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
