// The user-settings group in the real bootstrapper: the chooser's client and provider, the cloud
// synchronizer, the friends' data, the store, its backup and the game's level provider compose in list order from what other
// modules offer (stood in for here) and from the boot's initialisation objects: the application
// facade, the signed-out account, the store launcher and the settings registry.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/bootstrap/AutomaticBootstrapperFactory.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "core/fibers/FiberCtrl.h"
#include "core/reflection/RegisterCoreReflectionTypes.h"
#include "engine/scene/Engine.h"
#include "game/screens/placements/RunnableRegistry.h"
#include "game/accounts/StandInAccount.h"
#include "game/sync/ComposedStandIns.h"
#include "game/sync/IncompatibleVersionPlacement.h"
#include "game/sync/RegisterGameSyncTypes.h"
#include "game/sync/backup/UserSettingsBackupClientSystemBuilder.h"
#include "game/sync/UserSettingsProviderClient.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/prefs/PlatformWrappers.h"
#include "runtime/prefs/RegisterRuntimePrefsTypes.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/sync/backup/RegisterSyncBackupTypes.h"
#include "services/sync/backup/UserSettingsBackupSystemBuilder.h"
#include "services/sync/cloud/RegisterSyncCloudTypes.h"
#include "services/sync/cloud/friends/FriendsSynchronization.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizableSystem.h"
#include "services/sync/settings/UserSettingsGetter.h"
#include "services/sync/usersettings/RegisterSyncUserSettingsTypes.h"
#include "services/sync/usersettings/UserSettingsSystemBuilder.h"
#include "services/web/api/RequestFactory.h"
#include "services/web/request/auth/AuthenticationProviderRepository.h"
#include "tests/services/sync/backup/BackupFakes.h"
#include "tests/services/sync/settings/SettingsFakes.h"
#include "tests/services/sync/usersettings/UserSettingsCloudFakes.h"
#include "tests/services/web/api/ApiFakes.h"
#include "tests/services/web/request/RequestFakes.h"
#include "tests/ui/viewframework/RecordingViewPresentation.h"

