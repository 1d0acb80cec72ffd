// What the map avatars read of the game: the account's user and device, the VIP flags of the player
// and of friends, the streamer's dots and scroll root, the move curve and the farthest level.
#include "tests/game/boot/glue/GlueFakes.h"
#include "tests/game/boot/glue/GlueStoreFixture.h"
#include "tests/game/boot/glue/ProviderFakes.h"

#include "engine/scene/Engine.h"
#include "game/board/setup/TuningAssetsJson.h"
#include "game/boot/glue/MapAvatarControllerDataRetriever.h"
#include "ui/toolkit/panels/UIScrollablePanel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace glue_test {
namespace {

using Fablewick::MapAvatarControllerDataRetriever;
using VantrelModules::Foundation::ManagerRepository;
using VantrelModules::PuzzleGame::MapStreaming::MapStreamer;
using VantrelModules::VantrelCloud::Api::CloudUser;

// A user with only its cloud id set.
CloudUser User(const std::string& id) {
    CloudUser user;
    user.CloudId = id;
    return user;
}

// Adds a map streamer on a live engine to the booted store's fixture, as the retriever is
// constructed over a streamer.
class MapAvatarDataRetrieverTest : public GlueStoreTest {
protected:
    MapAvatarDataRetrieverTest() { MakeStreamer(); }
    // On the device's running engine: booting the store starts a new one, so make it again after.
    void MakeStreamer() {
        // An engine that is already running is reused, because a test may have booted the store
        // first; only without one is the device started.
        engine::Engine& running = device.running ? *device.running : device.Start();
        running.application().dataPath = BUBBLES_DATA_DIR;
        streamerObject = running.CreateGameObject("MapPanel");
        streamer = streamerObject->AddComponent<MapStreamer>();
    }

    // Plain pointers to objects that belong to the running engine. They are valid only as long as
    // that engine, and MakeStreamer sets both again.
    engine::GameObject* streamerObject = nullptr;
    MapStreamer* streamer = nullptr;
};

TEST_F(MapAvatarDataRetrieverTest, TheAccountGivesTheCachedUserAndTheDeviceIdOnlyForAValidDevice) {
    MapAvatarControllerDataRetriever retriever(*streamer, [] { return 0; });
    // The retriever itself can be made without an account; the missing manager shows only when the
    // account is needed.
    EXPECT_THROW(retriever.GetCachedMe(), VantrelModules::Foundation::ManagerNotFound) << "as the repository fails";
    auto account = std::make_shared<FixedAccount>();
    // Registered after the retriever was made, yet found by it, so the account is looked up in the
    // repository on demand.
    Register<Fablewick::IAccount>(account);
    EXPECT_EQ(retriever.Account(), account);
    EXPECT_FALSE(retriever.GetCachedMe().has_value());
    account->user = User("me-1");
    ASSERT_TRUE(retriever.GetCachedMe().has_value());
    EXPECT_EQ(retriever.GetCachedMe()->CloudId, "me-1");

    struct Case {
        const char* name;
        bool valid;
        std::optional<std::string> id;
        const char* expected;
    };
    const Case cases[] = {
        {"valid device", true, std::string("device-9"), "device-9"},
        {"no valid device", false, std::string("device-9"), ""},
        {"valid but without an id", true, std::nullopt, ""},
    };
    // The same account object is altered for each case, so the retriever has to read it afresh. An
    // invalid device hides an id that is present, and a missing id gives an empty string.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        account->validDevice = c.valid;
        account->deviceId = c.id;
        EXPECT_EQ(retriever.GetCloudDeviceId(), c.expected);
    }
}

