// The avatar controller: where avatar and marker stand at the first attachment and after
// progress, the walk with input blocked and the marker hidden, refreshes during and after it, a
// walk cut short, a provider without the player, and the side of an avatar's frame.
#include "core/fibers/Fiber.h"
#include "game/map/core/SagaAvatarController.h"
#include "tests/game/map/core/SagaCoreFakes.h"

namespace saga_core_test {
namespace {

using Side = MapAvatar::BackgroundSide;

// Dots of the fixture map, under a content root of its own on layer 9.
class Dots : public SagaAvatarController::IDotPositions {
public:
    // Needs a current engine. The base fixture is constructed before the members of the derived
    // one, so the engine is there by then.
    Dots() {
        root = engine::Engine::Current().CreateGameObject("ContentRoot");
        root->SetLayer(9);
    }
    engine::Transform* ContentRoot() override { return root->transform(); }
    bool TryGetDotPosition(int dotIndex, engine::Vector3& position) override {
        // The map has dots 0 to 4. For any other index the position is left untouched, so a caller
        // must look at the result before using it.
        if (dotIndex < 0 || dotIndex >= 5) return false;
        position = SagaCoreTest::Dot(dotIndex);
        return true;
    }
    engine::GameObject* root;
};

// Drives the controller directly, without a map view or flow. The tests attach it to fixed dots,
// change the provider by hand and step the walk themselves, so they can look at the state between
// two frames.
class SagaAvatarControllerTest : public SagaCoreTest {
protected:
    SagaAvatarControllerTest() : avatars(account, *facade) {}
    // Lets go of the dots and the provider while both still exist. It also runs after tests that
    // have detached already, so a second detach must do no harm.
    ~SagaAvatarControllerTest() override { avatars.DetachFromDotProvider(); }

    // The root goes to depth -30, and the bounds are 640 wide with their centre at x = 320.
    void Attach() { avatars.AttachToDotProvider(dots, provider, -30, engine::Rect(0, 0, 640, 2000)); }
    // Progress from dot 1 to dot 3 made while the map was away.
    void ComeBackAfterProgress() {
        // The first attachment is what makes the controller remember dot 1. After the detach the
        // provider moves on to 3, so the second attachment finds an old dot and a newer one.
        Attach();
        avatars.DetachFromDotProvider();
        provider.meDot = 3;
        provider.markerDot = 3;
        Attach();
    }
    // Steps the walk one frame; true while it runs.
    bool StepWalk() {
        // The engine's frame comes first, so the walk reads the time that has just passed. The
        // order sets how far the avatar gets on each step.
        engine.Step();
        return walk.Step();
    }
    bool MarkerShown() const { return avatars.ProgressMarker()->gameObject()->activeSelf(); }

