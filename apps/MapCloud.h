// The cloud side of `bubbles map`, composed as start-up composes it: the game web service (the
// loopback peer, started in-process, its state and the signed-in player's record kept beside the
// run's preferences), the request core, device registration, friends data, the user settings with
// their chooser screens, and the handler that synchronises at boot and before every change to the
// main map. The map's progression lives in the store this builds.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "apps/InProcessService.h"
#include "apps/SettingsSyncWatch.h"
#include "game/sync/CloudSynchronizationHandler.h"
#include "services/sync/settings/SettingsRegistry.h"
#include "services/sync/settings/UserSettingsManager.h"

namespace engine {
class Engine;
class IHttpTransport;
}
namespace OmbrelUI {
class IUIViewManager;
}
namespace screens {
class IFullScreenManager;
class IFullScreenOwner;
}
namespace VantrelModules::Analytics {
class IAnalytics;
}

namespace apps {

class MapCloud {
public:
    // `folder` keeps the service's state between runs; without one it lives for the run. With a
    // `serviceUrl` that service is used as it is and nothing starts in-process. `command` starts
    // the lines it prints on stderr.
    explicit MapCloud(std::optional<std::string> folder, std::optional<std::string> serviceUrl = std::nullopt,
                      std::string command = "map");
    ~MapCloud();
    MapCloud(const MapCloud&) = delete;
    MapCloud& operator=(const MapCloud&) = delete;

    // Starts the in-process service, unless one is given or it listens already; false with a line
    // on stderr when it cannot listen.
    bool StartService();
    // Starts the service and builds the modules; false with a line on stderr when the service
    // cannot listen.
    bool Compose(engine::Engine& engine, std::shared_ptr<screens::IFullScreenManager> screens,
                 std::shared_ptr<OmbrelUI::IUIViewManager> viewManager, Vantrel::SettingsRegistry settings,
                 std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics);
    // The handler that synchronises this cloud; none before Compose.
    std::shared_ptr<VantrelModules::CloudSynchronization::ICloudSynchronizationHandler> Handler() const;
    std::shared_ptr<Vantrel::UserSettingsManager> Store() const;
    // Start-up has completed: the first synchronisation run starts.
    void BootCompleted();
    // A synchronisation run now, as after a completed level; nothing once closed.
    void SynchronizeCloud();
    // "cloud le  0_N stars S ..." for each main-map level of the player's record on the service,
    // by level index; "cloud le  none" without a record.
    std::string Summary() const;
    // The version of the player's record on the in-process service; none without a record or
    // with a service of its own.
    std::optional<int> ServiceVersion() const;
    // The service's base URL, ending in '/'.
    std::string ServiceUrl() const;
    // The requests go through `transport` in place of a plain libcurl one.
    void UseTransport(std::shared_ptr<engine::IHttpTransport> transport) { transport_ = std::move(transport); }
    // Keeps the player's record for the next run over the folder; the modules go first.
    void Close();
    // How the last synchronisation of the user settings ended.
    SettingsSyncOutcome LastSettingsSync() const;
    // Told, in place of a line on stderr, when the service's record cannot be kept (the file and
    // why).
    void OnStoreFailure(std::function<void(const std::string& file, const std::string& reason)> report) {
        service_.OnStoreFailure(std::move(report));
    }

private:
    struct Parts;
    std::string command_;
    InProcessService service_;
    std::shared_ptr<engine::IHttpTransport> transport_;
    std::unique_ptr<Parts> parts_;
};

}  // namespace apps