// The player's flag comes from the registered VIP manager and a friend's from that friend's public
// settings in the store; whatever is missing on either path reads as not VIP.
TEST_F(MapAvatarDataRetrieverTest, VipFlagsComeFromTheVipManagerAndTheFriendsPublicSettings) {
    // The three friends differ in their public settings: flag true, flag false, and no
    // commonPublic object at all. They are added before the store boots.
    device.friends->Add("friend-vip", R"({"commonPublic":{"vip":true}})");
    device.friends->Add("friend-plain", R"({"commonPublic":{"vip":false}})");
    device.friends->Add("friend-none", R"({"lePublic":{"at":4}})");
    Boot();
    MakeStreamer();
    // This retriever refers to the streamer just made; one built before the boot would refer to an
    // object of the replaced engine.
    MapAvatarControllerDataRetriever retriever(*streamer, {});
    EXPECT_FALSE(retriever.IsPlayerVIP()) << "no VIP manager";
    auto vip = std::make_shared<FixedVip>();
    Register<Fablewick::IVipManager>(vip);
    vip->vip = true;
    EXPECT_TRUE(retriever.IsPlayerVIP());

    EXPECT_FALSE(retriever.GetVIPStatusForCloudUser(nullptr));
    struct Case {
        const char* id;
        bool vip;
    };
    // "stranger" was never added to the friends, so it covers a user without any settings, unlike
    // "friend-none", whose settings merely lack the flag.
    for (const Case& c : {Case{"friend-vip", true}, Case{"friend-plain", false}, Case{"friend-none", false}, Case{"stranger", false}}) {
        SCOPED_TRACE(c.id);
        const CloudUser user = User(c.id);
        EXPECT_EQ(retriever.GetVIPStatusForCloudUser(&user), c.vip);
    }
    // The same friend answered true above, so false can now come only from the missing store.
    device.store.reset();
    const CloudUser vipFriend = User("friend-vip");
    EXPECT_FALSE(retriever.GetVIPStatusForCloudUser(&vipFriend)) << "no store";
}

// Also covers the factory function, which returns the retriever behind its interface; the cast
// recovers the class for the calls below.
TEST_F(MapAvatarDataRetrieverTest, AStreamerWithoutDotsOrPanelGivesTheZeroVectorAndNoRoot) {
    int farthest = 4;
    auto made = Fablewick::MakeMapAvatarControllerDataRetriever(*streamer, [&] { return farthest; });
    auto* retriever = dynamic_cast<MapAvatarControllerDataRetriever*>(made.get());
    ASSERT_NE(retriever, nullptr);
    // A negative index, the first dot and a later one all fall back to the zero vector while the
    // streamer has no dots.
    for (int dot : {-1, 0, 7}) {
        SCOPED_TRACE(dot);
        const engine::Vector3 position = retriever->GetDotPosition(dot);
        EXPECT_EQ(position.x, 0.0f);
        EXPECT_EQ(position.y, 0.0f);
        EXPECT_EQ(position.z, 0.0f);
    }
    EXPECT_EQ(retriever->GetAvatarRoot(), nullptr);
    // The panel is added after the retriever was made and after a null answer, so the root is
    // searched for at the call and an earlier null is not kept.
    auto* panel = streamerObject->AddComponent<OmbrelUI::UIScrollablePanel>();
    engine::GameObject* root = device.running->CreateGameObject("ScrollRoot");
    panel->SetScrollRoot(root->transform());
    EXPECT_EQ(retriever->GetAvatarRoot(), root->transform());

    EXPECT_EQ(retriever->GetFarthestUnlockedLevel(), 4);
    farthest = 9;
    EXPECT_EQ(retriever->GetFarthestUnlockedLevel(), 9) << "the function is asked at every call";
    // An empty function is allowed and gives level 0 instead of being called.
    EXPECT_EQ(MapAvatarControllerDataRetriever(*streamer, {}).GetFarthestUnlockedLevel(), 0);
}

TEST_F(MapAvatarDataRetrieverTest, TheMoveCurveIsTheShippedMapVisualSettingsCurve) {
    MapAvatarControllerDataRetriever retriever(*streamer, {});
    const engine::AnimationCurve expected =
        board::LoadTuningAsset<board::MapVisualSettings>(BUBBLES_DATA_DIR).asset.avatarMoveCurve;
    const engine::AnimationCurve& curve = retriever.GetMovementCurve();
    // Four samples, both ends included, compare the curves by their shape.
    for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) EXPECT_FLOAT_EQ(curve.Evaluate(t), expected.Evaluate(t)) << t;
    // The same address both times shows that the retriever keeps one curve, so the reference it
    // returns is not to a temporary.
    EXPECT_EQ(&curve, &retriever.GetMovementCurve()) << "read once";
}

}  // namespace
}  // namespace glue_test
