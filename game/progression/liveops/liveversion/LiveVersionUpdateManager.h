// LiveVersionUpdateManager: the map popup that asks the player to update while the app is older
// than the configured release, and opens the store page when the player agrees. It keeps no record:
// a declined prompt comes back at the next popup run.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "game/progression/liveops/liveversion/LiveVersionManager.h"
#include "game/screens/placements/MapPopupManager.h"

namespace VantrelModules::LiveVersion {

// Shows the game's message box with two buttons, waits until it closes and writes its closing
// result (0 for the first button; -1 for a box closed without a result).
// Port: filled by MessageBoxOnScreen below; stand-in: tests/game/progression/liveops/liveversion/LiveVersionFakes.h.
class IMessageBoxPrompt {
public:
    virtual ~IMessageBoxPrompt() = default;
    virtual Fibers::Coroutine ShowAndWait(std::string title, std::string text, std::string button0, std::string button1,
                                          Fibers::EnumeratorResult<int> closingResult) = 0;
};

// The message box view of the shared view manager.
class MessageBoxOnScreen final : public IMessageBoxPrompt {
public:
    Fibers::Coroutine ShowAndWait(std::string title, std::string text, std::string button0, std::string button1,
                                  Fibers::EnumeratorResult<int> closingResult) override;
};

class LiveVersionUpdateManager final : public placements::IMapPopup, public std::enable_shared_from_this<LiveVersionUpdateManager> {
public:
    static constexpr std::string_view QualifiedName = "LiveVersionUpdateManager";
    static constexpr std::string_view kStoreUrlPrefix = "market://details?id=";

    // What the prompt reads: the configuration section, the app's version code and bundle
    // identifier (the device's when unset), the texts' translation (L::Get when unset) and the URL
    // opener (engine::Application::OpenURL when unset).
    struct Services {
        std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<LiveVersionConfig>> configGetter;
        std::shared_ptr<IMessageBoxPrompt> prompt;
        VersionCodeSource versionCode;
        std::function<std::string()> bundleIdentifier;
        std::function<std::string(const std::string&)> localize;
        std::function<void(const std::string&)> openUrl;
    };

    // Registers the new popup with the map popup manager. Without the manager, a configuration
    // getter or a prompt: std::invalid_argument.
    static std::shared_ptr<LiveVersionUpdateManager> Create(placements::IMapPopupManager& mapPopupManager, Services services);

    // Adds the prompt while the app is older than the configured release; the level is not read.
    void TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) override;
    // The prompt on its own; the manager must outlive it (it is kept by the popup manager).
    Fibers::Coroutine ShowPopup();

    // Use Create; public for make_shared.
    explicit LiveVersionUpdateManager(Services services);

private:
    static Fibers::Coroutine Prompt(std::shared_ptr<LiveVersionUpdateManager> self);

    Services services;
};

}  // namespace VantrelModules::LiveVersion
