// Avatars: frame side and pivot, portraits with their fallbacks, extra icons; the location
// indicator coming in and going out as the player's avatar leaves and re-enters the view, its tap
// that focuses the map; the flash.
#include "engine/device/Time.h"
#include "tests/game/map/streaming/AvatarFakes.h"
#include "tests/game/map/streaming/MapContentSupport.h"
#include "tests/game/map/streaming/StreamedMapSupport.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/text/UISprite.h"

namespace map_streaming_test {
namespace {

using namespace avatar_test;
using Side = MapAvatar::BackgroundSide;

// Checks the map's avatars against fakes for pictures, device id and the player's own avatar,
// stepping the engine by hand so that timings can be counted in frames. The first fixture builds a
// small avatar template and makes avatars from it; the second adds a map panel, the player's
// avatar on it and a HUD indicator with two targets. Scrolling the panel and then stepping brings
// the indicator in or sends it out, and a tap on it scrolls the map back to the avatar. The
// avatars share one retriever, whose record of images is what the portrait checks read.
class MapAvatarTest : public MapContentTest {
protected:
    MapAvatarTest() {
        // The camera's input state is static and outlives a test, so it is cleared both before and
        // after each one; the focus test turns input off for a while.
        OmbrelUI::UICamera::ResetStaticState();
        // The base fixture has already registered the component classes named here. The sizes
        // matter to the tests: the avatar is 80 wide and the pivot 40, so a frame at the side sits
        // 60 from the centre, while the pivot's y of 5 and z of 2 must survive each change of
        // side.
        engine.RegisterTemplate("Avatar", streamed_map_test::Parsed(R"({"name": "Avatar", "components": [
            {"class": "UIElement", "fields": {"mSize": [80, 80]}},
            {"class": "MapAvatar", "fields": {"userImageWidget": "Portrait", "pivot": "Pivot", "backgroundLeft": "Pivot/Left",
             "backgroundRight": "Pivot/Right", "backgroundNone": "Pivot/None", "additionalIconsLayout": "Icons"}}],
            "children": [{"name": "Portrait", "components": [{"class": "UserImageWidget"}]},
                         {"name": "Pivot", "position": [0, 5, 2], "components": [{"class": "UIElement", "fields": {"mSize": [40, 30]}}],
                          "children": [{"name": "Left", "components": []}, {"name": "Right", "components": []},
                                       {"name": "None", "components": []}]},
                         {"name": "Icons", "components": [{"class": "UIElement", "fields": {"mSize": [80, 20]}},
                                                          {"class": "UIAdvancedFlowLayout"}]}]})"));
        engine.RegisterTemplate("Crown", streamed_map_test::Parsed(R"({"name": "Crown", "components": []})"));
        engine.RegisterTemplate("Flash", streamed_map_test::Parsed(R"({"name": "Flash", "components": [
            {"class": "UISprite"}, {"class": "FlashAtCurrentLevel", "fields": {"growth": 0.5, "duration": 0.5}}]})"));
    }
    ~MapAvatarTest() override { OmbrelUI::UICamera::ResetStaticState(); }

    MapAvatar* MakeAvatar(engine::Transform* parent = nullptr) {
        // Made as the avatar controller makes them, as copies of the template.
        engine::GameObject* go = engine::Clone(*engine::LoadTemplateAsset("Avatar"), parent);
        auto* avatar = go->GetComponent<MapAvatar>();
        // Set before the caller runs Initialize, which picks the portrait and needs this device's
        // id when it is given neither a user nor a device id.
        avatar->SetSystemInfo(std::make_shared<FixedDeviceId>());
        return avatar;
    }
    // Joins the names of all active frames, so comparing with one name also proves that the other
    // two are off: two active frames would give "LeftRight", none an empty string.
    static std::string ActiveFrame(MapAvatar* a) {
        std::string out;
        for (const char* name : {"Left", "Right", "None"})
            if (a->FramePivot()->Find(name)->gameObject()->activeSelf()) out += name;
        return out;
    }
    // The engine runs 60 steps to the second, so 45 frames are 0.75 s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }

    // Avatars keep a pointer to this retriever, and its images record is keyed by widget, so
    // several avatars in one test can be told apart.
    SideRetriever retriever;
};

