// The feature schedule end to end, headless against the loopback game web service: the feature
// manager and the game's sync points composed as start-up composes them, the schedule fetched in
// new sessions, instances switched on and off, withdrawn, and remembered across a restart.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/web/WebRequest.h"
#include "game/liveops/FeatureSyncPoints.h"
#include "peers/GameWebServicePeer.h"
#include "runtime/config/timers/TimeTrackingSystemBuilder.h"
#include "runtime/json/MiniJSON.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/liveops/features/RegisterLiveopsFeaturesTypes.h"
#include "services/liveops/features/manager/FeatureActivationBase.h"
#include "services/liveops/features/system/FeatureManagerSystem.h"
#include "services/sync/cloud/RegisterSyncCloudTypes.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizableSystem.h"
#include "services/sync/settings/RegisterSyncSettingsTypes.h"
#include "services/sync/settings/SettingsRegistry.h"
#include "services/sync/settings/UserSettingsManager.h"
#include "services/web/records/RegisterWebRecordsTypes.h"
#include "tests/e2e/support/FeatureRunOverPeer.h"
#include "tests/peers/CoreOverPeer.h"
#include "tests/game/screens/flows/hooks/HooksOnlyFullScreenManager.h"
#include "tests/runtime/config/TestSupport.h"
#include "tests/services/liveops/features/FeatureFakes.h"
#include "tests/services/liveops/features/manager/ServiceFakes.h"
#include "tests/services/sync/cloud/SyncFakes.h"

namespace {

using namespace features_test;
namespace FM = VantrelModules::FeatureManager;
namespace Api = VantrelModules::VantrelCloud::Api;
namespace CS = VantrelModules::CloudSynchronization;
namespace TP = VantrelModules::VantrelCloud::TargetingParameters;
using Path = peers::GameWebServicePeer;

// Both the star's scheduled maxDuration and the base of the clock jump in the second test, so the
// two stay in step: the jump is 3600 + 5 = 3605 seconds.
constexpr std::int32_t kStarMaxDuration = 3600;

// The single-instance test feature: at each sync point it switches an offered instance on, or
// its running one off once it should end.
class StarActivation final : public FM::FeatureActivationBase<StarMetaData> {
public:
    // The handler is copied into the base, not moved, because the body still uses it to set
    // onFade.
    StarActivation(std::shared_ptr<FM::IFeatureManager> manager, std::shared_ptr<StarHandler> handler)
        : FeatureActivationBase(std::move(manager), handler) {
        // The callback holds a bare this, so no sync point may reach the handler once this object
        // is destroyed. Because of the else branch one fade does at most one switch: a fade that
        // ends an instance never starts the next.
        handler->onFade = [this] {
            if (HasActiveFeature()) {
                if (ShouldDeactivateFeature()) DeactivateFeature();
            } else if (ShouldActivateFeature()) {
                ActivateFeature();
            }
        };
    }
    bool FeatureEnabled() override { return true; }

protected:
    std::int32_t LocalFeatureDuration() override { return 60; }
    // Accepts whatever instance is offered, so when a scheduled star stays off, the refusal comes
    // from outside this class.
    bool ShouldActivateFeatureInternal(const std::shared_ptr<StarMetaData>&) override { return true; }
    bool ShouldActivateLocalFeatureInternal(std::int32_t) override { return false; }
    void SetupFeatureInstance(const InstancePtr&) override {}
};

// Device and peer are reused by each Boot, while the objects built on them are replaced. That lets
// one test play several app starts against the same service.
class FeatureScheduleEndToEndTest : public e2e_test::FeatureRunTest {
protected:
    FeatureScheduleEndToEndTest() : FeatureRunTest("feature-schedule-e2e") {}
    // Runs while this class's members still exist, before the base fixture is torn down.
    ~FeatureScheduleEndToEndTest() override { Shutdown(); }

