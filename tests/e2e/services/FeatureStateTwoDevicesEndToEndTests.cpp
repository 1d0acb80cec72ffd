// The feature state of one player on two devices, headless against the loopback game web service:
// each device with its own preferences file, the user-settings store synchronised by the
// user-settings module, and the feature manager composed by the bootstrapper over that store,
// so that the stored feature state "fmps" is merged instance by instance by the registered handlers
// whenever a synchronisation finds a newer copy on the service.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/bootstrap/AutomaticBootstrapperFactory.h"
#include "core/bootstrap/BuildResultAccess.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "peers/GameWebServicePeer.h"
#include "runtime/config/timers/TimeTrackingSystemBuilder.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/liveops/features/RegisterLiveopsFeaturesTypes.h"
#include "services/liveops/features/system/FeatureManagerSystem.h"
#include "services/sync/cloud/RegisterSyncCloudTypes.h"
#include "services/sync/settings/RegisterSyncSettingsTypes.h"
#include "services/sync/settings/SettingsRegistry.h"
#include "services/sync/settings/UserSettingsManager.h"
#include "services/sync/usersettings/RegisterSyncUserSettingsTypes.h"
#include "services/web/records/RegisterWebRecordsTypes.h"
#include "tests/e2e/support/UserSettingsDevices.h"
#include "tests/peers/CoreOverPeer.h"
#include "tests/services/liveops/features/FeatureFakes.h"
#include "tests/services/liveops/features/manager/ServiceFakes.h"
#include "tests/services/sync/settings/SettingsFakes.h"
#include "tests/services/sync/usersettings/UserSettingsCloudFakes.h"

namespace {

using namespace features_test;
namespace FM = VantrelModules::FeatureManager;
namespace US = VantrelModules::UserSettings;
namespace CS = VantrelModules::CloudSynchronization;
namespace Api = VantrelModules::VantrelCloud::Api;
namespace TP = VantrelModules::VantrelCloud::TargetingParameters;
using peers::GameWebServicePeer;

// The service's clock; every answer carries it, and the feature clock stores it as "st".
constexpr std::int32_t kNow = 1700000000;
constexpr const char* kLeague = "star-league";      // several instances at once
constexpr const char* kTournament = "star-tournament";  // one instance at a time

using e2e_test::Installation;

// No screen changes in these runs.
class NoSyncPoints final : public FM::IFeatureSyncPoints {
public:
    engine::EventView<> SafeForFeaturesToSync() override { return never; }
    engine::Event<> never;
};

// What a device holds of one feature type: its instances' ids with their star counts, and the
// type's own count.
struct TypeView {
    std::vector<std::pair<std::string, int>> instances;
    int seen = 0;
    bool operator==(const TypeView&) const = default;
};

class FeatureStateTwoDevicesEndToEnd : public e2e_test::UserSettingsDevicesTest {
protected:
    FeatureStateTwoDevicesEndToEnd() : UserSettingsDevicesTest("feature-state-two-devices") {
        Api::RegisterWebRecordsTypes(types.registry.Get());
        Vantrel::RegisterSyncSettingsTypes(types.registry.Get());
        CS::RegisterSyncCloudTypes(types.registry.Get());
        US::RegisterSyncUserSettingsTypes(types.registry.Get());
        FM::RegisterFeatureManagerSystemTypes(types.registry.Get());
        VantrelModules::Bootstrapping::RegisterCoreBootstrapTypes(types.registry.Get());
        peer.SetTime(kNow);
    }
    ~FeatureStateTwoDevicesEndToEnd() override { Stop(); }

