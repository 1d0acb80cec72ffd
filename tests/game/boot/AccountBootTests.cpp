// The account as the whole game composes it: the facade over the cloud user's module, the player
// the program names signed in through the stand-in external sign-in, and every account port read
// from the place its reader takes it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <optional>
#include <string>

#include "platform/SignIn.h"

#include "core/fibers/FiberCtrl.h"
#include "core/reflection/Constants.h"
#include "game/accounts/screens/AccountScreen.h"
#include "game/accounts/screens/LogoutNotificationFlow.h"
#include "game/accounts/AccountPortsSystem.h"
#include "game/accounts/StandInExternalSignIn.h"
#include "game/boot/Boot.h"
#include "game/boot/glue/ModuleProviders.h"
#include "game/map/streaming/dots/MapDotServices.h"
#include "game/presentation/views/EndLevelServices.h"
#include "game/screens/placements/PlacementRunners.h"
#include "game/screens/placements/RunnableRegistry.h"
#include "peers/GameWebServicePeer.h"
#include "services/accounts/LogoutNotification.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "game/screens/menus/MenuServices.h"
#include "services/sync/usersettings/UserSettingsPorts.h"
#include "tests/game/boot/BootGameRun.h"

namespace boot_account_test {
namespace {

using boot_test::Composed;
using boot_test::GameRun;
using boot_test::TempFolder;
using VantrelModules::Foundation::ManagerRepository;

class AccountBootTest : public ::testing::Test {
protected:
    TempFolder prefs{"account"};

