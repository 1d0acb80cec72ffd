/*
 * Gives a map run its cloud side: a game web service, a player who is already signed in, and the
 * synchronising modules built on top of them. Compose starts the service, then builds the modules
 * in dependency order, each taking parts of the ones before it, and keeps them in one Parts
 * object. The modules share one player, one life cycle and one cloud synchronizer, so a signal
 * raised through MapCloud reaches the handler through the objects it was built with. Handler and
 * Store give null until Compose has succeeded and again after Close, which releases the modules in
 * reverse order before it closes the service.
 */
#include "apps/MapCloud.h"

#include "apps/InProcessService.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/reflection/Constants.h"
#include "engine/scene/Engine.h"
#include "engine/web/WebRequest.h"
#include "game/boot/dialogs/OmbrelUIWrapper.h"
#include "game/screens/placements/RunnableRegistry.h"
#include "game/sync/CloudSynchronizationHandler.h"
#include "game/sync/StandInSynchronizables.h"
#include "game/sync/UserSettingsProvider.h"
#include "game/sync/UserSettingsProviderClient.h"
#include "peers/GameWebServicePeer.h"
#include "peers/StateFile.h"
#include "runtime/config/identity/InstallId.h"
#include "runtime/config/identity/InstallTime.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/PlatformWrappers.h"
#include "services/device/info/SystemInfo.h"
#include "services/sync/cloud/device/DeviceSynchronizationSystem.h"
#include "services/sync/cloud/friends/FriendsSynchronization.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizableSystem.h"
#include "services/sync/usersettings/UserSettingsSystemBuilder.h"
#include "services/web/api/VantrelQrvApiSystem.h"
#include "services/web/request/runner/CloudRequestRunner.h"
#include "services/web/request/setup/VantrelQrvCoreSystem.h"