    // A start of the app on `device`: its preferences read from its file, the store, its
    // synchronisation and the feature manager built as start-up builds them, and the two star
    // handlers registered at the end of boot.
    void Start(Installation& device) {
        Stop();
        Vantrel::SettingsRegistry settings = Vantrel::SettingsRegistry::Game();
        FM::RegisterFeatureSettings(settings);
        OpenSettings(device, std::move(settings));
        store = system->store;
        timeSystem = std::static_pointer_cast<VantrelModules::TimeTracking::TimeTrackingSystem>(
            VantrelModules::TimeTracking::TimeTrackingSystemBuilder(lifeCycle).Build());
        // The feature manager as the bootstrapper composes it, over what the other modules offer.
        features = VantrelModules::Bootstrapping::AutomaticBootstrapperFactory::Create();
        const std::vector<const core::reflection::TypeInfo*> composers{core::reflection::TypeOf<FM::FeatureManagerSystemBuilder>()};
        features.composerRepository->AddComposerTypes(composers);
        auto& boot = *features.automaticBootstrapper;
        boot.AddBuildResult(std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker>(timeSystem->TimeTracker));
        boot.AddBuildResult(std::shared_ptr<Vantrel::IUserSettingsGetterFactory>(std::make_shared<Vantrel::UserSettingsGetterFactory>(store)));
        boot.AddBuildResult(std::shared_ptr<TP::ITargetingParametersHandler>(std::make_shared<TP::TargetingParametersHandler>()));
        boot.AddBuildResult(std::shared_ptr<VantrelModules::Analytics::IAnalytics>(analytics));
        boot.AddBuildResult(std::shared_ptr<VantrelModules::Content::IAssetBundleDownloader>(std::make_shared<FakeBundleDownloader>()));
        boot.AddBuildResult(std::shared_ptr<VantrelModules::Content::IAvailableAssetBundleHandler>(std::make_shared<FakeBundleList>()));
        boot.AddBuildResult(std::shared_ptr<Vantrel::IUserSettings>(store));
        boot.AddBuildResult(std::shared_ptr<FM::IFeatureSyncPoints>(std::make_shared<NoSyncPoints>()));
        boot.AddBuildResult(std::shared_ptr<VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents>(lifeCycle));
        boot.AddBuildResult(std::shared_ptr<Api::IRequestFactory>(device.factory));
        boot.AddBuildResult(std::shared_ptr<VantrelModules::VantrelCloud::RequestManagement::ICloudResponseEvents>(device.fakes.resultHandler));
        boot.AddBuildResult(std::shared_ptr<CS::ICloudSynchronizer>(cloud->cloudSynchronizer));
        boot.AddBuildResult(std::shared_ptr<FM::IScheduler>(std::make_shared<FM::RecordingNotificationScheduler>()));
        {
            const auto results = boot.Boot();
            const auto featureManager = VantrelModules::Foundation::GetBuildResult<FM::IFeatureManager>(*results);
            EXPECT_EQ(std::dynamic_pointer_cast<void>(featureManager),
                      std::dynamic_pointer_cast<void>(VantrelModules::Foundation::GetBuildResult<FM::IUnfilteredFeatures>(*results)));
            manager = std::dynamic_pointer_cast<FM::FeatureManager>(featureManager);
        }
        manager->RegisterFeatureHandlers({std::make_shared<StarHandler>(kLeague, true), std::make_shared<StarHandler>(kTournament, false)});
        lifeCycle->BootWasCompleted();
    }
    // The app goes away; what it saved is in its file.
    void Stop() {
        manager.reset();
        features = {};
        timeSystem.reset();
        if (store) store->SaveLocalSettings();
        store.reset();
        CloseSettings();
    }

    FM::FeatureManagerPersistableState& State() { return *store->GetSettings<FM::FeatureManagerPersistableState>(); }
    // The device's feature state as the game plays it: changed in place and saved.
    void Save() { store->SaveLocalSettings(); }

    static std::shared_ptr<FM::ActivatedFeatureInstanceData> Instance(const std::string& id, const std::string& type, int stars, std::int32_t activation) {
        auto data = std::make_shared<StarInstanceData>();
        data->Stars = stars;
        auto instance = std::make_shared<FM::ActivatedFeatureInstanceData>(
            data, std::make_shared<FM::FeatureInstanceActivationData>(MakeFeature(id, type, activation), activation));
        instance->CustomDataTypeAsString = std::string(StarInstanceData::QualifiedName);
        return instance;
    }
    static std::shared_ptr<FM::FeatureTypeData> Record(std::vector<std::shared_ptr<FM::ActivatedFeatureInstanceData>> instances, int seen) {
        auto typeData = std::make_shared<StarTypeData>();
        typeData->Seen = seen;
        auto record = std::make_shared<FM::FeatureTypeData>(typeData);
        record->CustomDataTypeAsString = std::string(StarTypeData::QualifiedName);
        record->ActivatedFeatureInstanceDatas = std::move(instances);
        return record;
    }
    TypeView View(const std::string& type) {
        TypeView view;
        const auto found = State().FeatureTypeDatas.find(type);
        if (found == State().FeatureTypeDatas.end() || !found->second) return view;
        for (const auto& instance : found->second->ActivatedFeatureInstanceDatas) {
            const auto custom = std::dynamic_pointer_cast<StarInstanceData>(instance->GetCustomInstanceData());
            view.instances.emplace_back(instance->Id(), custom ? custom->Stars : -1);
        }
        const auto typeData = std::dynamic_pointer_cast<StarTypeData>(found->second->FeatureTypeCustomData);
        view.seen = typeData ? typeData->Seen : -1;
        return view;
    }
    std::vector<std::string> Logged(const std::string& name) const {
        std::vector<std::string> ids;
        for (const auto& event : analytics->events)
            if (event.EventName == name) ids.push_back(event.Param("FeatureInstanceId").value_or("?"));
        return ids;
    }
    JSON::HashtablePtr ServiceFeatureState() {
        const JSON::HashtablePtr record = peer.UserSettingsRecord("user-1");
        return record ? record->getHashtable("privateSettings")->getHashtable("fmps") : nullptr;
    }