TEST_F(MapAvatarTest, TheSideOfTheDotDecidesFrameAndPivot) {
    MapAvatar* avatar = MakeAvatar();
    avatar->Initialize(&retriever, std::nullopt, "dev");
    // The same avatar goes through both cases, so the second also shows that the frame and pivot
    // of the first are undone. A dot at 500 puts the frame on the left, one at 100 on the right.
    struct Case {
        float x;
        const char* frame;
        float pivotX;
    } cases[] = {{500, "Left", -60}, {100, "Right", 60}};
    for (const Case& c : cases) {
        avatar->UpdateFromLocalPosition({c.x, 40, 0});
        EXPECT_EQ(avatar->transform()->localPosition(), engine::Vector3(c.x, 40, 0));
        EXPECT_EQ(ActiveFrame(avatar), c.frame) << c.x;
        EXPECT_EQ(avatar->FramePivot()->localPosition(), engine::Vector3(c.pivotX, 5, 2)) << "−0.5 or 0.5 × (80 + 40)";
    }
    avatar->SetFrameFromSide(Side::None);
    EXPECT_EQ(ActiveFrame(avatar), "None");
    // Without a side the pivot goes back to x 0 and keeps the y and z of the template.
    EXPECT_EQ(avatar->GetLocalPosForPivot(Side::None), engine::Vector3(0, 5, 2));

    // The curve runs from 0 to 1 over 0.5 s, about 30 frames, so the limit of 40 steps below
    // leaves some room and still stops a move that never ends.
    Fibers::Fiber move(avatar->AnimateToLocalPosition({100, 90, 0}, engine::AnimationCurve::Linear(0, 0, 0.5f, 1)));
    EXPECT_EQ(ActiveFrame(avatar), "None") << "no frame while moving";
    ASSERT_TRUE(StepUntil(engine, [&] { return move.IsTerminated(); }, 40));
    EXPECT_EQ(avatar->transform()->localPosition(), engine::Vector3(100, 90, 0));
    // The frame is chosen again on arrival from the new x of 100, as in the second case above.
    EXPECT_EQ(ActiveFrame(avatar), "Right");
    EXPECT_EQ(avatar->FramePivot()->localPosition().x, 60);
}

TEST_F(MapAvatarTest, PortraitsFallBackToTheDevicePortrait) {
    struct Case {
        const char* name;
        std::optional<CloudUser> user;
        std::string deviceId;
        std::string shown;
    } cases[] = {
        {"account picture", User("facebook", "fb-1"), "dev-7", "facebook:fb-1"},
        {"no account data: the avatar's device", std::nullopt, "dev-7", "default:dev-7"},
        {"no device id: this device", std::nullopt, "", "default:this-device"},
        {"blank account type", User("  ", "fb-1"), "dev-7", "default:dev-7"},
        {"no external id", User("facebook", std::nullopt), "", "default:this-device"},
    };
    for (const Case& c : cases) {
        MapAvatar* avatar = MakeAvatar();
        // A picture of the account needs both a usable account type and an external id. If either
        // is missing the device id given here is used, and if that is empty too, the id of this
        // device.
        avatar->Initialize(&retriever, c.user, c.deviceId);
        EXPECT_EQ(retriever.images->shown[avatar->Widget()], c.shown) << c.name;
        // Destroyed at once, not at the end of a frame, so that all five removals are recorded by
        // the time they are counted.
        engine.DestroyImmediate(avatar->gameObject());
    }
    EXPECT_EQ(retriever.images->removed.size(), 5u) << "a destroyed avatar tells the images service";

    MapAvatar* avatar = MakeAvatar();
    avatar->Initialize(&retriever, std::nullopt, "dev-7");
    EXPECT_FALSE(avatar->IsMe());
    // The answer is worked out on each call: the same avatar becomes the player's own as soon as
    // the retriever's device id matches the one it was initialized with.
    retriever.cloudDeviceId = "dev-7";
    EXPECT_TRUE(avatar->IsMe());
}

TEST_F(MapAvatarTest, OneExtraIconPerType) {
    MapAvatar* avatar = MakeAvatar();
    engine::GameObject* crown = engine::LoadTemplateAsset("Crown");
    avatar->AddAdditionalIcon("crown", crown);
    // Kept to show that adding the same type again leaves the first icon in place instead of
    // replacing it.
    engine::GameObject* first = avatar->AdditionalIcon("crown");
    avatar->AddAdditionalIcon("crown", crown);
    EXPECT_EQ(avatar->AdditionalIconCount(), 1);
    EXPECT_EQ(avatar->AdditionalIcon("crown"), first);
    EXPECT_EQ(first->transform()->parent()->gameObject()->name(), "Icons");
    // The type is the key, not the template: "gift" uses the crown's template and still counts as
    // a second icon, which is left for the clearing below to remove.
    avatar->AddAdditionalIcon("gift", crown);
    avatar->RemoveAdditionalIcon("crown");
    EXPECT_EQ(avatar->AdditionalIcon("crown"), nullptr);
    avatar->ClearAllAdditionalIcons();
    EXPECT_EQ(avatar->AdditionalIconCount(), 0);
}

