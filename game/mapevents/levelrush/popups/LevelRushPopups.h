// The level rush's five map popups: the reminder of a running rush, the start of a scheduled one,
// the start of a local one on a trigger level, the hand-out of reached presents, and the end of a
// rush whose time is over. The popup configuration places each by its class name.
#pragma once

#include <memory>
#include <string_view>

#include "core/reflection/fwd.h"
#include "game/mapevents/levelrush/popups/LevelRushPopupPorts.h"
#include "game/screens/placements/MapPopupManager.h"

namespace VantrelModules::PuzzleGames::LevelRush {

// What the popups share; every service is held for the popups' lifetime, which is the run's.
struct LevelRushPopupServices {
    std::shared_ptr<ILevelRushActivation> levelRushActivation;
    std::shared_ptr<ILevelRushProgression> progression;
    std::shared_ptr<IMainMapPlugin> mainMapPlugin;
    std::shared_ptr<ILevelRushViews> views;
    std::shared_ptr<IRewardFlow> rewardFlow;
};

class LevelRushPopup : public placements::IMapPopup {
public:
    // std::invalid_argument naming the first missing service.
    explicit LevelRushPopup(LevelRushPopupServices services);

protected:
    LevelRushPopupServices services_;
};

class LevelRushStartupPopup final : public LevelRushPopup {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGames.LevelRush.LevelRushStartupPopup";
    using LevelRushPopup::LevelRushPopup;
    void TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) override;
};

class LevelRushStartedPopup final : public LevelRushPopup {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGames.LevelRush.LevelRushStartedPopup";
    using LevelRushPopup::LevelRushPopup;
    void TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) override;
    static bool CanShowPopup(ILevelRushActivation& activation);
};

class LevelRushLocalStartedPopup final : public LevelRushPopup {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGames.LevelRush.LevelRushLocalStartedPopup";
    using LevelRushPopup::LevelRushPopup;
    void TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) override;
};

class LevelRushRewardPopup final : public LevelRushPopup {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGames.LevelRush.LevelRushRewardPopup";
    using LevelRushPopup::LevelRushPopup;
    void TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) override;
};

class LevelRushEndedPopup final : public LevelRushPopup {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGames.LevelRush.LevelRushEndedPopup";
    using LevelRushPopup::LevelRushPopup;
    void TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) override;
    void EndAndDespawn();
};

// Starts a local run unless one became active meanwhile, shows the start view and drops the presents.
Fibers::Coroutine ActivateAndShowLocalLevelRush(LevelRushPopupServices services);

// Registers the five, in the order the popup sequence asks them, with `mapPopups`.
void RegisterLevelRushPopups(const LevelRushPopupServices& services, placements::IMapPopupManager& mapPopups);
void RegisterLevelRushPopupTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::PuzzleGames::LevelRush