namespace {

namespace VM = VantrelModules;
namespace USP = VantrelModules::UserSettingsProvider;
using core::reflection::TypeOf;
using core::reflection::Value;
using TypeRef = const core::reflection::TypeInfo*;

// The player stands at the fourth dot, which the map numbers 7.
class FourthDot final : public VM::PuzzleGames::GameCore::IMainLevels {
public:
    // Counted from zero, so 3 is the fourth dot.
    int GetFarthestUnlockedLevelIndex() override { return 3; }
    // Answers 7 for index 3 alone. A caller that passed the index plus one, 4, would get -1, so
    // the 7 expected below proves that the index went through unchanged.
    int GetHumanNumberFromLevelIndex(int levelIndex) override { return levelIndex == 3 ? 7 : -1; }
    int MaxAvailableLevel() override { return 10; }
};

// Converts to the interface pointer before wrapping, so the value is typed as the interface the
// builders ask for and not as the test's class. T must derive from I.
template <class I, class T> Value Offered(std::shared_ptr<T> object) { return Value::From(std::shared_ptr<I>(std::move(object))); }

// The constructor only registers types and sets up process-wide state. A test may still change a
// member such as `constants`, then calls `Compose` to build the group, and only then reads it
// through `Result` and `BuiltAt`, both of which need the bootstrapper that `Compose` creates.
class SyncCompositionTest : public ::testing::Test {
protected:
    SyncCompositionTest() {
        ::JsonSerializer::Reset();
        // The types go into this test's scoped registry. This has to happen before `Compose`,
        // which names the builders and looks up results by reflected type.
        auto& r = registry.Get();
        core::reflection::RegisterCoreReflectionTypes(r);
        VM::Bootstrapping::RegisterCoreBootstrapTypes(r);
        VM::RuntimeTools::Wrappers::RegisterRuntimePrefsTypes(r);
        settings_test::RegisterTestTypes(r);
        VM::CloudSynchronization::RegisterSyncCloudTypes(r);
        VM::UserSettings::RegisterSyncUserSettingsTypes(r);
        VM::UserSettingsBackup::RegisterSyncBackupTypes(r);
        USP::RegisterGameSyncTypes(r);
        Fablewick::Accounts::RegisterAccountsTypes(r);
        Fablewick::UserSettingsBackup::RegisterGameSyncBackupTypes(r);
        // The source is static and would outlast the test, so the destructor replaces it with an
        // empty function.
        VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("01234567-89ab-cdef-0123-456789abcdef"); });
        // The engine gets a store created for this test alone, so no saved settings carry over
        // from one test to the next and the composed store meets a new player.
        eng.SetPlayerPrefs(prefs);
    }
    ~SyncCompositionTest() override {
        // Dropped first, while the engine, the preferences and the registry still exist. Left to
        // member destruction, the built systems would still be held during the static resets
        // below.
        objects = {};
        // Fibers belong to a process-wide controller, so one still running would go on into the
        // next test.
        Fibers::FiberCtrl::TerminateAll();
        VantrelPrefsExtensions::SetGameSecretSource({});
        VantrelPrefStore::ResetForNewRun();
        ::JsonSerializer::Reset();
    }

    // The group's builders in the order of the composer list, over what the other groups and the
    // boot offer.
    void Compose() {
        using namespace VM;
        // A new bootstrapper for each call, so no build result is left from an earlier
        // composition.
        objects = Bootstrapping::AutomaticBootstrapperFactory::Create();
        // The position in this list does not settle the build order alone. The backup stands third
        // and the store fourth, yet the store must be built first, and the backup's client, listed
        // last, must also come before the backup. The bootstrapper moves a builder behind those
        // whose results it takes.
        objects.composerRepository->AddComposerTypes(std::vector<TypeRef>{
            TypeOf<CloudSynchronization::CloudSynchronizableSystemBuilder>(), TypeOf<FriendsSynchronization::FriendsSynchronizationSystemBuilder>(),
            TypeOf<UserSettingsBackup::UserSettingsBackupSystemBuilder>(), TypeOf<UserSettings::UserSettingsSystemBuilder>(),
            TypeOf<USP::UserSettingsProviderClientSystemBuilder>(), TypeOf<USP::UserSettingsProviderSystemBuilder>(),
            TypeOf<Fablewick::UserSettingsBackup::UserSettingsBackupClientSystemBuilder>()});
        auto& boot = *objects.automaticBootstrapper;
        // The boot's initialisation objects, each under its own class.
        boot.AddBuildResult(std::make_shared<RuntimeTools::Wrappers::EngineApplication>());
        // The member itself is handed over, so the fixture and the composed systems share one
        // account.
        boot.AddBuildResult(account);
        boot.AddBuildResult(std::make_shared<USP::NoStoreLauncher>());
        // The store is later compared with another call of the same function, so both sides
        // describe the same set of classes.
        boot.AddBuildResult(Value::From(settings_test::TestRegistry()));
        // The settings initialisation module's result.
        Vantrel::UserSettingsInitializationData data;
        // Counts instead of setting a flag, so a second run of the defaults would show. The
        // handler captures the fixture, whose destructor lets go of the bootstrapper before the
        // counter disappears.
        data.defaultSettingsHandler = [this](Vantrel::UserSettingsManager&) { ++defaultsApplied; };
        boot.AddBuildResult(Value::From(data));
        // What other groups' modules offer.
        auto runner = std::make_shared<webapi_test::RecordingRunner>();
        // The request factory is the real class; only the runner below it belongs to the tests.
        boot.AddBuildResult(Offered<VantrelCloud::Api::IRequestFactory>(std::make_shared<VantrelCloud::Api::RequestFactory>(runner)));
        boot.AddBuildResult(Offered<VantrelCloud::AuthenticationProviding::IAuthenticationProviderRepository>(
            std::make_shared<VantrelCloud::AuthenticationProviding::AuthenticationProviderRepository>()));
        boot.AddBuildResult(Offered<Analytics::IAnalytics>(std::make_shared<Analytics::RecordingAnalytics>()));
        boot.AddBuildResult(Offered<ApplicationLifeCycle::IApplicationLifeCycleEvents>(lifeCycle));
        boot.AddBuildResult(Offered<SystemInfoHelperModule::ISystemInfo>(std::make_shared<webrequest_test::FakeSystemInfo>()));
        // Kept as a member because a test asks this registry afterwards whether the notice was
        // registered.
        boot.AddBuildResult(Offered<placements::IPlacementRunnableRegistry>(placements));
        boot.AddBuildResult(Offered<ViewFramework::IViewPresentation>(std::make_shared<viewframework_test::RecordingViewPresentation>()));
        boot.AddBuildResult(Offered<Configuration::IConfigurationGetterFactory>(std::make_shared<backup_test::FixedConfigFactory>(config)));
        boot.AddBuildResult(Offered<TimeTracking::ITimeTracker>(std::make_shared<backup_test::FakeTimeTracker>(clock)));
        boot.AddBuildResult(Offered<PuzzleGames::GameCore::IMainLevels>(std::make_shared<FourthDot>()));
        boot.AddBuildResult(Offered<InstallIdentification::IInstallId>(std::make_shared<webrequest_test::MemoryInstallId>()));
        // Offered as the shared member, so a key erased before `Compose` is missing when the
        // builders look for it.
        boot.AddBuildResult(Offered<Foundation::IConstantsProvider>(constants));
        // Builds everything within this call. All results must have been added by now, and a
        // builder's exception leaves `Compose` and reaches the test.
        boot.Boot();
    }

    template <class T> std::shared_ptr<T> Result() const {
        // Looked up by the type itself, although the value holds a shared pointer to it. A type
        // that nobody offered gives null, so tests assert on the pointer before using it.
        const Value* value = objects.automaticBootstrapper->GetBuildResults()->Find(TypeOf<T>());
        return value ? value->As<std::shared_ptr<T>>() : nullptr;
    }
    std::size_t BuiltAt(TypeRef type) const {
        // Kept in one local vector, because the iterators below have to come from the same
        // container.
        const std::vector<TypeRef> order = objects.automaticBootstrapper->GetOrderAfterBuild();
        // A type that was not built gives the length of the order, not an error. With six built,
        // the absent one would be at 6 and still compare as later than the rest, so the test
        // checks the length before comparing positions.
        return static_cast<std::size_t>(std::find(order.begin(), order.end(), type) - order.begin());
    }

    // Declared first and therefore destroyed last, after everything that was composed from its
    // types.
    core::reflection::ScopedRegistry registry;
    std::shared_ptr<engine::PlayerPrefsStore> prefs = std::make_shared<engine::PlayerPrefsStore>();
    engine::Engine eng;
    VM::Bootstrapping::BootstrapperObjects objects;
    std::shared_ptr<Fablewick::Accounts::StandInAccount> account = std::make_shared<Fablewick::Accounts::StandInAccount>();
    std::shared_ptr<usersettings_test::FakeLifeCycle> lifeCycle = std::make_shared<usersettings_test::FakeLifeCycle>();
    std::shared_ptr<placements::PlacementRunnableRegistry> placements = std::make_shared<placements::PlacementRunnableRegistry>(nullptr);
    std::shared_ptr<backup_test::FixedConfig> config = std::make_shared<backup_test::FixedConfig>();
    std::shared_ptr<backup_test::FakeClock> clock = std::make_shared<backup_test::FakeClock>();
    // Tests change the `values` map of this object directly. The three keys are what the
    // composition is given; removing one shows which builder needs it.
    std::shared_ptr<backup_test::FixedConstants> constants = std::make_shared<backup_test::FixedConstants>(std::map<std::string, std::string>{
        {"USER_SETTINGS_BACKUP_URL", "https://backup.example/"}, {"GAME_ID", "bubbles"},
        {"HMAC_SIGNATURE_SECRET", "01234567-89ab-cdef-0123-456789abcdef"}});
    int defaultsApplied = 0;
};