// A 600 x 1000 map panel with the player's avatar at map height 1500 on 5000 of content, and the
// indicator on a HUD object with its in target at the top and its out target to the right.
class PlayerLocationTest : public MapAvatarTest {
protected:
    PlayerLocationTest() {
        map.panel->SetTotalContentSize(600, 5000);
        // Placed under the scroll root, so its local position is a position in the map's content
        // and moves with the scrolling.
        me = MakeAvatar(map.panel->ScrollRoot());
        me->Initialize(&retriever, User("facebook", "fb-1"), "dev");
        me->UpdateFromLocalPosition({100, 1500, 0});
        // The source has no avatar of the player yet; a test either sets one before Initialize or
        // announces one later through Change.
        source.retriever = &retriever;
        engine::GameObject* hud = engine.CreateGameObject("Hud");
        // An unusual layer, so that a test can see the indicator's avatar take over the layer of
        // its HUD object.
        hud->SetLayer(12);
        inTarget = engine.CreateGameObject("In")->transform();
        inTarget->SetPosition({0, 450, 0});
        outTarget = engine.CreateGameObject("Out")->transform();
        outTarget->SetPosition({400, 450, 0});
        location = hud->AddComponent<PlayerAvatarMapLocation>();
        location->animateInTarget = inTarget;
        location->animateOutTarget = outTarget;
        subscriptions += location->scrollStarted().Subscribe([this](float d) { started.push_back(d); });
        subscriptions += location->scrollEnded().Subscribe([this] { ++ended; });
    }
    // The panel's offset is the negative of the map height at the centre of the view: height 960
    // is offset -960 and shows 460 to 1460. The step lets the indicator react to the new position.
    void ScrollTo(float y) {
        map.panel->SetScroll({0, -y});
        engine.Step();
    }

    streamed_map_test::StreamedMap map{engine};
    MapAvatar* me = nullptr;
    AvatarSource source;
    engine::Transform* inTarget = nullptr;
    engine::Transform* outTarget = nullptr;
    PlayerAvatarMapLocation* location = nullptr;
    engine::Subscriptions subscriptions;
    std::vector<float> started;
    int ended = 0;
};

TEST_F(PlayerLocationTest, TheIndicatorComesInWhileTheAvatarIsAboveTheViewAndLeavesWhenItIsBack) {
    source.me = me;
    location->Initialize(&source, map.panel, &retriever);
    MapAvatar* hud = location->PlayerAvatar();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->gameObject()->layer(), 12);
    EXPECT_FALSE(hud->gameObject()->activeSelf());
    EXPECT_EQ(retriever.images->shown[hud->Widget()], "facebook:fb-1") << "the real avatar's user, no device id";
    EXPECT_EQ(hud->transform()->position().z, me->transform()->position().z - 150);
    engine::Transform* button = hud->FramePivot()->Find("button");
    ASSERT_NE(button, nullptr);
    // The tap area has the size of the frame pivot, 40 by 30, not that of the whole avatar.
    EXPECT_EQ(button->gameObject()->GetComponent<engine::BoxCollider>()->size, engine::Vector3(40, 30, 0));
    EXPECT_TRUE(button->gameObject()->GetComponent<engine::Rigidbody>()->isKinematic);

    ScrollTo(1500);
    EXPECT_FALSE(location->IsVisible());
    // The lower point (1460) must pass the view's top less the margin (Y + 500 − 10).
    ScrollTo(980);
    EXPECT_FALSE(location->IsVisible()) << "still inside the top margin";
    // The avatar's lower point is 1500 - 40 = 1460. At 980 the limit is 980 + 490 = 1470, still
    // above it; at 960 it is 1450, so the avatar counts as out of view.
    ScrollTo(960);
    EXPECT_TRUE(location->IsVisible());
    EXPECT_TRUE(hud->gameObject()->activeSelf());
    EXPECT_EQ(ActiveFrame(hud), "None");
    Frames(44);
    EXPECT_FALSE(location->IsAnimatedIn());
    engine.Step();
    EXPECT_TRUE(location->IsAnimatedIn()) << "in 0.75 s (45 frames) after it was wanted";
    EXPECT_EQ(hud->transform()->position().x, 0);
    EXPECT_EQ(hud->transform()->position().y, 450);

    ScrollTo(1400);
    EXPECT_FALSE(location->IsVisible());
    EXPECT_EQ(ActiveFrame(hud), "Right") << "the side of the real avatar";
    // Leaving takes time as well: the indicator stops being visible at once, but its object stays
    // active until the way out has ended.
    Frames(46);
    EXPECT_FALSE(location->IsAnimatedIn());
    EXPECT_FALSE(hud->gameObject()->activeSelf());
}

