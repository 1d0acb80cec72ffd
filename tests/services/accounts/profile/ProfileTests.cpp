// The player's profile: its records and their wire and stored forms, the two copies, the commands,
// and the synchronisation that keeps the device in step with a scripted service.
#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "core/fibers/Fiber.h"
#include "engine/scene/Engine.h"
#include "core/reflection/Registry.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/json/MiniJSON.h"
#include "services/accounts/profile/ProfileSynchronization.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/web/records/RegisterWebRecordsTypes.h"

namespace profile_test {

namespace PS = VantrelModules::ProfileSynchronization;
namespace Api = VantrelModules::VantrelCloud::Api;
namespace JSON = VantrelModules::JSON;

// The fiber is stepped by hand and capped at 1000 steps, so a coroutine that never ends fails the
// test instead of hanging it. A failed ASSERT returns only from this helper; the calling test goes
// on.
void RunToEnd(Fibers::Coroutine code) {
    Fibers::Fiber fiber(std::move(code), Fibers::FiberBucket::Manual);
    for (int i = 0; i < 1000 && !fiber.IsTerminated(); ++i) fiber.Step();
    ASSERT_TRUE(fiber.IsTerminated());
}

// Gives the avatar type "game" whatever the id. Without publicData the field keeps the default of
// ProfileData, so a test about public data has to pass a table.
PS::ProfilePtr Made(std::string id, std::string name, std::string avatarId = "a1", JSON::HashtablePtr publicData = nullptr) {
    PS::ProfileData data;
    data.Id = std::move(id);
    data.Name = std::move(name);
    auto avatar = std::make_shared<PS::Avatar>();
    avatar->Id = std::move(avatarId);
    avatar->Type = "game";
    data.Avatar = avatar;
    if (publicData) data.PublicData = publicData;
    return std::make_shared<PS::Profile>(std::move(data));
}

// Keeps the stored text as the codec writes it, like the signed entry would.
class TextStorage final : public VantrelModules::VantrelPrefs::ILocalStorageObject<PS::ProfileData> {
public:
    // The string is shared, not owned alone: a second TextStorage over the same string reads what
    // the first one saved, which is how Compose imitates a restart.
    explicit TextStorage(std::shared_ptr<std::string> text) : text(std::move(text)) {}
    void Save(const PS::ProfileData& data) override { *text = VantrelModules::VantrelPrefs::JsonObjectCodec<PS::ProfileData>::Encode(data); }
    // Empty text stands for nothing stored, so Delete and a never written string look the same.
    bool Exists() override { return !text->empty(); }
    // Text the codec cannot decode comes back as the null data, not as an error, so the cache
    // above sees a damaged entry as a profile without content.
    PS::ProfileData Load() override {
        auto decoded = VantrelModules::VantrelPrefs::JsonObjectCodec<PS::ProfileData>::Decode(*text);
        return decoded ? *decoded : PS::ProfileData::Null();
    }
    void Delete() override { text->clear(); }
    std::shared_ptr<std::string> text;
};

// The service as a test scripts it: each get answers the next outcome, creates and updates succeed
// unless told otherwise, and every call is written down.
class ScriptedCloud final : public PS::IProfileCloud {
public:
    enum class Get { Profile, None, Failed };
    // None and Failed both answer with Profile::Null. Only lastNone tells them apart, and the
    // caller learns of it through LastGetFoundNoProfile, so the flag has to be set anew on each
    // get.
    Fibers::Coroutine GetProfile(Fibers::EnumeratorResult<PS::ProfilePtr> result) override {
        calls.push_back("get");
        result.Set(PS::Profile::Null);
        lastNone = getAnswer == Get::None;
        // Answers with a new object built from cloudProfile's id, name and public data. The avatar
        // id is "a1" whatever cloudProfile carries.
        if (getAnswer == Get::Profile) result.Set(Made(cloudProfile->Id(), cloudProfile->Name(), "a1", cloudProfile->PublicData()));
        co_return;
    }
    Fibers::Coroutine CreateProfile(std::optional<std::string> name, PS::AvatarPtr avatar, Fibers::EnumeratorResult<PS::ProfilePtr> result) override {
        // The avatar is written as type/id, as in "create Mine game/avatar_03"; a missing name or
        // avatar gets a placeholder in brackets, so an omitted argument can be told from an empty
        // one.
        calls.push_back("create " + name.value_or("(none)") + " " + (avatar ? avatar->Type + "/" + avatar->Id : "(no avatar)"));
        // A created profile has the id "new-1", which lets a test tell it from the fetched
        // "cloud-7" and from its own local ids.
        result.Set(failWrites ? PS::Profile::Null : Made("new-1", name.value_or(""), avatar ? avatar->Id : ""));
        co_return;
    }
    Fibers::Coroutine UpdateProfile(std::optional<std::string> name, PS::AvatarPtr avatar, Fibers::EnumeratorResult<PS::ProfilePtr> result) override {
        // Unlike create, only the avatar's id is written, so the expected text is "update Anna a2"
        // and not "update Anna game/a2".
        calls.push_back("update " + name.value_or("(none)") + " " + (avatar ? avatar->Id : "(no avatar)"));
        // The answer is built without public data and cloudProfile itself stays as it was, so a
        // later get still returns the old name and table.
        result.Set(failWrites ? PS::Profile::Null : Made(cloudProfile->Id(), name.value_or(cloudProfile->Name())));
        co_return;
    }
    bool LastGetFoundNoProfile() override { return lastNone; }