TEST_F(SyncCompositionTest, TheGroupComposesInListOrderAfterWhatEachTakes) {
    Compose();
    using namespace VM;
    const std::size_t cloud = BuiltAt(TypeOf<CloudSynchronization::CloudSynchronizableSystemBuilder>());
    const std::size_t friends = BuiltAt(TypeOf<FriendsSynchronization::FriendsSynchronizationSystemBuilder>());
    const std::size_t client = BuiltAt(TypeOf<USP::UserSettingsProviderClientSystemBuilder>());
    const std::size_t provider = BuiltAt(TypeOf<USP::UserSettingsProviderSystemBuilder>());
    const std::size_t store = BuiltAt(TypeOf<UserSettings::UserSettingsSystemBuilder>());
    const std::size_t backup = BuiltAt(TypeOf<UserSettingsBackup::UserSettingsBackupSystemBuilder>());
    const std::size_t backupClient = BuiltAt(TypeOf<Fablewick::UserSettingsBackup::UserSettingsBackupClientSystemBuilder>());
    // All seven listed builders must have run. Without this the comparisons below could pass for a
    // builder that is absent.
    ASSERT_EQ(objects.automaticBootstrapper->GetOrderAfterBuild().size(), 7u);
    // The checks form two chains, cloud, friends, store, backup and client, provider, store, with
    // the backup's client before the backup. Pairs without a line, such as cloud and client, may
    // come in either order.
    EXPECT_LT(cloud, friends);
    EXPECT_LT(client, provider);
    EXPECT_LT(friends, store);
    EXPECT_LT(provider, store);
    EXPECT_LT(store, backup);
    EXPECT_LT(backupClient, backup);

    // What the modules waiting for this group take.
    ASSERT_NE(Result<CloudSynchronization::ICloudSynchronizer>(), nullptr);
    EXPECT_NE(Result<CloudSynchronization::ICloudSynchronizableDataDistributor>(), nullptr);
    EXPECT_NE(Result<Vantrel::IFriendsCache>(), nullptr);
    EXPECT_NE(Result<UserSettings::IUserSettingsProvider>(), nullptr);
    EXPECT_NE(Result<Vantrel::IUserSettingsGetterFactory>(), nullptr);
    EXPECT_NE(Result<UserSettings::IUserSettingsStatus>(), nullptr);
    // Registration is a side effect of building the provider; the test itself registers nothing.
    EXPECT_TRUE(placements->IsRegistered(USP::IncompatibleVersionPlacement::kId)) << "the provider registered its notice";
    ASSERT_NE(Result<UserSettingsBackup::IUserLevelProvider>(), nullptr);
    // Runs from the game's level provider to `FourthDot`: farthest index 3, which the map numbers
    // 7. A result of 3 would mean that the raw index was passed on.
    EXPECT_EQ(Result<UserSettingsBackup::IUserLevelProvider>()->GetFurthestUnlockedLevelHumanNumber(), 7) << "the number the map shows";
}