TEST_F(PlayerLocationTest, ATapFocusesTheAvatarForOneSecondWithInputOffAndIgnoresASecondTap) {
    source.me = me;
    location->Initialize(&source, map.panel, &retriever);
    ScrollTo(500);
    // Coming in takes 45 frames, so 50 are enough to finish it before the tap.
    Frames(50);
    ASSERT_TRUE(location->IsAnimatedIn());

    location->AvatarClicked({});
    EXPECT_TRUE(location->IsFocusing());
    engine.Step();  // the focus fiber's first step
    // The event carries the distance to scroll: from height 500 to the avatar at 1500 is 1000.
    EXPECT_EQ(started, std::vector<float>{1000});
    int frames = 0;
    // The frame limit keeps a focus that never ends from hanging the test.
    while (location->IsFocusing() && frames < 200) {
        EXPECT_TRUE(OmbrelUI::UICamera::InputDisabled()) << "frame " << frames;
        if (frames == 10) location->AvatarClicked({});
        engine.Step();
        ++frames;
    }
    EXPECT_EQ(started.size(), 1u) << "the second tap is ignored";
    EXPECT_EQ(frames, 60) << "one second at 60 frames a second";
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
    EXPECT_EQ(map.panel->actualScrollOffset().y, -1500);
    EXPECT_FALSE(location->PlayerAvatar()->gameObject()->activeSelf()) << "sent sideways, then hidden";
}

TEST_F(PlayerLocationTest, WithoutAnOwnAvatarTheIndicatorWaitsForOne) {
    location->Initialize(&source, map.panel, &retriever);
    EXPECT_EQ(location->PlayerAvatar(), nullptr);
    // At height 500 the avatar is far above the view, so only the missing avatar keeps the
    // indicator away.
    ScrollTo(500);
    location->AvatarClicked({});
    Frames(5);
    EXPECT_FALSE(location->IsVisible());
    EXPECT_FALSE(location->IsFocusing());

    source.Change(me);
    ASSERT_NE(location->PlayerAvatar(), nullptr);
    // Changing the user has no effect on the portrait by itself; UpdatePlayerAvatar reads the user
    // again.
    retriever.me = User("apple", "ap-2");
    location->UpdatePlayerAvatar();
    EXPECT_EQ(retriever.images->shown[location->PlayerAvatar()->Widget()], "apple:ap-2");
    engine.Step();
    EXPECT_TRUE(location->IsVisible());

    location->DeattachAvatarChangedEvent();
    MapAvatar* hud = location->PlayerAvatar();
    source.Change(nullptr);
    EXPECT_EQ(location->PlayerAvatar(), hud) << "no longer listening";
}

TEST_F(MapAvatarTest, TheFlashRepeatsEveryDurationUntilDisabled) {
    engine::GameObject* go = engine.Instantiate("Flash");
    auto* flash = go->GetComponent<FlashAtCurrentLevel>();
    auto* sprite = go->GetComponent<OmbrelUI::UISprite>();
    ASSERT_TRUE(flash->IsFlashing());
    // 0.5 s is 30 frames: the same point of each cycle looks the same.
    std::vector<std::pair<float, float>> samples;
    for (int cycle = 0; cycle < 3; ++cycle) {
        // Samples are taken in the middle of a cycle, where scale and alpha both differ from their
        // start values; the second half then completes the 30 frames.
        Frames(15);
        samples.emplace_back(go->transform()->localScale().x, sprite->Alpha());
        Frames(15);
    }
    // After 15 steps 14 frames have passed, so t is about 0.467, the scale about 1.233 and the
    // alpha about 0.533.
    const float t = 14.0f / 30.0f;  // the first step shows t = 0
    for (const auto& [scale, alpha] : samples) {
        EXPECT_NEAR(scale, 1 + 0.5f * t, 1e-4f);
        EXPECT_NEAR(alpha, 1 - t, 1e-4f);
    }
    go->SetActive(false);
    EXPECT_FALSE(flash->IsFlashing());
    // Frames that pass while the object is inactive must not move the cycle on.
    Frames(3);
    go->SetActive(true);
    EXPECT_TRUE(flash->IsFlashing());
    engine.Step();
    EXPECT_EQ(go->transform()->localScale().x, 1.0f) << "restarted from the start";
    EXPECT_EQ(sprite->Alpha(), 1.0f);
}

}  // namespace
}  // namespace map_streaming_test
