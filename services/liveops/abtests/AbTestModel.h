// The heart of the client A/B tests: once per new session the refresh drops the tests this client no
// longer supports, asks the game web service for the player's tests and hands what changed to the
// listeners, which activate and deactivate tests through the model.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "services/liveops/abtests/AbTestAnalytics.h"
#include "services/liveops/abtests/AbTestListener.h"
#include "services/liveops/abtests/AbTestListenerRegistry.h"
#include "services/liveops/abtests/AbTestRequests.h"
#include "services/liveops/abtests/ChangeUtility.h"
#include "services/liveops/abtests/PersistableStateHandler.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizer.h"

namespace VantrelModules::AbTesting {

class AbTestModel final : public IAbTestModel {
public:
    static constexpr const char* AlreadyActivatedMessage = "Trying to activate test {0} which is already activated!";
    static constexpr const char* NotActiveMessage = "Trying to deactivate test {0} which is not active!";

    // Throws std::invalid_argument for any none.
    AbTestModel(std::shared_ptr<IPersistableStateHandler> persistableStateHandler, std::shared_ptr<IRequestFactory> requestFactory,
                std::shared_ptr<IChangeUtility> changeUtility, std::shared_ptr<IAnalyticsReporter> analyticsReporter,
                std::shared_ptr<IAbTestListenerRegistry> abTestListenerRegistry);

    void RegisterAbTestResponder(std::shared_ptr<IAbTestListener> listener) override;
    // A failed request, or an answer without "tests", ends the refresh after the unsupported tests
    // were dropped. A listener's misuse (below) raised inside the refresh ends it there. The model
    // outlives the coroutine (the synchronizable holds it).
    Fibers::Coroutine RefreshAbTests() override;
    // Throws std::logic_error NotActiveMessage when no active test has the id.
    void DeactivateTest(const AbTestPtr& test) override;
    // Throws std::logic_error AlreadyActivatedMessage when an active test has the id.
    void ActivateTest(const AbTestPtr& test) override;
    AbTestPtr GetTestForResponder(IAbTestListener& listener) override;
    void ReportTestConversionEvent(const AbTestPtr& test, IAbTestListener& listener) override;

private:
    void DropUnsupportedTests();
    void HandleReceivedTests(const std::vector<AbTestPtr>& received);
    void HandleNewTest(const AbTestPtr& test);
    void HandleEndedTest(const AbTestPtr& test);

    std::shared_ptr<IPersistableStateHandler> persistableStateHandler;
    std::shared_ptr<IRequestFactory> requestFactory;
    std::shared_ptr<IChangeUtility> changeUtility;
    std::shared_ptr<IAnalyticsReporter> analyticsReporter;
    std::shared_ptr<IAbTestListenerRegistry> abTestListenerRegistry;
};

// Runs the refresh in new-session synchronisation runs, signed as the device; it has no data to deliver.
class AbTestCloudSynchronizable final : public CloudSynchronization::ICloudSynchronizable {
public:
    explicit AbTestCloudSynchronizable(std::shared_ptr<IAbTestModel> abTestModel);
    VantrelCloud::RequestManagement::AuthenticationMode GetAuthenticationMode() override {
        return VantrelCloud::RequestManagement::AuthenticationMode::Device;
    }
    CloudSynchronization::SynchronizationFrequency GetSynchronizationFrequency() override {
        return CloudSynchronization::SynchronizationFrequency::NewSession;
    }
    // Leaves `result` empty.
    Fibers::Coroutine Synchronize(Fibers::EnumeratorResult<std::any> result) override;
    void OnNewData(const std::any&) override {}

private:
    std::shared_ptr<IAbTestModel> abTestModel;
};

}  // namespace VantrelModules::AbTesting
