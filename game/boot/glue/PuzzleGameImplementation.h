// PuzzleGameImplementation: the game's one object behind the puzzle-game access point, through
// which the maker's modules read the player's state, open dialogs, hear of unlocked levels and sync
// points, and save the settings.
#pragma once

#include "engine/scene/Event.h"
#include "game/sidefeatures/gameevents/GameEventManager.h"
#include "game/boot/dialogs/IDialogViewProvider.h"
#include "game/levels/LevelProxy.h"
#include "game/progression/gates/IPlayerState.h"
#include "runtime/util/tools/PuzzleGame.h"

#include <memory>
#include <string_view>

namespace Fablewick {

// Made only by PuzzleGame::Initialize, while boot registers the managers; lives for the run. The
// managers are looked up in the manager repository at every call; what is missing there gives a
// new player's answer (0, false) or is skipped. Its constructor subscribes, once, to the game
// event bus found in the repository (none there: no level unlocks are raised), to the activity's
// resume and to the view manager's fade to black (none made yet: that sync point stays silent).
class PuzzleGameImplementation final : public runtime::util::PuzzleGame::IPuzzleGame {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.PuzzleGameImplementation";

    // Main progression (farthest unlocked level), purchase settings (paying user), VIP manager and
    // inventory (lives). Also the gates' player state: as an initialisation object it is the one
    // build result the gate builder finds for it.
    class PlayerStateProvider final : public runtime::util::IPlayerState, public VantrelModules::PuzzleGame::Gates::IPlayerState {
    public:
        static constexpr std::string_view QualifiedName = "Fablewick.PuzzleGameImplementation+PlayerStateProvider";
        int FarthestUnlockedLevelIndex() const override;
        int FarthestUnlockedLevelHumanNumber() const override;
        bool IsPayingUser() const override;
        bool IsVIP() const override;
        int Lives() const override;
    };

    // Raises LevelUnlocked for each first completion of a main-map level the bus reports.
    class LevelFlowProvider final : public runtime::util::PuzzleGame::ILevelFlow {
    public:
        LevelFlowProvider();
        engine::EventView<const levels::LevelProxy&> LevelUnlocked() override { return levelUnlocked; }

    private:
        engine::Event<const levels::LevelProxy&> levelUnlocked;
        VantrelModules::GameEvents::GameEventSubscription gameEvents;
    };

    class UserSettingsProvider final : public runtime::util::PuzzleGame::IUserSettings {
    public:
        // The local save, then a cloud run through the repository's synchronisation handler (none
        // there: the local save alone).
        void SaveLocalAndSyncCloud() override;
        void SaveLocal() override;
    };

    class SyncPointsProvider final : public runtime::util::PuzzleGame::ISyncPoints {
    public:
        SyncPointsProvider();
        engine::EventView<> OnApplicationWillEnterForeground() override { return onApplicationWillEnterForeground; }
        engine::EventView<> OnFadedToBlack() override { return onFadedToBlack; }

    private:
        void InvokeForegroundEvent();
        void InvokeFadeEvent();

        engine::Event<> onApplicationWillEnterForeground;
        engine::Event<> onFadedToBlack;
        engine::Subscription activityResumed;
        engine::Subscription fadedToBlack;
    };

    std::shared_ptr<runtime::util::IPlayerState> PlayerState() const override { return playerState_; }
    std::shared_ptr<IDialogViewProvider> DialogViews() const override { return dialogViews_; }
    std::shared_ptr<runtime::util::PuzzleGame::ILevelFlow> LevelFlow() const override { return levelFlow_; }
    std::shared_ptr<runtime::util::PuzzleGame::IUserSettings> UserSettings() const override { return userSettings_; }
    std::shared_ptr<runtime::util::PuzzleGame::ISyncPoints> SyncPoints() const override { return syncPoints_; }

private:
    friend class runtime::util::PuzzleGame;
    // The five objects in this order: player state, dialogs, level flow, user settings, sync points.
    PuzzleGameImplementation();

    std::shared_ptr<runtime::util::IPlayerState> playerState_;
    std::shared_ptr<IDialogViewProvider> dialogViews_;
    std::shared_ptr<runtime::util::PuzzleGame::ILevelFlow> levelFlow_;
    std::shared_ptr<runtime::util::PuzzleGame::IUserSettings> userSettings_;
    std::shared_ptr<runtime::util::PuzzleGame::ISyncPoints> syncPoints_;
};

}  // namespace Fablewick