namespace apps {

namespace {

namespace CS = VantrelModules::CloudSynchronization;
namespace US = VantrelModules::UserSettings;
namespace USP = VantrelModules::UserSettingsProvider;
namespace RM = VantrelModules::VantrelCloud::RequestManagement;
namespace AP = VantrelModules::VantrelCloud::AuthenticationProviding;
namespace JSON = VantrelModules::JSON;

// The account as the accounts module will keep it: signed in since an earlier run, on no platform.
class SignedInPlayer final : public US::IAccount, public AP::IAuthenticationProvider, public RM::IContextDecorationProvider,
                             public USP::IAccountPlatformLogins {
public:
    explicit SignedInPlayer(std::string secret) {
        user.CloudId = InProcessService::kPlayerId;
        user.AuthSecret = std::move(secret);
    }
    // Nothing in this class invokes its three events, so subscribers are accepted but not called:
    // the account stays as the constructor filled it for the whole run.
    engine::EventView<> LoggedIn() override { return loggedIn; }
    engine::EventView<> LoggedOut() override { return loggedOut; }
    engine::EventView<const US::CloudUser&> UserChanged() override { return userChanged; }
    std::optional<US::CloudUser> GetCloudUser() override { return user; }
    // Nobody logs out of a map run.
    Fibers::Coroutine DoLogout(Fibers::EnumeratorResult<bool> result, US::LogoutOptions) override {
        // The result is set before the coroutine ends, so a caller that waits for it reads false,
        // meaning no logout took place. The co_return is what makes this body a coroutine.
        result.Set(false);
        co_return;
    }
    RM::AuthenticationMode GetAuthorizationMode() override { return RM::AuthenticationMode::User; }
    bool IsAvailable() override { return true; }
    std::string GetSecretPart() override { return user.AuthSecret.value_or(""); }
    // Key and value form one pair, userId with the player's id, which the request core gets when
    // Compose registers the player as a context decorator. The id is the same constant as the
    // CloudId above.
    std::string GetKey() override { return "userId"; }
    std::string GetValue() override { return InProcessService::kPlayerId; }
    bool IsLoggedInToPlatform(const std::string&) override { return false; }

private:
    US::CloudUser user;
    engine::Event<> loggedIn;
    engine::Event<> loggedOut;
    engine::Event<const US::CloudUser&> userChanged;
};

// Only boot completion happens in a map run; it never goes to the background.
class MapLifeCycle final : public VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents {
public:
    VantrelModules::Foundation::EventView<> ApplicationWillEnterForeground() override { return willEnterForeground; }
    VantrelModules::Foundation::EventView<> BootCompleted() override { return bootCompleted; }
    void BootWasCompleted() override { bootCompleted.Invoke(); }
    // Each run reports that the previous one finished its start-up, even when a kept folder comes
    // from a run that was cut short.
    bool DidCompleteBootstrappingPreviousSession() override { return true; }

private:
    engine::Event<> willEnterForeground;
    engine::Event<> bootCompleted;
};

// The install counts as brand new in every run: a second run over the same folder still reports 0
// seconds, not the age of the folder.
class InstalledJustNow final : public VantrelModules::InstallTimeTracking::IInstallTime {
public:
    int GetSecondsSinceFirstInstall() override { return 0; }
};

class UnnumberedBuild final : public VantrelModules::BuildSupport::IBuildProperties {
public:
    int GetBuildId() const override { return -1; }
};

// No store app on this machine: the update button is answered by a line on stderr.
class NoStore final : public USP::IStoreLauncher {
public:
    explicit NoStore(std::string command) : command_(std::move(command)) {}
    void OpenCurrentStore() override { std::fprintf(stderr, "%s: no store to open\n", command_.c_str()); }

private:
    std::string command_;
};

}  // namespace

// Defined here and only named in the header, so users of MapCloud don't compile against the module
// types. The life cycle, the journal and the settings watch exist from construction; the other
// pointers stay null until Compose fills them.
struct MapCloud::Parts {
    std::shared_ptr<SignedInPlayer> player;
    std::shared_ptr<MapLifeCycle> lifeCycle = std::make_shared<MapLifeCycle>();
    std::shared_ptr<VantrelModules::VantrelCloud::GameWebServiceRequest::VantrelQrvCoreSystem> core;
    std::shared_ptr<CS::CloudSynchronizableSystem> cloud;
    std::shared_ptr<VantrelModules::DeviceSynchronization::DeviceSynchronizationSystem> device;
    std::shared_ptr<VantrelModules::FriendsSynchronization::FriendsSynchronizationSystem> friends;
    std::shared_ptr<USP::UserSettingsProviderSystem> provider;
    std::shared_ptr<US::UserSettingsSystem> userSettings;
    std::shared_ptr<CS::StandIns::SynchronizationJournal> standIns = std::make_shared<CS::StandIns::SynchronizationJournal>();
    std::shared_ptr<CS::CloudSynchronizationHandler> handler;
    SettingsSyncWatch settingsSync;
};

// The command is copied into command_ first and moved into the service last. Members are
// initialised in the order the header declares them, so command_ must stay declared before
// service_.
MapCloud::MapCloud(std::optional<std::string> folder, std::optional<std::string> serviceUrl, std::string command)
    : command_(command), service_(std::move(folder), std::move(serviceUrl), std::move(command)), parts_(std::make_unique<Parts>()) {}

// Stands in this file because destroying parts_ needs the full definition of Parts. After an
// explicit Close this runs Close a second time; the module resets then act on null pointers and do
// nothing.
MapCloud::~MapCloud() { Close(); }

bool MapCloud::StartService() { return service_.Start(); }

bool MapCloud::Compose(engine::Engine& engine, std::shared_ptr<screens::IFullScreenManager> screens,
                       std::shared_ptr<OmbrelUI::IUIViewManager> viewManager, Vantrel::SettingsRegistry settings,
                       std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics) {
    Parts& p = *parts_;
    // Has to come first, because the player's secret and the URL below are both read from the
    // service. On failure nothing has been built, so Handler and Store still give null.
    if (!StartService()) return false;
    p.player = std::make_shared<SignedInPlayer>(service_.PlayerSecret());
    // The transport is chosen once, here: UseTransport has an effect only when called before
    // Compose.
    engine.SetHttpTransport(transport_ ? transport_ : std::make_shared<engine::CurlTransport>());

    auto systemInfo = std::make_shared<VantrelModules::SystemInfoHelperModule::SystemInfo>();
    // auto copies the installId pointer out before the temporary system pointer is released at the
    // end of the statement. The cast is unchecked and relies on the builder making an
    // InstallIdSystem.
    auto installId = std::static_pointer_cast<VantrelModules::InstallIdentification::InstallIdSystem>(
                         VantrelModules::InstallIdentification::InstallIdSystemBuilder().Build())
                         ->installId;
    VantrelModules::VantrelCloud::GameWebServiceRequest::QrvCoreSetupData setup;
    setup.cloudUrl = ServiceUrl();
    setup.sharedGameSecret = Constants::SHARED_GAME_SECRET;
    p.core = VantrelModules::VantrelCloud::GameWebServiceRequest::VantrelQrvCoreSystemBuilder(
                 std::make_shared<InstalledJustNow>(), systemInfo, std::make_shared<UnnumberedBuild>(), setup, installId)
                 .BuildSystem();
    // The factory works over the core's own request runner, the same one the settings watch
    // observes below. Only the factory is held here, not the system that made it.
    auto requests = std::static_pointer_cast<VantrelModules::VantrelCloud::GameWebServiceApi::VantrelQrvApiSystem>(
                        VantrelModules::VantrelCloud::GameWebServiceApi::VantrelQrvApiSystemBuilder(p.core->cloudRequestRunner).Build())
                        ->requestFactory;
    // One player object fills both roles, so the credentials and the userId sent with requests
    // belong to the same account.
    p.core->authenticationProviderRepository->Register(p.player);
    p.core->contextDecorator->Register(p.player);
    // Watching begins before the modules that synchronise are built, so their first requests are
    // already under watch.
    p.settingsSync.Watch(*p.core->cloudRequestRunner);

    p.cloud = CS::CloudSynchronizableSystemBuilder(p.core->authenticationProviderRepository, analytics,
                                                   std::make_shared<VantrelModules::RuntimeTools::Wrappers::EngineApplication>())
                  .BuildSystem();
    p.device = VantrelModules::DeviceSynchronization::DeviceSynchronizationSystemBuilder(
                   requests, std::make_shared<VantrelModules::DeviceSynchronization::NoPushNotification>(),
                   p.core->authenticationProviderRepository, p.cloud->cloudSynchronizer, p.core->targetingParametersHandler, systemInfo,
                   p.core->deviceRegistratorPropertyInjector, installId, analytics, p.core->cloudRequestRunner)
                   .BuildSystem();
    p.friends = VantrelModules::FriendsSynchronization::FriendsSynchronizationSystemBuilder(requests, p.cloud->cloudSynchronizer).BuildSystem();

    auto client = USP::UserSettingsProviderClientSystemBuilder(p.player).BuildSystem();
    // viewManager is moved away here and must not be used further down. NoStore gets a copy of
    // command_, so its stderr line starts with the run's command.
    p.provider = USP::UserSettingsProviderSystemBuilder(
                     std::make_shared<placements::PlacementRunnableRegistry>(nullptr), std::make_shared<NoStore>(command_), systemInfo,
                     std::make_shared<VantrelModules::ViewFrameworkForOmbrelUI::OmbrelUIWrapper>(std::move(viewManager)),
                     client->loggedAccountNameGetter, client->settingsStateStringBuilder)
                     .BuildSystem();
    // Comes after friends and provider because it takes a part of each. The store that Store()
    // returns belongs to this system.
    p.userSettings = US::UserSettingsSystemBuilder(requests, p.friends->friendsCache, p.player, p.lifeCycle, p.cloud->cloudSynchronizer,
                                                   Vantrel::UserSettingsInitializationData{}, p.provider->userSettingsProvider, systemInfo,
                                                   analytics, std::move(settings))
                         .BuildSystem();
    // Registered before the handler exists, so no run it starts can miss them.
    CS::StandIns::RegisterStandInSynchronizables(*p.cloud->cloudSynchronizer, p.standIns);
    // Built last, from the synchronizer, the distributor, the device registrator and the life
    // cycle that BootCompleted signals.
    p.handler = std::make_shared<CS::CloudSynchronizationHandler>(std::move(screens), p.cloud->cloudSynchronizableDataDistributor,
                                                                  p.cloud->cloudSynchronizer, p.lifeCycle, p.device->deviceRegistrator);
    return true;
}

std::shared_ptr<VantrelModules::CloudSynchronization::ICloudSynchronizationHandler> MapCloud::Handler() const {
    return parts_ ? parts_->handler : nullptr;
}

// The returned pointer shares ownership, so a caller that holds it keeps the store alive past
// Close.
std::shared_ptr<Vantrel::UserSettingsManager> MapCloud::Store() const {
    return parts_->userSettings ? parts_->userSettings->store : nullptr;
}

std::string MapCloud::ServiceUrl() const { return service_.Url(); }

std::optional<int> MapCloud::ServiceVersion() const { return service_.RecordVersion(); }

SettingsSyncOutcome MapCloud::LastSettingsSync() const { return parts_->settingsSync.Last(); }

// Works without Compose, since the life cycle exists from construction, but only after Compose is
// there a handler to hear it.
void MapCloud::BootCompleted() { parts_->lifeCycle->BootWasCompleted(); }

void MapCloud::SynchronizeCloud() {
    if (parts_ && parts_->handler) parts_->handler->SynchronizeCloud();
}

std::string MapCloud::Summary() const { return service_.ProgressionSummary(); }

// Users go before what they use: the handler first, the core last, and the service only when no
// module is held here any more. The player, life cycle, journal and settings watch stay, so
// LastSettingsSync can still be asked afterwards.
void MapCloud::Close() {
    Parts& p = *parts_;
    p.handler.reset();
    p.userSettings.reset();
    p.provider.reset();
    p.friends.reset();
    p.device.reset();
    p.cloud.reset();
    p.core.reset();
    service_.Close();
}

}  // namespace apps