    // One start of the app: store, request core, synchronizer, sync points and the feature
    // manager, with the handlers registered at the end of boot.
    void Boot() {
        // Ends the previous run first, which makes a second Boot in a test a restart.
        Shutdown();
        StartRun(device, peer->BaseUrl());
        client = std::make_shared<Fablewick::FeatureManager::FeatureManagerClientSystem>();
        // The sync points must exist before the builder, which takes them as an argument on the
        // next line.
        client->featureSyncPoints = std::make_shared<Fablewick::FeatureManager::FeatureSyncPoints>(fullScreen, fadedToBlack);
        FM::FeatureManagerSystemBuilder builder = Builder(client->featureSyncPoints, std::make_shared<FM::RecordingNotificationScheduler>());
        steps.clear();
        // Has to be set before BuildSystem, or the steps would go unrecorded. An entry reads like
        // "10 feature manager".
        builder.ObserveSteps([this](int step, std::string_view name) { steps.push_back(std::to_string(step) + " " + std::string(name)); });
        system = builder.BuildSystem();
        manager = std::dynamic_pointer_cast<FM::FeatureManager>(system->featureManager);
        star = std::make_shared<StarHandler>("star-tournament", false);
        manager->RegisterFeatureHandlers({star});
        // Sets the star's onFade, so it is created before boot completes and before any test
        // triggers a sync point.
        starActivation = std::make_unique<StarActivation>(system->featureManager, star);
        lifeCycle->BootWasCompleted();
    }
    // Releases in reverse order of building, the activation first because its callback sits in the
    // handler. On a first Boot the pointers are still empty and the resets do nothing.
    void Shutdown() {
        starActivation.reset();
        star.reset();
        manager.reset();
        system.reset();
        client.reset();
        StopRun();
    }
    // Moving the clock is followed by one engine step, but by no sync point; a test that expects a
    // switch must trigger one itself.
    void Advance(double seconds) {
        device.clock->AdvanceSeconds(seconds);
        device.running->Step();
    }
    // Each match overwrites the one before, so the newest request wins. The result is null if no
    // schedule was requested.
    JSON::HashtablePtr LastScheduleBody() const {
        JSON::HashtablePtr body;
        for (const auto& request : peer->Requests())
            if (request.path == Path::kScheduledFeaturesGetPath) body = JSON::MiniJSON::jsonDecode(request.body).tryHashtable();
        return body;
    }
    // The window spans 101000, far more than the star's 3600, so the star ends by its maximum
    // duration and not by endAt.
    static JSON::HashtablePtr Scheduled(const std::string& id, const std::string& type, std::int32_t maxDuration) {
        return JSON::Hashtable::Make({{"id", id}, {"type", type}, {"name", id}, {"startAt", kNow - 1000}, {"endAt", kNow + 100000},
                                      {"maxDuration", maxDuration}, {"minDuration", 0}, {"meta", JSON::Hashtable::Make({{"title", id}})},
                                      {"metaVersion", 0}});
    }
    // The dummy has maxDuration 0 and is still active after the 3605-second jump, so 0 does not
    // mean an immediate end.
    void ScheduleBoth() {
        peer->SetSchedule(JSON::Hashtable::Make(
            {{"available", JSON::ArrayList::Make({Scheduled("d-1", "dummy", 0), Scheduled("s-1", "star-tournament", kStarMaxDuration)})}}));
    }

