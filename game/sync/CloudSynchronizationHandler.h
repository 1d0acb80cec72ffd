// When the game synchronises with the cloud, and when the held-back results reach it: a run at the
// end of start-up, a new-session run on every return to the foreground, a waited-for resume run
// before every change to the main map; delivery in the middle of a change to the main map or to a
// play flow.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "game/screens/flows/hooks/IFullScreenManager.h"
#include "services/sync/cloud/device/DeviceRegistration.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizer.h"

namespace VantrelModules::CloudSynchronization {

class ICloudSynchronizationHandler {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.CloudSynchronization.ICloudSynchronizationHandler";
    virtual ~ICloudSynchronizationHandler() = default;
    // True from the start of the first run of this app session; never stored.
    virtual bool HasSynced() const = 0;
    virtual void SetHasSynced(bool value) = 0;
    // Starts a resume run (a new-session one when it is the session's first) and returns at once.
    virtual void SynchronizeCloud() = 0;
};

// Lifetime: lives for the app session. It keeps the fibers of its runs and the hooks it joined;
// destroying it terminates the runs and leaves the hooks. The full-screen manager and the
// life-cycle events must outlive it (it holds them).
class CloudSynchronizationHandler final : public ICloudSynchronizationHandler {
public:
    static constexpr const char* kLogCategory = "CloudSynchronizationHandler";
    static constexpr const char* kDistributionLogCategory = "CloudSynchronizer";

    // The main map's flow among the owners of the screen: an owner that is a map::IMainMapFlow.
    static bool IsMainMapFlow(const screens::IFullScreenOwner& owner);

    // Joins, in this order: the pre-change hooks, the foreground event, boot completion, the
    // mid-change hooks.
    CloudSynchronizationHandler(std::shared_ptr<screens::IFullScreenManager> fullScreenManager,
                                std::shared_ptr<ICloudSynchronizableDataDistributor> cloudSynchronizableDataDistributor,
                                std::shared_ptr<ICloudSynchronizer> cloudSynchronizer,
                                std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
                                std::shared_ptr<DeviceSynchronization::IDeviceRegistrator> deviceRegistrator);
    ~CloudSynchronizationHandler() override;
    CloudSynchronizationHandler(const CloudSynchronizationHandler&) = delete;
    CloudSynchronizationHandler& operator=(const CloudSynchronizationHandler&) = delete;

    bool HasSynced() const override { return hasSynced; }
    void SetHasSynced(bool value) override { hasSynced = value; }
    void SynchronizeCloud() override { Synchronize(false); }
    void ApplicationEnterForeground() { Synchronize(true); }

    // Before a change: to the main map, a resume run that the change waits for.
    Fibers::Coroutine HandleFullScreenChange(std::shared_ptr<screens::ChangeInfo> changeInfo);
    // In the middle of a change: the held-back results, when the change goes to the main map or to
    // a play flow.
    Fibers::Coroutine DistributeData(std::shared_ptr<screens::ChangeInfo> changeInfo);

private:
    // A new fiber running one run, stepped once at once and then every frame.
    std::shared_ptr<Fibers::Fiber> Synchronize(bool isNewSession);
    Fibers::Coroutine RunSynchronization(bool isNewSession);
    static Fibers::Coroutine WaitUntilTerminated(std::shared_ptr<Fibers::Fiber> fiber);

    std::shared_ptr<ICloudSynchronizableDataDistributor> cloudSynchronizableDataDistributor;
    std::shared_ptr<ICloudSynchronizer> cloudSynchronizer;
    std::shared_ptr<DeviceSynchronization::IDeviceRegistrator> deviceRegistrator;
    bool hasSynced = false;

    std::shared_ptr<screens::IFullScreenManager> fullScreenManager;
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents;
    engine::Subscriptions subscriptions;
    // Runs still going, and those ended since the last start (dropped then).
    std::vector<std::shared_ptr<Fibers::Fiber>> runs;
};

}  // namespace VantrelModules::CloudSynchronization