    // Holds for every get until a test assigns another value.
    Get getAnswer = Get::None;
    // Serves both as the answer to a get and as the source of the id, and of the name when none is
    // given, in an update's answer.
    PS::ProfilePtr cloudProfile = Made("cloud-7", "Cloudy");
    // Makes creates and updates answer Profile::Null; the call is still recorded, so a test can
    // see that the attempt was made.
    bool failWrites = false;
    bool lastNone = false;
    std::vector<std::string> calls;
};

class FixedDefaults final : public PS::IDefaultProfileFactory {
public:
    std::string GetDefaultProfileName() override { return "Bubble Fan"; }
    PS::AvatarPtr GetDefaultProfileAvatar() override {
        auto avatar = std::make_shared<PS::Avatar>();
        avatar->Type = "game";
        avatar->Id = "avatar_02";
        // Null features are left out of the request body, while an empty table is sent as {}; the
        // request body test relies on this difference.
        avatar->Features = nullptr;
        return avatar;
    }
};

class ProfileTest : public ::testing::Test {
protected:
    // The serializer is reset before the types are registered and again in TearDown, so one test's
    // serializer state does not reach the next. Compose comes last, when the types are in place.
    void SetUp() override {
        ::JsonSerializer::Reset();
        Api::RegisterWebRecordsTypes(registry.Get());
        PS::RegisterAccountsProfileTypes(registry.Get());
        Compose();
    }
    void TearDown() override { ::JsonSerializer::Reset(); }
    // As a start of the app composes it over what is stored.
    void Compose() {
        // Both caches are new, but the local one lies over the same stored text. After a second
        // Compose the local profile is therefore read back from text, while the cloud copy is
        // gone.
        local = std::make_shared<PS::LocalProfileCache>(std::make_shared<TextStorage>(stored));
        cloudCache = std::make_shared<PS::CloudProfileCache>();
        commands = std::make_shared<PS::ProfileCommandFactory>(cloud, local, cloudCache, std::make_shared<PS::Analytics::AnalyticsReporter>(analytics),
                                                               std::make_shared<FixedDefaults>());
        // The cloud, provider and analytics are fixture members that outlive a Compose, so
        // recorded calls and events carry on across a restart unless the test clears them.
        synchronizer = std::make_shared<PS::ProfileSynchronizer>(provider, commands, local, cloudCache, cloud);
        access = std::make_shared<PS::ProfileAccess>(synchronizer, commands, local, cloudCache);
        synced = 0;
        // Assigning replaces the subscription to the former access object, so synced counts only
        // what the current one raises.
        subscription = access->ProfileSynchronized().Subscribe([this] { ++synced; });
    }
    // One run of the cloud synchronizer: the result is delivered when there is one.
    void SynchronizerRun() {
        // Takes the part of the cloud synchronizer: runs the coroutine, then hands over the
        // result. A result nobody set is a null pointer and is not delivered. Profile::Null is a
        // real object, so it would pass this check.
        Fibers::EnumeratorResult<PS::ProfilePtr> result;
        RunToEnd(synchronizer->Synchronize(result));
        if (result.value()) synchronizer->OnNewData(result.value());
    }
    // Runs EnsureProfileExists to its end and returns what it left in the result, which is
    // Profile::Null when no profile could be had.
    PS::ProfilePtr Ensure() {
        Fibers::EnumeratorResult<PS::ProfilePtr> result;
        RunToEnd(access->EnsureProfileExists(result));
        return result.value();
    }

