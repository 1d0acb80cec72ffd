// GameConsoleCommands: the game's own touch-console commands (ad tests, a crash, inventory edits,
// level completion, settings sync, deleting the cloud user). Stateless: each command finds what it
// needs in the manager repository or a static instance when it runs, and one that finds nothing
// warns on the engine's log and does nothing.
//
// Found in the repository: economy::IInventoryManager (changed as IEditableInventory),
// IMainProgression, OmbrelUI::UIViewManager, IRequestFactory, and the two ad presenters of
// AdPresenterPorts.h; the user-settings store through UserSettingsManager::Instance().
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/reflection/fwd.h"
#include "runtime/console/BaseCommandHandler.h"

namespace Fablewick::DevTools {

class GameConsoleCommands : public VantrelModules::RuntimeConsole::BaseCommandHandler {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.DevTools.GameConsoleCommands";
    static constexpr std::string_view AnalyticsTag = "Console";
    static constexpr std::string_view CrashObjectName = "CrashObject";
    static constexpr int AdTimeoutSeconds = 10;
    static constexpr int CompletedLevelStars = 3;
    static void Describe(core::reflection::Registry& registry);

    static void ShowInterstitial();
    static void RequestInterstitial();
    static void FetchAndShowInterstitial();
    // Context "Debug", no reward type, amount 0; the end shows a message box with the outcome.
    static void ShowRewardedVideo();
    static void FetchAndShowRewardedVideo();
    static void ShowMediationDebugger() {}

    // A scene object moved by a pooled fiber and destroyed at once: on the next frame the fiber
    // touches it and fails, taking the path of every unhandled fiber fault.
    static void Crash();
    static void Give(std::string itemType, int amount);
    static void SetItem(std::string itemType, int amount);
    static void Deplete(std::string itemType);
    // Levels 0 to n completed with 3 stars, later ones cleared; the open main map looks at level n.
    static void SetLevel(int n);
    static void SycncUserSettings();
    // Runs on the fiber pool: a progress view while the delete request runs, then the error, if any.
    static void DeleteCloudUser();

    static std::vector<std::string> ItemNames();
    static std::vector<std::string> Amounts();

private:
    static Fibers::Coroutine DeleteCloudUserRoutine();
};

}  // namespace Fablewick::DevTools