    FeatureTypes types;
    std::shared_ptr<Vantrel::UserSettingsManager> store;
    std::shared_ptr<VantrelModules::TimeTracking::TimeTrackingSystem> timeSystem;
    VantrelModules::Bootstrapping::BootstrapperObjects features;
    std::shared_ptr<FM::FeatureManager> manager;
};

TEST_F(FeatureStateTwoDevicesEndToEnd, TheFeatureStateOfTwoDevicesIsMergedInstanceByInstanceWhenTheUserSettingsAreSynchronised) {
    Installation a = Device("device-a", "aaaa0001");
    Installation b = Device("device-b", "bbbb0002");

    // Both devices of the player start with the service's record, A creating it, B downloading it.
    Start(a);
    SignIn(a);
    Sync();
    ASSERT_TRUE(peer.UserSettingsRecord("user-1"));
    Start(b);
    SignIn(b);
    EXPECT_TRUE(Sync());

    // B plays first: its state goes to the service.
    State().DeactivatedFeatures = {"b", "d"};
    State().ServerTimestamp = kNow - 100;
    State().FeatureTypeDatas[kLeague] = Record({Instance("2", kLeague, 5, 100), Instance("3", kLeague, 3, 100)}, 2);
    State().FeatureTypeDatas[kTournament] = Record({Instance("t", kTournament, 4, 100)}, 1);
    // A type neither device has a handler for (a feature of a newer app, say).
    State().FeatureTypeDatas["star-other"] = Record({Instance("o", "star-other", 7, 100)}, 0);
    Save();
    EXPECT_TRUE(Sync());
    ASSERT_TRUE(ServiceFeatureState());
    ASSERT_TRUE(ServiceFeatureState()->getHashtable("fid")->getHashtable(kLeague));

    // A played meanwhile; its next run finds B's newer copy and merges it in.
    Start(a);
    State().DeactivatedFeatures = {"a", "b", "c"};
    State().ServerTimestamp = kNow - 50;
    State().FeatureTypeDatas[kLeague] = Record({Instance("1", kLeague, 1, 50), Instance("2", kLeague, 2, 50)}, 1);
    Save();
    analytics->events.clear();
    EXPECT_TRUE(Sync());
    EXPECT_EQ(State().DeactivatedFeatures, (std::vector<std::string>{"a", "b", "d", "c"}));
    EXPECT_EQ(State().ServerTimestamp, kNow);
    // A's own first, then the cloud's new one, then the pair merged by the handler (the larger
    // star count); the type's counts are added by the handler.
    const TypeView merged{{{"1", 1}, {"3", 3}, {"2", 5}}, 3};
    EXPECT_EQ(View(kLeague), merged);
    EXPECT_EQ(View(kTournament), (TypeView{{{"t", 4}}, 1})) << "A had no instance of it";
    EXPECT_EQ(View("star-other"), (TypeView{{{"o", 7}}, 0})) << "a type only the cloud had is taken over as it is";
    EXPECT_EQ(Logged("featureStartedFromMerge"), (std::vector<std::string>{"3", "t"}));

    // The merged state was kept on A and sent to the service.
    Start(a);
    EXPECT_EQ(View(kLeague), merged);
    const JSON::HashtablePtr service = ServiceFeatureState();
    ASSERT_TRUE(service);
    EXPECT_EQ(service->getInt("st"), kNow);
    const JSON::ArrayListPtr serviceLeague = service->getHashtable("fid")->getHashtable(kLeague)->getArrayList("afid");
    ASSERT_TRUE(serviceLeague);
    EXPECT_EQ(serviceLeague->size(), 3u);

    // B's next new session brings A's merge back to B: the same instances, the same stars, the
    // same ended ids, each once.
    Start(b);
    EXPECT_TRUE(Sync());
    TypeView onB = View(kLeague);
    std::sort(onB.instances.begin(), onB.instances.end());
    EXPECT_EQ(onB.instances, (std::vector<std::pair<std::string, int>>{{"1", 1}, {"2", 5}, {"3", 3}}));
    const std::vector<std::string> ended = State().DeactivatedFeatures;
    EXPECT_EQ(std::set<std::string>(ended.begin(), ended.end()), (std::set<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(ended.size(), 4u);
    EXPECT_EQ(View(kTournament).instances, (std::vector<std::pair<std::string, int>>{{"t", 4}}));
}

TEST_F(FeatureStateTwoDevicesEndToEnd, ABrokenCloudCopyLeavesTheDevicesFeatureStateAsItWas) {
    Installation a = Device("device-a", "aaaa0001");
    Start(a);
    SignIn(a);
    State().DeactivatedFeatures = {"a"};
    State().ServerTimestamp = kNow - 50;
    State().FeatureTypeDatas[kLeague] = Record({Instance("1", kLeague, 1, 50)}, 1);
    State().FeatureTypeDatas[kTournament] = Record({Instance("t", kTournament, 2, 50)}, 1);
    Save();
    Sync();
    ASSERT_TRUE(ServiceFeatureState());

    // Another device wrote two instances under the single-instance type (instances of a type that
    // allows several, so that the repair keeps both), and more beside them.
    JSON::HashtablePtr record = peer.UserSettingsRecord("user-1");
    JSON::HashtablePtr fmps = record->getHashtable("privateSettings")->getHashtable("fmps");
    const JSON::ArrayListPtr instances = fmps->getHashtable("fid")->getHashtable(kTournament)->getArrayList("afid");
    ASSERT_TRUE(instances && instances->size() == 1u);
    JSON::HashtablePtr second = JSON::JsonValue((*instances)[0]).DeepCopy().tryHashtable();
    second->getHashtable("fiad")->getHashtable("afd")->set("id", "t2");
    instances->push_back(JSON::JsonValue(second));
    for (const JSON::JsonValue& instance : *instances) instance.asHashtable()->getHashtable("fiad")->getHashtable("afd")->set("type", kLeague);
    fmps->set("st", kNow + 5000);
    fmps->set("df", JSON::ArrayList::Make({JSON::JsonValue("z")}));
    fmps->getHashtable("fid")->set("star-other", JSON::JsonValue(fmps->getHashtable("fid")->getHashtable(kLeague)).DeepCopy());
    record->set("version", record->getInt("version") + 1);
    peer.SetUserSettingsRecord("user-1", record);

    State().FeatureTypeDatas[kLeague]->ActivatedFeatureInstanceDatas.push_back(Instance("4", kLeague, 4, 50));
    Save();
    analytics->events.clear();
    Sync();
    EXPECT_EQ(State().DeactivatedFeatures, (std::vector<std::string>{"a"}));
    EXPECT_EQ(State().ServerTimestamp, kNow) << "the cloud's later server time came with the failed merge";
    EXPECT_EQ(View(kLeague), (TypeView{{{"1", 1}, {"4", 4}}, 1}));
    EXPECT_EQ(View(kTournament), (TypeView{{{"t", 2}}, 1}));
    EXPECT_FALSE(State().FeatureTypeDatas.contains("star-other"));
    std::vector<std::string> errors;
    for (const auto& event : analytics->events)
        if (event.EventName == "clientError") errors.push_back(event.Param("errorName").value_or("?"));
    EXPECT_EQ(errors, (std::vector<std::string>{"MergeMultipleFailed"}));
    EXPECT_TRUE(Logged("featureStartedFromMerge").empty());

    // The state kept is the device's, on the next start too.
    Start(a);
    EXPECT_EQ(State().DeactivatedFeatures, (std::vector<std::string>{"a"}));
    EXPECT_EQ(View(kTournament), (TypeView{{{"t", 2}}, 1}));
}

}  // namespace
