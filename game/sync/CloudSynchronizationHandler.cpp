#include "game/sync/CloudSynchronizationHandler.h"

#include <algorithm>

#include "core/fibers/EnumeratorResult.h"
#include "core/logging/ILogCategory.h"
#include "core/logging/Log.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/map/api/IMainMapFlow.h"

namespace VantrelModules::CloudSynchronization {

namespace {

using VantrelLogging::Log;

const VantrelLogging::NamedLogCategory kHandlerCategory{CloudSynchronizationHandler::kLogCategory};
const VantrelLogging::NamedLogCategory kDistributionCategory{CloudSynchronizationHandler::kDistributionLogCategory};

bool IsPlayFlow(const screens::ChangeInfo& change) { return dynamic_cast<const PuzzleCore::LevelPlaying::ICorePlayFlow*>(change.NextOwner.get()) != nullptr; }

}  // namespace

CloudSynchronizationHandler::CloudSynchronizationHandler(
    std::shared_ptr<screens::IFullScreenManager> fullScreenManager,
    std::shared_ptr<ICloudSynchronizableDataDistributor> cloudSynchronizableDataDistributor,
    std::shared_ptr<ICloudSynchronizer> cloudSynchronizer,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
    std::shared_ptr<DeviceSynchronization::IDeviceRegistrator> deviceRegistrator)
    : cloudSynchronizableDataDistributor(std::move(cloudSynchronizableDataDistributor)),
      cloudSynchronizer(std::move(cloudSynchronizer)),
      deviceRegistrator(std::move(deviceRegistrator)),
      fullScreenManager(std::move(fullScreenManager)),
      applicationLifeCycleEvents(std::move(applicationLifeCycleEvents)) {
    this->fullScreenManager->PreChange().Register(this, &CloudSynchronizationHandler::HandleFullScreenChange);
    subscriptions += this->applicationLifeCycleEvents->ApplicationWillEnterForeground().Subscribe([this] { ApplicationEnterForeground(); });
    subscriptions += this->applicationLifeCycleEvents->BootCompleted().Subscribe([this] { SynchronizeCloud(); });
    this->fullScreenManager->MidChange().Register(this, &CloudSynchronizationHandler::DistributeData);
}

bool CloudSynchronizationHandler::IsMainMapFlow(const screens::IFullScreenOwner& owner) {
    return dynamic_cast<const map::IMainMapFlow*>(&owner) != nullptr;
}

CloudSynchronizationHandler::~CloudSynchronizationHandler() {
    fullScreenManager->PreChange().Unregister(this, &CloudSynchronizationHandler::HandleFullScreenChange);
    fullScreenManager->MidChange().Unregister(this, &CloudSynchronizationHandler::DistributeData);
    subscriptions.Clear();
    // Moved out first: a run's exit handlers may reach back into the synchronizer, not into us.
    std::vector<std::shared_ptr<Fibers::Fiber>> going = std::move(runs);
    for (const auto& fiber : going) fiber->Terminate();
}

std::shared_ptr<Fibers::Fiber> CloudSynchronizationHandler::Synchronize(bool isNewSession) {
    std::erase_if(runs, [](const std::shared_ptr<Fibers::Fiber>& fiber) { return fiber->IsTerminated(); });
    auto fiber = std::make_shared<Fibers::Fiber>(Fibers::FiberBucket::Update);
    runs.push_back(fiber);
    fiber->Start(RunSynchronization(isNewSession));
    return fiber;
}

Fibers::Coroutine CloudSynchronizationHandler::RunSynchronization(bool isNewSession) {
    if (!hasSynced) {
        // The app session's first run counts as a new session whichever trigger started it, and
        // the device is registered before anything else is asked of the service.
        isNewSession = true;
        hasSynced = true;
        Fibers::Coroutine registration = deviceRegistrator->CreateOrUpdateDevice();
        co_yield std::move(registration);
    }
    Log::Info(kHandlerCategory, [&] { return std::string("Running cloud synchronization, isNewSession =") + (isNewSession ? "True" : "False"); });
    Fibers::EnumeratorResult<bool> result(false);
    Fibers::Coroutine run = cloudSynchronizer->Synchronize(result, isNewSession);
    co_yield std::move(run);
    if (result.value())
        Log::Info(kHandlerCategory, [] { return std::string("Cloud synchronization completed"); });
    else
        Log::Info(kHandlerCategory, [] { return std::string("Cloud synchronization was already in progress, and was aborted."); });
}

Fibers::Coroutine CloudSynchronizationHandler::WaitUntilTerminated(std::shared_ptr<Fibers::Fiber> fiber) {
    while (!fiber->IsTerminated()) co_yield nullptr;
}

Fibers::Coroutine CloudSynchronizationHandler::HandleFullScreenChange(std::shared_ptr<screens::ChangeInfo> changeInfo) {
    if (!changeInfo || !changeInfo->NextOwner || !IsMainMapFlow(*changeInfo->NextOwner)) return {};
    // A run refused because another is going ends at once, so the change does not wait for that one.
    return WaitUntilTerminated(Synchronize(false));
}

Fibers::Coroutine CloudSynchronizationHandler::DistributeData(std::shared_ptr<screens::ChangeInfo> changeInfo) {
    Log::Info(kDistributionCategory, [] { return std::string("Distributing synchronization data"); });
    if (changeInfo && changeInfo->NextOwner && (IsMainMapFlow(*changeInfo->NextOwner) || IsPlayFlow(*changeInfo)))
        cloudSynchronizableDataDistributor->Deliver();
    return {};
}

}  // namespace VantrelModules::CloudSynchronization