    static bool Noted(const Fablewick::Boot& boot, const std::string& note) {
        for (const std::string& line : boot.Report())
            if (line == note) return true;
        return false;
    }
};

TEST_F(AccountBootTest, EveryPortReadsTheSamePlayerWhetherTheProgramNamesOneOrNot) {
    struct Case {
        const char* what;
        platform::SignedInUser signIn;
        std::optional<std::string> cloudId;
        const char* note;
    };
    const Case cases[] = {
        {"nobody named", {}, std::nullopt, "registration step 1: nobody signed in, as the player's authentication"},
        {"a player named", {"player-7", "secret-7"}, "player-7", "registration step 1: the player signed in, as the player's authentication"},
    };
    for (const Case& c : cases) {
        TempFolder folder{"account-case"};
        GameRun run(folder.path);
        platform::SignIn::Configure(c.signIn);
        Fablewick::Boot* boot = run.Open();
        run.Frames(3);
        ASSERT_EQ(run.FirstException(), "") << c.what;
        EXPECT_TRUE(Noted(*boot, c.note)) << c.what;
        const bool signedIn = c.cloudId.has_value();

        auto ports = Composed<Fablewick::Accounts::AccountPorts>(*boot);
        ASSERT_NE(ports, nullptr) << c.what;
        EXPECT_EQ(ports->account->IsUserLoggedIn(), signedIn) << c.what;
        EXPECT_FALSE(ports->account->IsInDetachedMode()) << c.what;

        // Taken at composition.
        auto settingsAccount = Composed<VantrelModules::UserSettings::IAccount>(*boot);
        ASSERT_NE(settingsAccount, nullptr) << c.what;
        const auto settingsUser = settingsAccount->GetCloudUser();
        EXPECT_EQ(settingsUser ? settingsUser->CloudId : std::nullopt, c.cloudId) << c.what;
        if (settingsUser) {
            EXPECT_FALSE(settingsUser->AuthSecret) << c.what << ": the port hands out no secret";
        }
        EXPECT_EQ(Composed<VantrelModules::AccountModule::IAccount>(*boot)->IsUserLoggedIn(), signedIn) << c.what;

        // Handed over at registration.
        auto glue = ManagerRepository::TryGet<Fablewick::IAccount>();
        ASSERT_NE(glue, nullptr) << c.what;
        const auto glueUser = glue->GetCloudUser();
        EXPECT_EQ(glueUser ? glueUser->CloudId : std::nullopt, c.cloudId) << c.what;
        ASSERT_NE(menus::MenuServices::Current().account, nullptr) << c.what;
        EXPECT_EQ(menus::MenuServices::Current().account->IsUserLoggedIn(), signedIn) << c.what;
        ASSERT_NE(leveldialogs::EndLevelServices::Current().account, nullptr) << c.what;
        EXPECT_EQ(leveldialogs::EndLevelServices::Current().account->HasValidCloudUser(), signedIn) << c.what;
        ASSERT_NE(VantrelModules::PuzzleGame::MapStreaming::MapDotServices::Current().account, nullptr) << c.what;
        EXPECT_FALSE(VantrelModules::PuzzleGame::MapStreaming::MapDotServices::Current().account->IsLoggedIn("apple")) << c.what;
    }
}

// The stored cloud user is the named player with the secret of this run: a service that issued a
// new secret is answered with it, and the registration is not sent again.
TEST_F(AccountBootTest, ANamedPlayerIsStoredWithTheSecretOfTheRun) {
    for (const char* secret : {"first-secret", "second-secret"}) {
        GameRun run(prefs.path);
        platform::SignIn::Configure({"player-7", secret});
        Fablewick::Boot* boot = run.Open();
        run.Frames(3);
        ASSERT_EQ(run.FirstException(), "") << secret;
        const auto user = Composed<Fablewick::Accounts::AccountPorts>(*boot)->account->GetFullCloudUser();
        ASSERT_NE(user, nullptr) << secret;
        EXPECT_EQ(user->CloudId, "player-7") << secret;
        EXPECT_EQ(user->AuthSecret, secret);
        run.engine.prefs().Save();
    }
}

// A logout through the settings synchronisation's port ends the sign-in for every port and reaches
// the boot's account notifier.
TEST_F(AccountBootTest, ALogoutThroughOnePortReachesTheNotifierAndEveryOtherPort) {
    GameRun run(prefs.path);
    platform::SignIn::Configure({"player-7", "secret-7"});
    Fablewick::Boot* boot = run.Open();
    run.Frames(3);
    ASSERT_EQ(run.FirstException(), "");
    auto notifier = ManagerRepository::TryGet<Fablewick::AccountNotifier>();
    ASSERT_NE(notifier, nullptr);
    int loggedOut = 0;
    engine::Subscription counting = notifier->LoggedOut().Subscribe([&loggedOut] { ++loggedOut; });

    Fibers::EnumeratorResult<bool> result(false);
    Fibers::FiberCtrl::Pool().Run(Composed<VantrelModules::UserSettings::IAccount>(*boot)->DoLogout(result, {}), false);
    // The logout's request ends on the web worker's thread, in real time: frames go on until the
    // logout is told (within a bound), however loaded the machine is.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (loggedOut == 0 && std::chrono::steady_clock::now() < giveUp) {
        run.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    run.Frames(10);
    EXPECT_EQ(run.FirstException(), "");
    EXPECT_TRUE(result.value());
    EXPECT_EQ(loggedOut, 1);
    EXPECT_FALSE(menus::MenuServices::Current().account->IsUserLoggedIn());
    EXPECT_FALSE(ManagerRepository::TryGet<Fablewick::IAccount>()->GetCloudUser());
}

// The account screens as the game composes them: the settings' "My account" reaches the popup, the
// three notices are listed at the session start, and a notice left by the account's monitors
// is told by the composed runnable with the shipped view.
TEST_F(AccountBootTest, TheAccountPopupAndTheNoticesAreComposedAndALeftNoticeIsShown) {
    GameRun run(prefs.path);
    platform::SignIn::Configure({"player-7", "secret-7"});
    Fablewick::Boot* boot = run.Open();
    run.Frames(3);
    ASSERT_EQ(run.FirstException(), "");
    EXPECT_NE(ManagerRepository::TryGet<Fablewick::PlatformAuthenticationViews::AccountViewControllerFactory>(), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Fablewick::PlatformAuthenticationViews::AccountViewControllerFactory>(menus::MenuServices::Current().accountViews),
              nullptr);

    auto runnables = Composed<placements::IPlacementRunnableRegistry>(*boot);
    ASSERT_NE(runnables, nullptr);
    std::vector<std::string> listed;
    std::shared_ptr<placements::IPlacementRunnableNoBreak> logoutNotice;
    for (const auto& runnable : runnables->GetRunnables(placements::PlacementIdentifier::SessionStart, placements::PlacementBehavior::Unskippable)) {
        listed.push_back(runnable->ID());
        if (runnable->ID() == "LogoutNatively") logoutNotice = std::dynamic_pointer_cast<placements::IPlacementRunnableNoBreak>(runnable);
    }
    for (const char* id : {"UnsupportedAccountLogout", "LogoutNatively", "FacebookExpiringWarning"})
        EXPECT_NE(std::find(listed.begin(), listed.end(), id), listed.end()) << id;
    ASSERT_NE(logoutNotice, nullptr);

    auto pending = Composed<Code::Account::ILogoutNotificationPendingState>(*boot);
    ASSERT_NE(pending, nullptr);
    pending->SetLogoutNotificationDTO(std::make_shared<Code::Account::LogoutNotificationDTO>(Code::Account::LogoutNotificationDTO::LogoutType::FromQrv, "google"));
    Fibers::FiberCtrl::Pool().Run(logoutNotice->Run(nullptr), false);
    run.Frames(3);
    EXPECT_EQ(pending->GetLogoutNotificationDTO(), nullptr);
    auto* shown = dynamic_cast<Fablewick::PlatformAuthenticationViews::LogoutFromQRVNotificationView*>(OmbrelUI::UIViewManager::Instance()->GetTopLayerView());
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->description);
    EXPECT_NE(shown->description->Text().find("signed out from Google."), std::string::npos) << shown->description->Text();
    EXPECT_EQ(run.FirstException(), "");
}

// The game web service refuses the signed-in player's signature: the account's monitors sign the
// player out and leave a notice, which the next session-start placement tells with the shipped
// view, clearing it before the view opens.
TEST_F(AccountBootTest, ARefusedSignatureLeavesANoticeThatTheNextSessionStartTells) {
    GameRun run(prefs.path);
    peers::GameWebServicePeer service(Constants::SHARED_GAME_SECRET);
    service.ServeUsersAndFriends();
    service.ServeUserSettings();
    service.IssueAuthSecret("player-7", "secret-7");
    peers::PeerScript refused;
    refused.forcedReturnCode = -10;
    for (const char* path : {peers::GameWebServicePeer::kUserSettingsGetPath, peers::GameWebServicePeer::kUserSettingsCreatePath,
                             peers::GameWebServicePeer::kUserSettingsPatchPath, peers::GameWebServicePeer::kFriendsDataPath})
        service.Script(path, refused);
    ASSERT_GT(service.Start(0), 0);

    // The composition reads the service's address from the build constants.
    struct KeptUrl {
        std::string url = Constants::CLOUD_URL;
        ~KeptUrl() { Constants::CLOUD_URL = url; }
    } kept;
    Constants::CLOUD_URL = service.BaseUrl() + "/";
    platform::SignIn::Configure({"player-7", "secret-7"});
    Fablewick::Boot* boot = run.Open();
    run.Frames(3);
    ASSERT_EQ(run.FirstException(), "");
    auto pending = Composed<Code::Account::ILogoutNotificationPendingState>(*boot);
    ASSERT_NE(pending, nullptr);

    // The refusal comes back on the web worker's thread, in real time.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!pending->GetLogoutNotificationDTO() && std::chrono::steady_clock::now() < giveUp) {
        run.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    run.Frames(3);
    const auto notice = pending->GetLogoutNotificationDTO();
    ASSERT_NE(notice, nullptr) << "a refused signature leaves a notice";
    EXPECT_EQ(notice->logoutType, Code::Account::LogoutNotificationDTO::LogoutType::FromQrv);
    EXPECT_EQ(notice->accountType, std::optional<std::string>(Fablewick::Accounts::StandInExternalAccount::kAccountType));
    EXPECT_FALSE(menus::MenuServices::Current().account->IsUserLoggedIn()) << "and signs the player out";

    auto runner = Composed<placements::IPlacementRunner>(*boot);
    ASSERT_NE(runner, nullptr);
    Fibers::EnumeratorResult<bool> broken(false);
    Fibers::FiberCtrl::Pool().Run(runner->Run(placements::PlacementIdentifier::SessionStart, broken), false);
    Fablewick::PlatformAuthenticationViews::LogoutFromQRVNotificationView* shown = nullptr;
    for (int frame = 0; frame < 30 && !shown; ++frame) {
        run.Frames(1);
        shown = dynamic_cast<Fablewick::PlatformAuthenticationViews::LogoutFromQRVNotificationView*>(OmbrelUI::UIViewManager::Instance()->GetTopLayerView());
        if (shown) {
            EXPECT_EQ(pending->GetLogoutNotificationDTO(), nullptr) << "the notice is cleared before its view opens";
        }
    }
    ASSERT_NE(shown, nullptr) << "the session-start placement tells the notice";
    EXPECT_FALSE(broken.value());
    EXPECT_EQ(run.FirstException(), "");
}

}  // namespace
}  // namespace boot_account_test
