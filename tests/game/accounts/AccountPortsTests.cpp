// The game's account ports over the real account facade and its scripted collaborators: every
// port sees the same login and logout, and none hands out the user's secret.
#include "game/accounts/AccountPorts.h"
#include "game/boot/glue/ModuleProviders.h"

#include "tests/services/accounts/AccountFacadeFakes.h"

namespace account_ports_test {

using namespace facade_test;
namespace Ports = Fablewick::Accounts;

// Builds the account ports over one facade and collects in `seen`, in order of arrival, what the
// ports, the notifier and the map events announce. SetUp composes the facade before the ports are
// made from `account`, and subscribes before a test acts. Tests change the fakes inherited from
// FacadeTest, act through one port, and then read the others. Comparing the whole of `seen` also
// proves that no other watched event came. The menus are watched for logins only and the map
// events for logouts only, so their other halves never appear in the lists.
class AccountPortsTest : public FacadeTest {
protected:
    void SetUp() override {
        FacadeTest::SetUp();
        Compose();
        ports = std::make_unique<Ports::AccountPorts>(account);
        watch += ports->userSettings->LoggedIn().Subscribe([this] { seen.push_back("settings: logged in"); });
        watch += ports->userSettings->LoggedOut().Subscribe([this] { seen.push_back("settings: logged out"); });
        watch += ports->userSettings->UserChanged().Subscribe([this](const Ports::CloudUser& user) {
            // A missing id shows as "?" and a secret adds a suffix, so a secret that slipped
            // through would break the comparison of the lists.
            seen.push_back("settings: user " + user.CloudId.value_or("?") + (user.AuthSecret ? " with secret" : ""));
        });
        watch += ports->screens->LoggedIn().Subscribe([this] { seen.push_back("menus: logged in"); });
        ports->Notify(notifier);
        watch += notifier->LoggedIn().Subscribe([this] { seen.push_back("notifier: logged in"); });
        watch += notifier->LoggedOut().Subscribe([this] { seen.push_back("notifier: logged out"); });
        ports->FollowLogins(mapEvents);
        watch += mapEvents.loggedOut->Subscribe([this] { seen.push_back("map: logged out"); });
    }
    std::shared_ptr<Fablewick::AccountNotifier> notifier = std::make_shared<Fablewick::AccountNotifier>();
    VantrelModules::SagaCore::MainMapEvents mapEvents;
    std::unique_ptr<Ports::AccountPorts> ports;
    // Declared after the notifier and the ports, so the subscriptions are destroyed before the
    // objects they were made on.
    engine::Subscriptions watch;
    std::vector<std::string> seen;
};

TEST_F(AccountPortsTest, EveryPortFollowsALoginAndALogout) {
    // The device is set before anybody logs in, which shows that the ports give a device id even
    // while there is no cloud user.
    rest->device = DS::CloudDevice{};
    rest->device->CloudId = "device-1";
    const leveldialogs::IAccount& endLevel = *ports->screens;
    EXPECT_FALSE(ports->map->IsLoggedIn());
    EXPECT_FALSE(endLevel.HasValidCloudUser());
    EXPECT_EQ(ports->glue->GetCloudUser(), std::nullopt);
    EXPECT_EQ(ports->glue->GetCloudDeviceId(), "device-1");
    EXPECT_EQ(ports->map->GetCloudDeviceId(), "device-1");

    ASSERT_TRUE(Login("google"));
    // The login brings no "settings: user" line, so the settings hear of it through LoggedIn
    // alone.
    EXPECT_EQ(seen, (std::vector<std::string>{"settings: logged in", "menus: logged in", "notifier: logged in"}));
    EXPECT_TRUE(ports->map->IsLoggedIn());
    EXPECT_TRUE(ports->screens->IsUserLoggedIn());
    EXPECT_TRUE(ports->platforms->IsLoggedInToPlatform("google"));
    EXPECT_TRUE(ports->platforms->IsLoggedIn("google"));
    EXPECT_FALSE(ports->platforms->IsLoggedIn("apple"));
    EXPECT_EQ(ports->map->GetCloudUser()->DisplayName, "Anna Maria Lopez");

    // Emptied so that the next comparison covers the logout alone.
    seen.clear();
    // Starts as false, so a true afterwards can only have been set by the logout.
    Fibers::EnumeratorResult<bool> result(false);
    VantrelModules::UserSettings::LogoutOptions thisDevice;
    thisDevice.LogoutEverywhere = false;
    RunToEnd(ports->userSettings->DoLogout(result, thisDevice));
    EXPECT_TRUE(result.value());
    EXPECT_EQ(google->logouts, std::vector<std::string>{"logout everywhere=false"}) << "the settings' options reach the facade";
    EXPECT_EQ(seen, (std::vector<std::string>{"settings: logged out", "notifier: logged out", "map: logged out"}))
        << "a cleared user is no changed user";
    EXPECT_EQ(ports->userSettings->GetCloudUser(), std::nullopt);
    EXPECT_FALSE(ports->map->IsLoggedIn());
}

TEST_F(AccountPortsTest, TheUserIsHandedOnWithoutItsSecret) {
    auto stored = std::make_shared<US::CloudUser>();
    stored->CloudId = "user-2";
    stored->AuthSecret = "secret";
    users->user = stored;
    // Raised after the user is in place, so a port that reads the user while handling the change
    // finds the new one.
    users->changed(stored);
    EXPECT_EQ(seen, std::vector<std::string>{"settings: user user-2"});
    for (const std::optional<Ports::CloudUser>& read :
         {ports->userSettings->GetCloudUser(), ports->glue->GetCloudUser(), ports->map->GetCloudUser()}) {
        ASSERT_TRUE(read);
        EXPECT_EQ(read->CloudId, "user-2");
        EXPECT_EQ(read->AuthSecret, std::nullopt);
    }
    // The fake holds this same object through the shared pointer, so a port that blanked the
    // secret in place, and not in its own copy, would be caught here.
    EXPECT_EQ(stored->AuthSecret, "secret") << "the stored user keeps it";
}

TEST_F(AccountPortsTest, GatesAskWhetherAPlatformIsOffered) {
    // Two ways to a refusal are covered: apple is registered but unsupported, while facebook has
    // no account at all.
    apple->supported = false;
    EXPECT_TRUE(ports->platforms->SupportsPlatform("google"));
    EXPECT_FALSE(ports->platforms->SupportsPlatform("apple"));
    EXPECT_FALSE(ports->platforms->SupportsPlatform("facebook")) << "no such account registered";
}

}  // namespace account_ports_test