    Dots dots;
    InfoProvider provider;
    SagaAvatarController avatars;
    // A manual fiber is not run by the engine's frames, so StepWalk alone moves it. Declared after
    // the controller, it is destroyed first, while what the walk uses is still there.
    Fibers::Fiber walk{Fibers::FiberBucket::Manual};
};

TEST_F(SagaAvatarControllerTest, FirstAttachmentPlacesAvatarAndMarkerAtTheFarthestDot) {
    Attach();
    engine::Transform* root = avatars.AvatarRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->gameObject()->name(), "AvatarsRoot");
    EXPECT_EQ(root->parent(), dots.ContentRoot());
    EXPECT_EQ(root->localPosition(), (engine::Vector3{0, 0, -30}));
    // Root and avatar take layer 9 from the content root, which is given that number to make the
    // inheritance visible.
    EXPECT_EQ(root->gameObject()->layer(), 9);
    ASSERT_NE(avatars.GetMeAvatar(), nullptr);
    EXPECT_EQ(avatars.GetMeAvatar()->gameObject()->layer(), 9);
    EXPECT_EQ(Local(avatars.GetMeAvatar()), Dot(1));
    EXPECT_EQ(Local(avatars.ProgressMarker()), Dot(1));
    EXPECT_TRUE(MarkerShown());
    // At a first attachment there is no older state to walk from, so the avatar is placed straight
    // at the provider's dot.
    EXPECT_FALSE(avatars.AnyAvatarsNeedMoving());
    EXPECT_TRUE(avatars.GetMeAvatar()->IsMe());
}

TEST_F(SagaAvatarControllerTest, AfterProgressTheAvatarWalksWithInputBlockedAndTheMarkerHidden) {
    ComeBackAfterProgress();
    ASSERT_NE(avatars.GetMeAvatar(), nullptr);
    EXPECT_EQ(Local(avatars.GetMeAvatar()), Dot(1)) << "rebuilt on the old dot";
    EXPECT_TRUE(avatars.AnyAvatarsNeedMoving());

    walk.Start(avatars.AnimateProgressIfAny());
    // Taken without an engine frame, so the checks below see the very start of the walk.
    ASSERT_TRUE(walk.Step());
    EXPECT_TRUE(OmbrelUI::UICamera::InputDisabled());
    EXPECT_FALSE(MarkerShown());
    EXPECT_EQ(Local(avatars.ProgressMarker()), Dot(3)) << "placed at the new dot, hidden until the walk ends";
    bool wasBetween = false;
    int frames = 0;
    while (StepWalk()) {
        // Keeps a walk that never ends from hanging the test.
        ASSERT_LT(++frames, 200);
        const float y = Local(avatars.GetMeAvatar()).y;
        // Collected over all frames, since the first and last may lie exactly on a dot. A jump
        // from dot 1 to dot 3 would leave it false.
        wasBetween = wasBetween || (y > Dot(1).y && y < Dot(3).y);
        EXPECT_TRUE(OmbrelUI::UICamera::InputDisabled());
        EXPECT_FALSE(MarkerShown());
    }
    EXPECT_TRUE(wasBetween) << "the avatar moves along the curve, not in one jump";
    EXPECT_EQ(Local(avatars.GetMeAvatar()), Dot(3));
    EXPECT_TRUE(MarkerShown());
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
    EXPECT_FALSE(avatars.AnyAvatarsNeedMoving());
    EXPECT_FALSE(avatars.IsAnimating());
}

TEST_F(SagaAvatarControllerTest, RefreshDuringTheWalkChangesNothingAndAfterItSnaps) {
    ComeBackAfterProgress();
    walk.Start(avatars.AnimateProgressIfAny());
    walk.Step();
    MapAvatar* walking = avatars.GetMeAvatar();
    // A newer target appears while the walk to dot 3 is under way. It must neither redirect the
    // walk nor rebuild the avatar that is walking.
    provider.meDot = 4;
    avatars.Refresh();
    EXPECT_EQ(avatars.GetMeAvatar(), walking) << "not rebuilt during the walk";
    while (StepWalk()) {
    }
    EXPECT_EQ(Local(avatars.GetMeAvatar()), Dot(3)) << "the walk went where it was heading";

    // The dot that was ignored during the walk is picked up here. A refresh places the avatar
    // directly, so nothing is left to be walked.
    avatars.Refresh();
    EXPECT_EQ(Local(avatars.GetMeAvatar()), Dot(4));
    EXPECT_FALSE(avatars.AnyAvatarsNeedMoving());
}

TEST_F(SagaAvatarControllerTest, AWalkCutShortLeavesRefreshesWorkingAndTheMoveRemembered) {
    ComeBackAfterProgress();
    walk.Start(avatars.AnimateProgressIfAny());
    walk.Step();
    StepWalk();
    // Ends the walk from outside, before it can reach its own last steps. Input and the animating
    // flag must still be restored, or the map would stay blocked and later refreshes ignored.
    walk.Terminate();
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
    EXPECT_FALSE(avatars.IsAnimating());
    EXPECT_TRUE(avatars.AnyAvatarsNeedMoving()) << "the next post-level sequence still shows the move";

    avatars.DetachFromDotProvider();
    Attach();
    // The cut walk did not count as progress, so the avatar is rebuilt on dot 1 with dot 3 still
    // ahead of it.
    EXPECT_EQ(Local(avatars.GetMeAvatar()), Dot(1));
    avatars.Refresh();
    EXPECT_EQ(Local(avatars.GetMeAvatar()), Dot(3)) << "a refresh is no longer ignored";
}

TEST_F(SagaAvatarControllerTest, RefreshWhileDetachedKeepsTheRememberedState) {
    Attach();
    avatars.DetachFromDotProvider();
    // There is no provider to ask now. The refresh must not overwrite the remembered dots with
    // nothing, because the next attachment starts from them.
    avatars.Refresh();
    ASSERT_TRUE(avatars.CurrentAvatarState());
    // Checked before the first entry is read below.
    ASSERT_EQ(avatars.CurrentAvatarState()->size(), 1u);
    EXPECT_EQ(avatars.CurrentAvatarState()->front().second.dotIndex, 1);
    EXPECT_EQ(avatars.CurrentProgressPosition(), 1);
    Attach();
    ASSERT_NE(avatars.GetMeAvatar(), nullptr);
}

TEST_F(SagaAvatarControllerTest, AProviderWithoutThePlayerLeavesOnlyTheMarker) {
    // An empty value means that the provider knows no dot for the player. The marker has a number
    // of its own and must not depend on the avatar being there.
    provider.meDot.reset();
    provider.markerDot = 2;
    Attach();
    EXPECT_TRUE(avatars.Avatars().empty());
    EXPECT_EQ(avatars.GetMeAvatar(), nullptr);
    EXPECT_EQ(Local(avatars.ProgressMarker()), Dot(2));
    EXPECT_TRUE(MarkerShown());

    // A negative dot hides the marker object without removing it, so its active state can still be
    // asked for.
    provider.markerDot = -1;
    avatars.Refresh();
    EXPECT_FALSE(MarkerShown()) << "no progress position: the marker hides";
}

TEST_F(SagaAvatarControllerTest, ThePlayersAvatarCarriesTheAccountsUserAndDevice) {
    // Set before the attachment, because that is when the avatar is made and given its user.
    account->user = avatar_test::User("facebook", "fb-1");
    Attach();
    MapAvatar* me = avatars.GetMeAvatar();
    ASSERT_TRUE(me->CloudUser);
    EXPECT_EQ(me->CloudUser->ExternalId, std::optional<std::string>("fb-1"));
    EXPECT_EQ(me->DeviceId, "cloud-device");
    // The avatar refers back to the controller that made it, so the controller must outlive its
    // avatars.
    EXPECT_EQ(me->Retriever(), &avatars);
    account->validDevice = false;
    EXPECT_EQ(avatars.GetCloudDeviceId(), std::optional<std::string>(""));
}

TEST_F(SagaAvatarControllerTest, FrameSideFromTheAvatarsPositionAgainstTheBoundsCentre) {
    // The centre is x plus half the width. With x 0 it is 320: an avatar at 320 still gets Right
    // and one at 320.5 gets Left. With x 100 it moves to 420, so 410 gives Right and 430 Left.
    // Empty bounds have no side and give None wherever the avatar stands.
    struct Case {
        engine::Rect bounds;
        float x;
        Side side;
    } cases[] = {{engine::Rect(0, 0, 0, 0), 500, Side::None},
                 {engine::Rect(0, 0, 640, 2000), 320, Side::Right},
                 {engine::Rect(0, 0, 640, 2000), 320.5f, Side::Left},
                 {engine::Rect(0, 0, 640, 2000), 10, Side::Right},
                 {engine::Rect(100, 0, 640, 2000), 410, Side::Right},
                 {engine::Rect(100, 0, 640, 2000), 430, Side::Left}};
    for (const Case& c : cases) {
        // The bounds come in through the attachment, so each case attaches again and detaches
        // before the next.
        avatars.AttachToDotProvider(dots, provider, -30, c.bounds);
        EXPECT_EQ(avatars.DetermineSideFromLocalPosition({c.x, 0, 0}), c.side)
            << "bounds x " << c.bounds.x << " width " << c.bounds.width << ", avatar x " << c.x;
        avatars.DetachFromDotProvider();
    }
}

}  // namespace
}  // namespace saga_core_test
