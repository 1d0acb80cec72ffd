// The account facade composed as start-up composes it, over the user synchronisation, the device
// registration and the loopback game web service of UserOverPeerTest; a test chooses the external
// accounts before the users are composed.
#pragma once

#include "services/accounts/AccountSystem.h"
#include "services/accounts/profile/ProfileSynchronization.h"
#include "services/sync/cloud/friends/FriendsSynchronization.h"
#include "tests/services/accounts/AccountFacadeFakes.h"
#include "tests/services/accounts/user/UserOverPeer.h"

namespace facade_over_peer_test {

using namespace user_over_peer_test;
namespace AM = VantrelModules::AccountModule;
namespace PS = VantrelModules::ProfileSynchronization;
namespace FS = VantrelModules::FriendsSynchronization;

// SetUp runs the steps in dependency order: reflection types and the "google" entry, then the
// friends and profile systems over the shared cloud synchroniser, and last the account system,
// which takes parts of all of them together with the fakes below. A test then drives the facade
// through account and reads what happened from journal and raised.
class FacadeOverPeerTest : public UserOverPeerTest {
protected:
    void SetUp() override {
        // The base set-up goes first, because the lines after it use registry, cloud, users and
        // device, none of which this class declares.
        UserOverPeerTest::SetUp();
        PS::RegisterAccountsProfileTypes(registry.Get());
        AM::RegisterAccountsTypes(registry.Get());
        accountTypes->Enable("google");
        // Both fakes get the same vector, so their entries land in one list in the order they
        // happen and a test can compare the order across the two.
        spinner->journal = sessionHandler->journal = journal;
        peer.ServeProfiles();
        // The friends and profile systems have to exist before the account builder runs, which
        // dereferences both to take their parts.
        friends = FS::FriendsSynchronizationSystemBuilder(factory, cloud->cloudSynchronizer).BuildSystem();
        profiles = PS::ProfileSynchronizationSystemBuilder(cloud->cloudSynchronizer, factory, analytics).BuildSystem();
        system = AM::AccountSystemBuilder(repository, spinner, users->userRegistrator, users->userState, users->userCache, users->userEvents,
                                          device->deviceCache, device->deviceState, device->deviceRegistrator, friends->friendsCache,
                                          friends->friendsEvents, friends->friendsDataDownloader, profiles->ProfileAccess,
                                          users->UserDeletion, analytics, notice, interceptor, lifeCycle, cloud->cloudSynchronizer,
                                          sessionHandler)
                     .BuildSystem();
        // The tests call members of the concrete AM::Account, hence the cast. It gives null for
        // any other type, and the subscriptions on the next lines dereference the result.
        account = std::dynamic_pointer_cast<AM::Account>(system->account);
        watch += account->LoggedIn().Subscribe([this] { raised.push_back("LoggedIn"); });
        watch += account->LoggedOut().Subscribe([this] { raised.push_back("LoggedOut"); });
    }

    // A repository of its own, whose sign-ins report to analytics these tests do not watch.
    void NewRepository() {
        // SetUp passes repository to the account builder, so a replacement has to be in place
        // before that step to reach the facade. It reads the same accountTypes, so the "google"
        // entry enabled in SetUp counts for it too.
        repository = std::make_shared<EAS::ExternalAccountRepository>(std::make_shared<EAS::AccountState>(accountTypes),
                                                                      std::make_shared<facade_test::QuietExternalAnalytics>());
    }

    bool Login() {
        // Starts as false, so a sign-in that ends without setting a result reads as failed.
        Fibers::EnumeratorResult<bool> result(false);
        Run(account->DoLogin("google", result));
        return result.value();
    }

    std::shared_ptr<std::vector<std::string>> journal = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<facade_test::FakeSpinner> spinner = std::make_shared<facade_test::FakeSpinner>();
    std::shared_ptr<facade_test::FakeRest> sessionHandler = std::make_shared<facade_test::FakeRest>();
    std::shared_ptr<facade_test::RecordingNotice> notice = std::make_shared<facade_test::RecordingNotice>();
    std::shared_ptr<facade_test::FakeLifeCycle> lifeCycle = std::make_shared<facade_test::FakeLifeCycle>();
    std::shared_ptr<FS::FriendsSynchronizationSystem> friends;
    std::shared_ptr<PS::ProfileSynchronizationSystem> profiles;
    std::shared_ptr<AM::AccountSystem> system;
    std::shared_ptr<AM::Account> account;
    engine::Subscriptions watch;
    // Names of the facade's events in the order they were raised; a repeated event appears twice.
    std::vector<std::string> raised;
};

}  // namespace facade_over_peer_test