    // Declared first, so it is destroyed last and the registered types outlive the objects below.
    core::reflection::ScopedRegistry registry;
    // The device's storage as one string. Tests may read or overwrite it directly to look at the
    // stored form or to damage it.
    std::shared_ptr<std::string> stored = std::make_shared<std::string>();
    std::shared_ptr<ScriptedCloud> cloud = std::make_shared<ScriptedCloud>();
    std::shared_ptr<PS::PublicDataProvider> provider = std::make_shared<PS::PublicDataProvider>();
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<PS::LocalProfileCache> local;
    std::shared_ptr<PS::CloudProfileCache> cloudCache;
    std::shared_ptr<PS::ProfileCommandFactory> commands;
    std::shared_ptr<PS::ProfileSynchronizer> synchronizer;
    std::shared_ptr<PS::ProfileAccess> access;
    engine::Subscription subscription;
    int synced = 0;
};

// A profile needs both an id and a name to be valid; lacking either one it prints the same text as
// Profile::Null.
TEST(ProfileRecordTest, ToStringNamesTheProfileOrSaysItIsInvalid) {
    EXPECT_EQ(Made("12", "Star")->ToString(), "'Star (ID: 12)'");
    EXPECT_EQ(PS::Profile::Null->ToString(), "Invalid profile");
    EXPECT_EQ(Made("12", "")->ToString(), "Invalid profile");
    EXPECT_EQ(Made("", "Star")->ToString(), "Invalid profile");
}

TEST(ProfileRecordTest, AWireProfileFillsWhatIsMissing) {
    Api::ProfileDTO bare;
    bare.Id = "p1";
    const PS::ProfileData read = PS::FromWire(bare);
    ASSERT_NE(read.PublicData, nullptr) << "no public data reads as an empty table";
    EXPECT_TRUE(read.PublicData->empty());
    // Compares pointers: a missing avatar becomes the shared Null object, so readers can
    // dereference it without a check.
    EXPECT_EQ(read.Avatar, PS::Avatar::Null);

    Api::ProfileDTO full = bare;
    full.Avatar = std::make_shared<Api::AvatarDTO>();
    full.Avatar->Type = "game";
    full.Avatar->Value = "avatar_03";
    // The raw table is also read into typed form: the "frame" key ends up as
    // DefaultFeatures->Frame.
    full.Avatar->Features = JSON::Hashtable::Make({{"frame", "gold"}});
    const PS::ProfileData withAvatar = PS::FromWire(full);
    EXPECT_EQ(withAvatar.Avatar->Id, "avatar_03");
    EXPECT_EQ(withAvatar.Avatar->DefaultFeatures->Frame, "gold");
    full.Avatar->Features = nullptr;
    const PS::ProfileData noFeatures = PS::FromWire(full);
    // Missing features still give a table that can be dereferenced, while the typed form becomes
    // the shared Null object.
    ASSERT_NE(noFeatures.Avatar->Features, nullptr);
    EXPECT_EQ(noFeatures.Avatar->DefaultFeatures, PS::AvatarFeatures::Null);
}

// Uses the fixture because turning the body into a hashtable goes through the types that SetUp
// registers.
TEST_F(ProfileTest, TheRequestBodyLeavesOutWhatWasNotGiven) {
    // The first argument can be null here because the test calls nothing but CreateParameters.
    PS::ProfileCloud profileCloud(nullptr, provider);
    struct Case {
        const char* what;
        std::optional<std::string> name;
        PS::AvatarPtr avatar;
        std::string expected;
    };
    // The expected strings are compared whole, so the order of the keys counts too. userName and
    // avatar disappear when not given, but publicData is written even when it is empty.
    const Case cases[] = {
        {"neither name nor avatar", std::nullopt, nullptr, R"({"publicData":{}})"},
        {"the default avatar", "Pop Star", FixedDefaults().GetDefaultProfileAvatar(),
         R"({"userName":"Pop Star","avatar":{"type":"game","value":"avatar_02"},"publicData":{}})"},
        {"an avatar with features", std::nullopt, Made("1", "x", "a9")->GetAvatar(),
         R"({"avatar":{"type":"game","value":"a9","features":{}},"publicData":{}})"},
    };
    for (const Case& c : cases) {
        const auto body = profileCloud.CreateParameters(c.name, c.avatar);
        EXPECT_EQ(JSON::MiniJSON::jsonEncode(JsonSerializer::ObjectToHashtable(body)), c.expected) << c.what;
    }
}

TEST_F(ProfileTest, TheLocalCopySurvivesARestartAndAClearedOneReadsAsNone) {
    local->SetProfile(Made("p-5", "Stored", "avatar_04", JSON::Hashtable::Make({{"k", 1}})));
    // Drops the caches that held the object, so the checks below see only what went through the
    // stored text and back.
    Compose();
    ASSERT_TRUE(access->HasValidLocalProfile());
    EXPECT_EQ(access->GetLocalProfile()->ToString(), "'Stored (ID: p-5)'");
    EXPECT_EQ(access->GetLocalProfile()->GetAvatar()->Id, "avatar_04");
    EXPECT_EQ(access->GetLocalProfile()->PublicData()->getInt("k"), 1);

    access->ClearCache();
    // Clearing does not remove the entry but overwrites it with a profile whose id is empty; at
    // the next start that reads as Profile::Null.
    EXPECT_NE(stored->find(R"("_id":"")"), std::string::npos) << "the empty profile is stored: " << *stored;
    Compose();
    EXPECT_FALSE(access->HasValidLocalProfile());
    EXPECT_EQ(access->GetLocalProfile(), PS::Profile::Null);
    *stored = "{damaged";
    // The new cache has to be built after the text is damaged, as the copy already in memory would
    // otherwise be what is checked.
    Compose();
    EXPECT_EQ(access->GetLocalProfile(), PS::Profile::Null);
}

TEST_F(ProfileTest, AFreshInstallsRunDoesNothingAndEnsuringAdoptsOrCreates) {
    // With no local profile the periodic run does not even ask the service; only
    // EnsureProfileExists starts a lookup.
    SynchronizerRun();
    EXPECT_TRUE(cloud->calls.empty());

    cloud->getAnswer = ScriptedCloud::Get::Profile;
    EXPECT_EQ(Ensure()->Id(), "cloud-7");
    EXPECT_EQ(access->GetLocalProfile()->Id(), "cloud-7") << "the cloud's profile is adopted";
    // Adopting takes a single get: nothing is created or updated for a profile the service already
    // has.
    EXPECT_EQ(cloud->calls, std::vector<std::string>{"get"});
    EXPECT_EQ(synced, 1);

    // Without this the adopted "cloud-7" would be the answer and the creating branch would not be
    // reached.
    access->ClearCache();
    cloud->calls.clear();
    cloud->getAnswer = ScriptedCloud::Get::None;
    EXPECT_EQ(Ensure()->Id(), "new-1");
    // The service said it has no profile, so one is created from the default factory's name and
    // avatar.
    EXPECT_EQ(cloud->calls, (std::vector<std::string>{"get", "create Bubble Fan game/avatar_02"}));
    EXPECT_EQ(analytics->Names(), std::vector<std::string>{"profileCreated"});
    EXPECT_EQ(analytics->events.back().Param("ProfileAvatarType"), "game");
    EXPECT_EQ(access->GetLocalProfile()->Id(), "new-1");

    cloud->calls.clear();
    EXPECT_EQ(Ensure()->Id(), "new-1") << "a valid local profile is the answer";
    EXPECT_TRUE(cloud->calls.empty());
}

TEST_F(ProfileTest, AFailedLookUpCreatesNoSecondProfile) {
    // The player has a profile at the service that this run could not fetch.
    cloud->getAnswer = ScriptedCloud::Get::Failed;
    // The get yields Profile::Null just as for a missing profile, but LastGetFoundNoProfile is
    // false, so no create follows.
    EXPECT_EQ(Ensure(), PS::Profile::Null);
    EXPECT_EQ(cloud->calls, std::vector<std::string>{"get"});
    EXPECT_EQ(synced, 1) << "raised also for a failed synchronisation";

    // The same failure with a valid local profile: it must be neither pushed to the service nor
    // lost.
    local->SetProfile(Made("mine-1", "Mine"));
    cloud->calls.clear();
    SynchronizerRun();
    EXPECT_EQ(cloud->calls, std::vector<std::string>{"get"}) << "the local profile is not created again";
    EXPECT_EQ(access->GetLocalProfile()->Id(), "mine-1");
}

TEST_F(ProfileTest, ALocalProfileTheCloudLacksIsCreatedWithItsNameAndAvatar) {
    local->SetProfile(Made("old-1", "Mine", "avatar_03"));
    cloud->getAnswer = ScriptedCloud::Get::None;
    SynchronizerRun();
    EXPECT_EQ(cloud->calls, (std::vector<std::string>{"get", "create Mine game/avatar_03"}));
    // The service's answer replaces the local profile, so the id changes from "old-1" to "new-1".
    EXPECT_EQ(access->GetLocalProfile()->Id(), "new-1");

    cloud->calls.clear();
    SynchronizerRun();
    EXPECT_TRUE(cloud->calls.empty()) << "the created profile is the cloud copy of this run";
}

TEST_F(ProfileTest, PublicDataIsSentOnlyWhenItDiffers) {
    // Same id as the scripted profile and no public data on either side, so there is nothing to
    // send.
    local->SetProfile(Made("cloud-7", "Cloudy"));
    cloud->getAnswer = ScriptedCloud::Get::Profile;
    SynchronizerRun();
    EXPECT_EQ(cloud->calls, std::vector<std::string>{"get"}) << "equal (empty) public data sends no update";

    cloud->cloudProfile = Made("cloud-7", "Cloudy", "a1", JSON::Hashtable::Make({{"old", "x"}}));
    // Without this the cloud copy from the first run would be reused, no get would follow and the
    // changed table would go unnoticed.
    access->ClearCachedCloudProfile();
    cloud->calls.clear();
    SynchronizerRun();
    // Name and avatar are left out because only the public data differs: the service holds
    // {"old":"x"}, the provider has nothing.
    EXPECT_EQ(cloud->calls, (std::vector<std::string>{"get", "update (none) (no avatar)"})) << "fetched again after the clearing";
    EXPECT_EQ(analytics->Names(), std::vector<std::string>{"profileEdited"});
    // The local profile takes over the update's answer, which the scripted service builds without
    // the old table.
    EXPECT_TRUE(access->GetLocalProfile()->PublicData()->empty());
}

TEST_F(ProfileTest, SettingInformationUpdatesOrCreatesAndAFailureChangesNothing) {
    struct Case {
        bool hasLocal;
        bool fail;
        std::string call;
        bool result;
        std::string localId;
    };
    // A local profile decides between update and create. On success the local id is the service's,
    // so "mine" becomes "cloud-7"; on failure it stays "mine", or empty when there was none.
    const Case cases[] = {
        {false, false, "create Anna game/a2", true, "new-1"},
        {true, false, "update Anna a2", true, "cloud-7"},
        {true, true, "update Anna a2", false, "mine"},
        {false, true, "create Anna game/a2", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call + (c.fail ? " failing" : ""));
        // Each case starts without a profile, as the one before may have stored "new-1" or
        // "cloud-7".
        access->ClearCache();
        if (c.hasLocal) local->SetProfile(Made("mine", "Me"));
        cloud->failWrites = c.fail;
        cloud->calls.clear();
        // Starts as the opposite of the expected value, so a coroutine that never sets its result
        // fails the case.
        Fibers::EnumeratorResult<bool> result(!c.result);
        RunToEnd(access->SetProfileInformation("Anna", Made("x", "y", "a2")->GetAvatar(), result));
        EXPECT_EQ(cloud->calls, std::vector<std::string>{c.call});
        EXPECT_EQ(result.value(), c.result);
        EXPECT_EQ(access->GetLocalProfile()->Id(), c.localId);
    }
}

TEST(DefaultProfileDataTest, TheShippedAssetDrawsGameAvatars) {
    engine::Engine eng;
    // Set before Load, so the defaults are read from the game's own data directory and not from
    // test data.
    eng.application().dataPath = BUBBLES_DATA_DIR;
    const auto defaults = PS::DefaultProfileData::Load(nullptr);
    ASSERT_NE(defaults, nullptr);
    // The factory may draw any of the shipped avatars, so the test checks the type and a non-empty
    // id, not a particular one.
    const PS::AvatarPtr avatar = defaults->GetDefaultProfileAvatar();
    EXPECT_EQ(avatar->Type, "game");
    EXPECT_FALSE(avatar->Id.empty());
    EXPECT_EQ(avatar->Features, nullptr) << "sent as \"features\" null";
    EXPECT_FALSE(defaults->GetDefaultProfileName().empty());
}

}  // namespace profile_test
