// The cloud user's registration over the loopback service: what each answer does, the mended
// answer without an id, the migration origin, when a synchronisation sends, and signing.
#include "tests/services/accounts/user/UserOverPeer.h"

namespace user_registration_test {

using namespace user_over_peer_test;

// Checks what a registration leaves behind in the stored user, in the raised events and in the
// requests the peer saw. Tests that call Register get the outcome stored at once, while those that
// call Synchronize have to call Deliver before a user appears. The peer answers by itself unless a
// test scripts a return code or replaces the handler. MigrationTest adds a user stored before
// composition, and the last test follows the stored user into the authentication of later
// requests.
class UserRegistrationTest : public UserOverPeerTest {
protected:
    void SetUp() override {
        UserOverPeerTest::SetUp();
        google->SignIn("g-1", "t1", "Ann Lee");
    }
    US::CloudUserPtr Stored() { return users->userCache->GetUser(); }
};

TEST_F(UserRegistrationTest, EachAnswerDecidesWhatIsStoredAndRaised) {
    struct Case {
        const char* what;
        std::optional<peers::PeerScript> script;  // none: the service answers
        UR::ResultState state;
        bool stored;
        std::vector<std::string> events;
    };
    peers::PeerScript http500;
    http500.httpStatus = 500;
    // The state alone does not tell an expiry from other failures: -9 and -13 both give Failed,
    // but only -13 also raises an event. It reads "expired none" because each row starts without a
    // user.
    const Case cases[] = {
        {"accepted", std::nullopt, UR::ResultState::Success, true, {"changed user-1"}},
        {"already up to date", ReturnCode(1), UR::ResultState::AlreadyUpToDate, false, {}},
        {"migration blocked", ReturnCode(-21), UR::ResultState::MigrationBlocked, false, {}},
        {"validation error", ReturnCode(-9), UR::ResultState::Failed, false, {}},
        {"token refused", ReturnCode(-13), UR::ResultState::Failed, false, {"expired none"}},
        {"service down", http500, UR::ResultState::Failed, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clear goes first, so whatever it raises or logs is thrown away by the two lines below
        // and does not count towards the row.
        Clear();
        events.clear();
        log->lines.clear();
        // A row either sets its own script or clears the path's, so its answer does not depend on
        // what the row before left on the peer.
        if (c.script) peer.Script(GameWebServicePeer::kUserCreateOrUpdatePath, *c.script);
        else peer.ClearScript(GameWebServicePeer::kUserCreateOrUpdatePath);
        EXPECT_EQ(Register(), c.state);
        EXPECT_EQ(Stored() != nullptr, c.stored);
        EXPECT_EQ(events, c.events);
        // AlreadyUpToDate stores nothing but is no failure, so it is exempt along with Success.
        // The other states must leave a message under "UserSynchronization".
        if (c.state != UR::ResultState::Success && c.state != UR::ResultState::AlreadyUpToDate) {
            EXPECT_FALSE(log->Messages("UserSynchronization").empty()) << "the error text is logged";
        }
    }
}

TEST_F(UserRegistrationTest, ASecondRegistrationOfTheSameUserIsAnUpdateAndAnExpiryNamesIt) {
    ASSERT_EQ(Register(), UR::ResultState::Success);
    ASSERT_EQ(Register(), UR::ResultState::Success);
    // The first registration finds nobody stored and raises "changed"; the second gets the same
    // cloud id back and raises "updated".
    EXPECT_EQ(events, (std::vector<std::string>{"changed user-1", "updated user-1"}));
    const US::CloudUserPtr user = Stored();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->ExternalId, "g-1");
    EXPECT_EQ(user->DisplayName, "Ann Lee");
    // The secret's value is left open and only its presence is required; value_or makes a missing
    // secret fail in the same way as an empty one.
    EXPECT_FALSE(user->AuthSecret.value_or("").empty());

    peer.Script(GameWebServicePeer::kUserCreateOrUpdatePath, ReturnCode(-13));
    EXPECT_EQ(Register(), UR::ResultState::Failed);
    EXPECT_EQ(events.back(), "expired user-1");
    EXPECT_EQ(Stored()->CloudId, "user-1") << "an expiry changes nothing stored";
}

// Mended: a success naming no user id used to be stored as a signed-in user the service could
// never accept.
TEST_F(UserRegistrationTest, ASuccessWithoutAUserIdIsAFailureAndStoresNothing) {
    // The empty string makes the handler send an empty _id. The other text is only a marker, for
    // which the handler leaves the _id key out altogether.
    for (const char* id : {"", "(left out)"}) {
        SCOPED_TRACE(id);
        const std::string given = id;
        // The text is captured by copy because the handler stays with the peer after this pass of
        // the loop has ended, when a reference would dangle.
        peer.SetHandler(GameWebServicePeer::kUserCreateOrUpdatePath, [given](const JSON::Hashtable&, JSON::Hashtable& answer) {
            auto user = JSON::Hashtable::Make({{"externalId", "g-1"}, {"authSecret", "s"}, {"pushEnabled", false}});
            if (given.empty()) user->set("_id", "");
            answer.set("user", user);
        });
        EXPECT_EQ(Register(), UR::ResultState::Failed);
        EXPECT_EQ(Stored(), nullptr);
        EXPECT_TRUE(events.empty());

        // The run itself still succeeds with such an answer, so its result proves nothing about
        // the user. Only after Deliver does an empty store show that no user had been held back.
        ASSERT_TRUE(Synchronize());
        cloud->cloudSynchronizableDataDistributor->Deliver();
        EXPECT_EQ(Stored(), nullptr) << "nor through a synchronisation";
    }
}

// A user stored by a build that kept no migration origin.
class MigrationTest : public UserRegistrationTest {
protected:
    void BeforeComposingUsers() override {
        US::Persistance::PersistedState old;
        // Only CloudUser is filled in and the rest of the state keeps its defaults, so the origin
        // a migration later sends has to come from the stored ExternalId, g-1.
        old.CloudUser = US::CloudUser{};
        old.CloudUser->CloudId = "user-0";
        old.CloudUser->ExternalId = "g-1";
        old.CloudUser->AccountType = "google";
        VantrelModules::VantrelPrefs::LocalStorageJSONObject<US::Persistance::PersistedState>(
            std::make_shared<VantrelModules::VantrelPrefs::SignedPrefString>("UserAccounts", "GeneralPersistedState"))
            .Save(old);
        // The secret is kept apart from the JSON state, in the same protected storage object that
        // ComposeUsers hands to the builder.
        protectedStorage->Set(US::PersistedStateHandler::kAuthSecretKey, "old-secret");
    }
    // Returns "(none)" when the key is absent, which keeps that case apart from an origin sent as
    // an empty string. Use it only after a registration has reached the peer, since LastBody gives
    // null before that.
    std::string SentOrigin() const {
        const JSON::HashtablePtr user = LastBody(GameWebServicePeer::kUserCreateOrUpdatePath)->getHashtable("user");
        return user->ContainsKey("migrateFromExternalId") ? user->getString("migrateFromExternalId") : "(none)";
    }
};

// The account moves from g-1 to g-2 with a migration, then to g-3 without one, which makes a
// second user. Going back to g-2 with a migration sends origin g-3 but is blocked, since g-2
// already belongs to the first user. The unknown g-4 is accepted and joins the second user.
TEST_F(MigrationTest, AMigrationStartsFromTheStoredUserAndTheServiceMovesIt) {
    google->SignIn("g-2", "t2", "Ann Lee");
    ASSERT_EQ(Register(true), UR::ResultState::Success);
    EXPECT_EQ(SentOrigin(), "g-1") << "the stored user's external id";
    EXPECT_EQ(Stored()->ExternalId, "g-2");

    // A plain registration names no origin.
    google->SignIn("g-3", "t3", "Bo");
    ASSERT_EQ(Register(), UR::ResultState::Success);
    EXPECT_EQ(SentOrigin(), "(none)");
    // The service hands out this id, so it is read back and not written as a literal. It must
    // differ from the id behind g-2, which shows that a plain registration did not reuse the
    // earlier user.
    const std::string bo = Stored()->CloudId.value_or("");
    EXPECT_NE(bo, peer.UserIdOf("g-2").value_or(""));

    // The service refuses to hand another user's identity over, and moves a new one.
    google->SignIn("g-2", "t2", "Ann Lee");
    // Cleared before the blocked attempt, so the single "updated" expected at the end also proves
    // that the refusal raised nothing.
    events.clear();
    EXPECT_EQ(Register(true), UR::ResultState::MigrationBlocked);
    EXPECT_EQ(SentOrigin(), "g-3");
    EXPECT_EQ(Stored()->CloudId, bo);
    google->SignIn("g-4", "t4", "Bo");
    ASSERT_EQ(Register(true), UR::ResultState::Success);
    EXPECT_EQ(peer.UserIdOf("g-4"), bo) << "the new identity joined the same user";
    EXPECT_EQ(events, std::vector<std::string>{"updated " + bo});
}

TEST_F(UserRegistrationTest, ASynchronisationSendsOnlyWhatChangedAndNothingWhenDetached) {
    google->friends = {EAS::ExternalUser{{}, {}, {}, std::string("f1"), {}, {}, {}}, EAS::ExternalUser{{}, {}, {}, std::string("f2"), {}, {}, {}}};
    cloud->cloudSynchronizer->ToggleSynchronizationForUserAuthenticatedSynchronisers(false);
    ASSERT_TRUE(Synchronize());
    EXPECT_EQ(CountOf(GameWebServicePeer::kUserCreateOrUpdatePath), 0) << "detached, with nothing stored";
    cloud->cloudSynchronizer->ToggleSynchronizationForUserAuthenticatedSynchronisers(true);

    ASSERT_TRUE(Synchronize());
    EXPECT_EQ(CountOf(GameWebServicePeer::kUserCreateOrUpdatePath), 1);
    EXPECT_EQ(Stored(), nullptr) << "held back until the delivery point";
    cloud->cloudSynchronizableDataDistributor->Deliver();
    ASSERT_NE(Stored(), nullptr);
    EXPECT_EQ(events, std::vector<std::string>{"changed user-1"});

    // Account, token and friends are as they were at the last send, so the run succeeds without a
    // request and the count stays at 1.
    ASSERT_TRUE(Synchronize());
    EXPECT_EQ(CountOf(GameWebServicePeer::kUserCreateOrUpdatePath), 1) << "nothing changed";

    // The list goes from f1, f2 to f2, f1 with the same members, and that alone causes the second
    // request.
    std::swap(google->friends[0], google->friends[1]);
    ASSERT_TRUE(Synchronize());
    EXPECT_EQ(CountOf(GameWebServicePeer::kUserCreateOrUpdatePath), 2) << "the friends' order is part of what is sent";
    const JSON::ArrayListPtr friendIds = LastBody(GameWebServicePeer::kUserCreateOrUpdatePath)->getHashtable("user")->getArrayList("friendIds");
    ASSERT_TRUE(friendIds && friendIds->size() == 2);
    EXPECT_EQ((*friendIds)[0].asString(), "f2");
    // Delivers the second answer now, so that nothing is left pending which could raise an event
    // at the final Deliver, where none is expected.
    cloud->cloudSynchronizableDataDistributor->Deliver();

    cloud->cloudSynchronizer->ToggleSynchronizationForUserAuthenticatedSynchronisers(false);
    // The token is the only thing that differs from the last send. While detached the run still
    // succeeds and the count stays at 2; the same change goes out as request 3 once the
    // synchronisers are attached again.
    google->SignIn("g-1", "new token", "Ann Lee");
    ASSERT_TRUE(Synchronize());
    EXPECT_EQ(CountOf(GameWebServicePeer::kUserCreateOrUpdatePath), 2) << "detached";

    peer.Script(GameWebServicePeer::kUserCreateOrUpdatePath, ReturnCode(1));
    cloud->cloudSynchronizer->ToggleSynchronizationForUserAuthenticatedSynchronisers(true);
    events.clear();
    ASSERT_TRUE(Synchronize());
    cloud->cloudSynchronizableDataDistributor->Deliver();
    EXPECT_EQ(CountOf(GameWebServicePeer::kUserCreateOrUpdatePath), 3);
    EXPECT_TRUE(events.empty()) << "already up to date: no result for the run";
}

TEST_F(UserRegistrationTest, AFreshDevicesFirstRegistrationSignsUserRequestsUntilItIsCleared) {
    // The provider is fetched once, before anyone is registered, and the same object is asked
    // throughout. Its availability therefore has to follow the stored user and cannot be fixed
    // when it is handed out.
    const auto provider = fakes.repository->GetAuthenticationProvider(RM::AuthenticationMode::User);
    ASSERT_NE(provider, nullptr);
    EXPECT_FALSE(provider->IsAvailable());
    EXPECT_FALSE(fakes.contextDecorator->GetContextDecorationData()->ContainsKey("userId"));

    ASSERT_TRUE(Synchronize());
    cloud->cloudSynchronizableDataDistributor->Deliver();
    ASSERT_TRUE(provider->IsAvailable());
    EXPECT_EQ(fakes.contextDecorator->GetContextDecorationData()->getString("userId"), "user-1");

    // A friends request goes through the whole core to show that the service accepts requests made
    // for the new user, and that the userId from the context decorator really reaches the body.
    auto request = factory->CreateGetFriendsDataRequest(std::make_shared<Api::NullParameters>(), RM::RequestPriority::Default);
    Run(request->Execute());
    ASSERT_NE(request->GetResponse(), nullptr);
    EXPECT_TRUE(request->GetResponse()->WasSuccessful()) << request->GetResponse()->GetErrorInfo();
    EXPECT_EQ(LastBody(GameWebServicePeer::kFriendsDataPath)->getHashtable("context")->getString("userId"), "user-1");

    // Clearing has to undo all three effects: the provider is no longer available, its secret part
    // reads as an empty string, and userId is gone from the context.
    Clear();
    EXPECT_FALSE(provider->IsAvailable());
    EXPECT_EQ(provider->GetSecretPart(), "");
    EXPECT_FALSE(fakes.contextDecorator->GetContextDecorationData()->ContainsKey("userId"));
}

}  // namespace user_registration_test