TEST_F(SyncCompositionTest, TheStoreHoldsTheHandedOverClassesAndRanTheGameDefaultsOnce) {
    Compose();
    const auto settings = Result<Vantrel::IUserSettings>();
    ASSERT_NE(settings, nullptr);
    // The build result is offered as the interface. The cast reaches the manager behind it, and
    // `settings` keeps that object alive while the raw pointer is in use.
    auto* store = dynamic_cast<Vantrel::UserSettingsManager*>(settings.get());
    ASSERT_NE(store, nullptr);
    // Equal sizes show that no handed-over class was dropped and none was added on the way.
    EXPECT_EQ(store->Registry().size(), settings_test::TestRegistry().size());
    EXPECT_NE(store->GetSettings<settings_test::TestLevels>(), nullptr) << "the test class under its key, not a raw table";
    // A count of 0 would mean that the handler never reached the store, 2 that it ran again during
    // the same boot.
    EXPECT_EQ(defaultsApplied, 1) << "a new player's defaults from the initialisation module";
    // The getter factory reads that very store.
    EXPECT_EQ(Result<Vantrel::IUserSettingsGetterFactory>()->GetUserSettings<settings_test::TestLevels>()->Get(),
              store->GetSettings<settings_test::TestLevels>());
}

TEST_F(SyncCompositionTest, WithoutABuildConstantTheBackupFailsNamingIt) {
    // Has to come before `Compose`, since the builders read the constants while booting. The other
    // two keys stay, so the error can only be about this one.
    constants->values.erase("USER_SETTINGS_BACKUP_URL");
    try {
        Compose();
        // Records the failure and returns; by default it throws nothing, so the handler below does
        // not swallow it.
        FAIL() << "the composition went through without the backup's address";
    } catch (const std::exception& e) {
        // Only the text is checked, not the exception's class: whoever configures the build must
        // be able to read which constant is absent.
        EXPECT_NE(std::string(e.what()).find("USER_SETTINGS_BACKUP_URL"), std::string::npos) << e.what();
    }
}

}  // namespace
