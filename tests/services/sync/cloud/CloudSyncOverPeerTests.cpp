// The three modules together on a fresh install against the loopback service: registered
// synchronizables run in order of authentication mode and priority, and their results are applied
// at once or held back until the next delivery.
#include <gtest/gtest.h>

#include "tests/services/sync/cloud/CloudOverPeer.h"

using namespace synccloud_test;

namespace {

// A Device entry that notes, when it runs, how many requests the service has seen.
template <int N>
class CountingDeviceEntry : public Entry<N> {
public:
    CountingDeviceEntry(std::shared_ptr<Journal> journal, std::string tag, const peers::GameWebServicePeer& peer)
        : Entry<N>(AuthenticationMode::Device, SynchronizationFrequency::NewSession, journal, tag), journal(journal),
          tag(std::move(tag)), peer(peer) {}
    using Entry<N>::Synchronize;
    Fibers::Coroutine Synchronize(Fibers::EnumeratorResult<std::shared_ptr<std::string>> result) override {
        journal->lines.push_back(tag + " sees " + std::to_string(peer.Requests().size()) + " requests");
        co_yield Entry<N>::Synchronize(result);
    }

private:
    std::shared_ptr<Journal> journal;
    std::string tag;
    const peers::GameWebServicePeer& peer;
};

}  // namespace

TEST_F(CloudOverPeerTest, AFreshInstallsNewSessionRunRegistersFirstThenRunsInOrderAndHoldsResultsBack) {
    auto journal = std::make_shared<Journal>();
    auto low = std::make_shared<CountingDeviceEntry<20>>(journal, "low", peer);
    auto high = std::make_shared<CountingDeviceEntry<21>>(journal, "high", peer);
    cloud->cloudSynchronizer->RegisterCloudSynchronizable(low, 0);
    cloud->cloudSynchronizer->RegisterCloudSynchronizable(high, 10);
    SignIn();
    peer.SetFriendsAnswer(JSON::ArrayList::Make({JSON::Hashtable::Make({{"_id", "f1"}, {"externalId", "ext-1"}})}), nullptr);

    // The pool has not run composition's registration yet, so the run's own registration sends it.
    ASSERT_TRUE(Synchronize(true));
    EXPECT_EQ(Paths(), (std::vector<std::string>{peers::GameWebServicePeer::kDeviceRegistrationPath,
                                                 peers::GameWebServicePeer::kFriendsDataPath}));
    EXPECT_EQ(journal->Take(), (std::vector<std::string>{"high sees 1 requests", "sync high", "low sees 1 requests", "sync low"}));
    EXPECT_TRUE(device->deviceCache->HasValidDevice());       // applied during the run
    EXPECT_TRUE(friends->friendsCache->GetFriendsCloudUser()->empty());  // held back

    // Composition's registration now finds nothing to do.
    ASSERT_NO_FATAL_FAILURE(PumpPool());
    EXPECT_EQ(CountOf(peers::GameWebServicePeer::kDeviceRegistrationPath), 1);

    cloud->cloudSynchronizableDataDistributor->Deliver();
    EXPECT_EQ(journal->Take(), (std::vector<std::string>{"apply high#1", "apply low#1"}));
    ASSERT_EQ(friends->friendsCache->GetFriendsCloudUser()->size(), 1u);
    EXPECT_EQ(friends->friendsCache->GetFriendsCloudUser()->front().ExternalId, "ext-1");
}

TEST_F(CloudOverPeerTest, TheServiceIssuesOneUserPerExternalIdWithTheSameSecretOnEveryCall) {
    ASSERT_NO_FATAL_FAILURE(PumpPool());
    auto signIn = [this](const std::string& externalId) {
        auto parameters = std::make_shared<Api::CreateOrUpdateUserParameters>();
        parameters->User = std::make_shared<Api::UserInformationDTO>();
        parameters->User->ExternalId = externalId;
        auto request = factory->CreateCreateOrUpdateUserRequest(parameters, RM::RequestPriority::Default);
        Run(request->Execute());
        auto response = request->GetResponse();
        EXPECT_TRUE(response && response->WasSuccessful());
        return response && response->GetResult() && *response->GetResult() ? (*response->GetResult())->User : nullptr;
    };
    auto first = signIn("ext-1");
    auto again = signIn("ext-1");
    auto other = signIn("ext-2");
    ASSERT_TRUE(first && again && other);
    EXPECT_EQ(first->Id, again->Id);
    EXPECT_EQ(first->AuthSecret, again->AuthSecret);
    EXPECT_NE(first->Id, other->Id);
    EXPECT_NE(first->AuthSecret, other->AuthSecret);

    // The issued secret signs that user's requests.
    user->userId = *first->Id;
    user->authSecret = *first->AuthSecret;
    peer.SetFriendsAnswer(JSON::ArrayList::Make({JSON::Hashtable::Make({{"_id", "f1"}, {"externalId", "ext-9"}})}), nullptr);
    Run(friends->friendsDataDownloader->UpdateFriendDataNow());
    EXPECT_EQ(friends->friendsCache->GetFriendsCloudUser()->size(), 1u);
}