    // Declared before client and so destroyed after it; the same event serves each Boot.
    engine::Event<> fadedToBlack;
    std::shared_ptr<Fablewick::FeatureManager::FeatureManagerClientSystem> client;
    std::shared_ptr<FM::FeatureManager> manager;
    std::shared_ptr<StarHandler> star;
    std::unique_ptr<StarActivation> starActivation;
    std::vector<std::string> steps;
};

TEST_F(FeatureScheduleEndToEndTest, TheCompositionOffersOneManagerAndRunsEveryStepInOrder) {
    Boot();
    ASSERT_EQ(steps.size(), static_cast<std::size_t>(FM::FeatureManagerSystemBuilder::StepCount));
    // A prefix test: rfind from position 0 can match only at the start. The space after the number
    // keeps "1 " from matching "10 feature manager".
    for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i].rfind(std::to_string(i + 1) + " ", 0), 0u) << steps[i];
    EXPECT_EQ(steps[9], "10 feature manager");
    EXPECT_EQ(steps[17], "18 feature synchronization");
    ASSERT_TRUE(manager);
    EXPECT_EQ(FM::FeatureManager::Instance(), manager.get());
    // Cast to the concrete type so that both sides compare as the same kind of pointer; a
    // different object or type would fail.
    EXPECT_EQ(dynamic_cast<FM::FeatureManager*>(system->unfilteredFeatures.get()), manager.get());

    ScreenChange();
    // The count starts at zero here, so this also shows that Boot itself caused no fade.
    EXPECT_EQ(star->fades, 1) << "a full-screen change is one sync point";
    fadedToBlack.Invoke();
    EXPECT_EQ(star->fades, 2) << "a fade to black is one more";
}

TEST_F(FeatureScheduleEndToEndTest, TheScheduleSwitchesFeaturesOnAndOffAndIsRememberedAcrossARestart) {
    ScheduleBoth();
    Boot();
    NewSession();
    // Fetching the schedule is not enough for the star: its activation acts only inside onFade,
    // which needs this sync point.
    ScreenChange();
    EXPECT_EQ(manager->GetCommaSeperatedListOfActiveFeatureTypes(), "dummy,star-tournament");
    EXPECT_EQ(starActivation->FeatureID(), "s-1");

    // The test feature ends once its maximum duration has passed.
    Advance(kStarMaxDuration + 5);
    // Time alone leaves the star on; at this fade ShouldDeactivateFeature holds and the callback
    // switches it off.
    ScreenChange();
    EXPECT_FALSE(starActivation->HasActiveFeature());
    EXPECT_EQ(manager->GetCommaSeperatedListOfActiveFeatureTypes(), "dummy");

    // Next session: the service withdrew the dummy instance; the request still names it running.
    peer->WithdrawScheduledFeature("d-1");
    Boot();
    NewSession();
    const JSON::HashtablePtr body = LastScheduleBody();
    ASSERT_TRUE(body);
    // Only d-1 is named, since s-1 had ended before the restart. The new manager can know of d-1
    // only from stored state.
    EXPECT_EQ(JSON::MiniJSON::jsonEncode(body->get("running")), R"(["d-1"])");
    // No screen change was needed here: the new session alone ended the withdrawn dummy.
    EXPECT_EQ(manager->GetCommaSeperatedListOfActiveFeatureTypes(), "");

    // After a restart both are remembered as ended, and offering them again changes nothing.
    ScheduleBoth();
    Boot();
    // Read before the new session, so the entries stem from earlier runs and not from this run's
    // fetch.
    const std::vector<std::string> ended = store->GetSettings<FM::FeatureManagerPersistableState>()->DeactivatedFeatures;
    EXPECT_NE(std::find(ended.begin(), ended.end(), "d-1"), ended.end());
    EXPECT_NE(std::find(ended.begin(), ended.end(), "s-1"), ended.end());
    NewSession();
    ScreenChange();
    for (const auto& feature : manager->GetDeactivatedFeatures())
        EXPECT_EQ(manager->GetAvailabilityForFeature(feature), FM::FeatureManager::AvailabilityState::Unavailable) << feature->Id;
    // Guards the loop above, which would pass on an empty list, and shows that the second offer
    // added no duplicate entries.
    EXPECT_EQ(manager->GetDeactivatedFeatures().size(), 2u);
    EXPECT_EQ(manager->GetCommaSeperatedListOfActiveFeatureTypes(), "");
}

}  // namespace
