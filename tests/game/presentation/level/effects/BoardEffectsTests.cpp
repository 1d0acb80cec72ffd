// The seagull, the vignette, the booster stamp, the flying ink and the fire.
#include "game/presentation/level/effects/BoardEffects.h"
#include "game/presentation/level/effects/FlyingInkEffect.h"
#include "game/presentation/level/effects/SeagullEffect.h"

#include "../LevelEffectsFixture.h"

#include "engine/console/Debug.h"
#include "engine/rendering/ParticleSystem.h"
#include "game/board/modules/Seagull.h"
#include "ui/toolkit/elements/animators/CameraShaker.h"
#include "ui/toolkit/text/UISprite.h"

#include <gtest/gtest.h>

#include <cmath>

namespace leveleffects {
namespace {

using engine::Vector3;
using testing::LevelEffectsTest;

// Plays the effects from small JSON templates on simulated time and checks what they show at
// chosen moments. A template has to be registered under its name before an effect is spawned by
// that name; after that the tests step frames or seconds, so every check belongs to the sum of the
// steps before it. An effect has ended when its game object turns inactive. The background seagull
// tests also fill context.seagulls before the spawn, while the others fly through the handle that
// SpawnSeagullFlight returns.
class SeagullTest : public LevelEffectsTest {
protected:
    void SetUp() override {
        Template("SeagullEffect", R"({"components": [{"class": "SeagullEffect", "fields": {
            "seagullTransform": "Bird", "spine": "Bird", "flyArea": "Area"}}],
          "children": [{"name": "Bird", "components": [{"class": "SkeletonAnimation", "fields": {"skeletonDataAsset": "Skeletons/Seagull"}}]},
                       {"name": "Area", "components": [{"class": "UIElement", "fields": {"mSize": [600, 400]}}]}]})");
    }
    // An interval of 0 makes the seagull ready at once and 5 keeps it waiting. The flag is
    // captured by value, so the config function can still be called after this method has
    // returned.
    void ReadySeagulls(bool ready) {
        context.seagulls = std::make_shared<board::SeagullManager>(nullptr, [ready] {
            board::SeagullConfig config;
            config.IsActive = true;
            config.SpawnIntervalInLevelEnds = ready ? 0 : 5;
            return config;
        });
    }
};

TEST_F(SeagullTest, WithoutParametersAReadySeagullEndsAfterOneFrameAndNeverCounts) {
    ReadySeagulls(true);
    auto* gull = Spawn<SeagullEffect>("SeagullEffect");
    ASSERT_NE(gull, nullptr);
    // The gull is already active here, yet it must not count as a playing effect, not even for its
    // single frame.
    EXPECT_FALSE(Pool().AnyEffectsPlaying());
    EXPECT_TRUE(gull->gameObject()->activeSelf());
    Frames(1);
    EXPECT_FALSE(gull->gameObject()->activeSelf());
}

TEST_F(SeagullTest, ABackgroundFlightCrossesTheAreaWithoutCountingOrPushingLaterEffects) {
    ReadySeagulls(false);
    Template("Puff", R"({"components": [{"class": "AnimatingParticleEffect"}]})");
    const float alone = Pool().SpawnEffect("Puff", {}, 0)->transform()->position().z;
    // These frames let the first Puff finish, so that only the gull could make the pool busy or
    // change the depth of the second Puff.
    Frames(2);
    auto* gull = Spawn<SeagullEffect>("SeagullEffect");
    ASSERT_NE(gull, nullptr);
    Frames(2);
    EXPECT_FALSE(Pool().AnyEffectsPlaying());
    EXPECT_FLOAT_EQ(Pool().SpawnEffect("Puff", {}, 0)->transform()->position().z, alone);
    // The feature's background flight: 4 to 8 s, smaller than near.
    EXPECT_LT(std::fabs(Find(gull, "Bird")->localScale().y), 1.0f);
    Seconds(8.1f);
    EXPECT_FALSE(gull->gameObject()->activeSelf());
}

TEST_F(SeagullTest, AHitHalfwayThroughASixSecondFlightArrivesOneAndAHalfSecondsLater) {
    int finished = 0;
    board::SeagullSetupParameters flight;
    flight.height = 1.0f;
    flight.distanceAway = 0.0f;
    flight.flyDuration = 6.0f;
    flight.flyLeft = true;
    std::shared_ptr<board::ISeagullFlight> handle = SpawnSeagullFlight(Pool(), flight, 3);
    ASSERT_NE(handle, nullptr);
    handle->SetFinishedCallback([&] { ++finished; });
    // The handle offers only the flight's interface, so the effect itself is taken from the end of
    // the running list, where the newest spawn stands.
    auto* gull = dynamic_cast<SeagullEffect*>(Pool().runningEffects().back().Get());
    ASSERT_NE(gull, nullptr);
    const Vector3 destination = gull->FlyAreaPoint(0.0f, 1.0f);
    // No distance and full height on a leftward flight give the upper left corner of the 600 by
    // 400 area: half the width to the left and half the height up.
    EXPECT_EQ(destination, gull->transform()->position() + Vector3(-300, 200, 0));
    Seconds(3.0f);
    EXPECT_NEAR(handle->WorldPosition().x, 0.0f, 5.0f);  // halfway from x 300 to −300
    handle->Hit();
    EXPECT_EQ(gull->spine.Peek()->AnimationName().value_or(""), "Hit");
    Seconds(1.45f);
    EXPECT_GT(handle->WorldPosition().x, destination.x + 1.0f);
    EXPECT_EQ(finished, 0);
    Seconds(0.1f);
    EXPECT_NEAR(handle->WorldPosition().x, destination.x, 1e-3f);
    Frames(1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(gull->gameObject()->activeSelf());
}

// Terminating after 1 s of 6 must run the callback during the call itself, and the second that
// follows must not run it again. A module waiting for the flight would otherwise hang or finish
// twice.
TEST_F(SeagullTest, AFlightCutShortStillTellsTheModuleItFinished) {
    board::SeagullSetupParameters flight;
    flight.flyDuration = 6.0f;
    std::shared_ptr<board::ISeagullFlight> handle = SpawnSeagullFlight(Pool(), flight, 0);
    ASSERT_NE(handle, nullptr);
    int finished = 0;
    handle->SetFinishedCallback([&] { ++finished; });
    Seconds(1.0f);
    handle->Terminate();
    EXPECT_EQ(finished, 1);
    Seconds(1.0f);
    EXPECT_EQ(finished, 1);
}

class BoardEffectsTest : public LevelEffectsTest {};

TEST_F(BoardEffectsTest, TheVignetteEndsAtItsOwnAlphaNeverOpaque) {
    Template("VignetteEffect", R"({"components": [{"class": "VignetteEffect", "fields": {"vignette": "Shade",
        "alphaCurve": [[0, 0], [0.5, 1]]}}], "children": [{"name": "Shade", "components": [{"class": "UIElement"}, {"class": "UISprite"}]}]})");
    struct Case { effects::EffectParameters parameters; float seconds; };
    // Without a parameter the curve's own 0.5 s is the duration; a parameter of 1.5 stretches the
    // same curve to 1.5 s. Both runs must start from alpha 0, even on an instance that has already
    // faded in.
    for (const Case& c : {Case{{}, 0.5f}, Case{{1.5f}, 1.5f}}) {
        auto* vignette = Spawn<VignetteEffect>("VignetteEffect", c.parameters);
        ASSERT_NE(vignette, nullptr);
        auto* shade = Find(vignette, "Shade")->gameObject()->GetComponent<OmbrelUI::UIWidget>();
        EXPECT_FLOAT_EQ(shade->Alpha(), 0.0f);
        Seconds(c.seconds - 0.1f);
        EXPECT_TRUE(vignette->gameObject()->activeSelf());
        EXPECT_LT(shade->Alpha(), 149.0f / 255.0f);
        // This moment is 0.05 s past the end of the fade, so the alpha must have stopped at
        // 149/255, about 0.58, although the curve itself reaches 1.
        Seconds(0.15f);
        EXPECT_FLOAT_EQ(shade->Alpha(), 149.0f / 255.0f);
        Frames(2);
        EXPECT_FALSE(vignette->gameObject()->activeSelf());
    }
}

// The stamp is hidden for 0.1 s, lands for 0.2 s, shakes for 0.3 s and stays for 0.5 s, 1.1 s in
// all. The checks fall at 0.12, 0.35, 0.65 and 1.15 s, each shortly after one of those changes.
TEST_F(BoardEffectsTest, TheStampLandsThenShakesTheCamerasAndEndsAfterHalfASecond) {
    Template("OneTurnBoosterStampEffect", R"({"components": [{"class": "OneTurnBoosterStampEffect", "fields": {"stamp": "Stamp"}}],
        "children": [{"name": "Stamp"}]})");
    auto* stamp = Spawn<OneTurnBoosterStampEffect>("OneTurnBoosterStampEffect");
    ASSERT_NE(stamp, nullptr);
    engine::Transform* shown = Find(stamp, "Stamp");
    EXPECT_FALSE(shown->gameObject()->activeSelf());
    Seconds(0.12f);
    EXPECT_TRUE(shown->gameObject()->activeSelf());
    EXPECT_GT(shown->localScale().x, 4.0f);
    EXPECT_FALSE(OmbrelUI::CameraShaker::isShaking());
    Seconds(0.23f);
    EXPECT_FLOAT_EQ(shown->localScale().x, 1.0f);
    EXPECT_NEAR(shown->localEulerAngles().z, 0.0f, 1e-3f);
    EXPECT_TRUE(OmbrelUI::CameraShaker::isShaking());
    Seconds(0.3f);
    EXPECT_FALSE(OmbrelUI::CameraShaker::isShaking());
    EXPECT_TRUE(stamp->gameObject()->activeSelf());
    Seconds(0.5f);
    EXPECT_FALSE(stamp->gameObject()->activeSelf());
}

TEST_F(BoardEffectsTest, InkFacesItsWayGrowsAndNeedsADestination) {
    Template("FlyingInk", R"({"components": [{"class": "FlyingInkEffect", "fields": {"curve": [[0, 0], [1, 1]], "scaleAmount": 3}}]})");
    engine::GameObject* target = Child(nullptr, "Counter", {400, 300, 0});
    auto* ink = Spawn<FlyingInkEffect>("FlyingInk", {target->transform()});
    ASSERT_NE(ink, nullptr);
    EXPECT_NEAR(ink->destination.y, 300.0f, 1e-3f);
    // The height is the target's own, but the x may lie up to 50 to either side of it, so the
    // later checks read the destination from the effect instead of assuming 400.
    EXPECT_NEAR(ink->destination.x, 400.0f, 50.0f);
    Seconds(0.5f);
    const Vector3 way = ink->destination - Vector3(0, 0, 0);
    EXPECT_NEAR(ink->transform()->localEulerAngles().z, std::atan2(way.y, way.x) * engine::Mathf::Rad2Deg, 0.5f);
    // The scale runs from 0.5 to 3 along the flight, so halfway it is 0.5 + 0.5 * 2.5 = 1.75.
    EXPECT_NEAR(ink->transform()->localScale().x, 0.5f + 0.5f * 2.5f, 0.1f);
    Seconds(0.55f);
    EXPECT_NEAR(ink->transform()->position().x, ink->destination.x, 1e-3f);
    EXPECT_FLOAT_EQ(ink->transform()->localScale().x, 3.0f);
    Frames(1);
    EXPECT_FALSE(ink->gameObject()->activeSelf());

    // Warnings are compared with the count before the spawn, so only the missing destination can
    // add the one expected. The effect is still spawned and ends by itself after a frame.
    const std::size_t warnings = engine.console().count(engine::LogType::Warning);
    auto* lost = Spawn<FlyingInkEffect>("FlyingInk");
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(engine.console().count(engine::LogType::Warning), warnings + 1);
    EXPECT_EQ(engine.console().count(engine::LogType::Error), 0u);
    Frames(1);
    EXPECT_FALSE(lost->gameObject()->activeSelf());
}

TEST_F(BoardEffectsTest, FireFadesOverItsParticlesAndIsMirroredOnlyByTheCosmeticStream) {
    Template("BurnEffect", R"({"components": [{"class": "BurningParticleEffect", "fields": {"particles": "Sparks", "fire": "Fire",
        "alphaCurve": [[0, 1], [1, 0]]}}],
      "children": [{"name": "Sparks", "components": [{"class": "ParticleSystem", "fields": {"duration": 0.5, "startLifetime": 0.3}}],
                    "children": [{"name": "Late", "components": [{"class": "ParticleSystem", "fields": {"startDelay": 0.4, "duration": 0.4, "startLifetime": 0}}]}]},
                   {"name": "Fire", "components": [{"class": "SkeletonAnimation", "fields": {"skeletonDataAsset": "Skeletons/Fire"}}]}]})");
    int mirrored = 0;
    for (int i = 0; i < 8; ++i) {
        auto* fire = Spawn<BurningParticleEffect>("BurnEffect");
        ASSERT_NE(fire, nullptr);
        mirrored += Find(fire, "Fire")->localScale().x < 0 ? 1 : 0;
        // Undoes the mirroring, so that a flip counted in a later pass comes from that pass's own
        // spawn and not from a reused instance.
        Find(fire, "Fire")->SetLocalScale(Vector3::one());
        // Both systems run until 0.8 s: 0.5 + 0.3 for the sparks and 0.4 + 0.4 + 0 for the delayed
        // child. The 1 s curve is spread over that time, which is why the alpha is near 0.5 after
        // 0.4 s.
        EXPECT_FLOAT_EQ(LongestParticleTime(fire->particles.Peek()), 0.8f);
        Seconds(0.4f);
        EXPECT_NEAR(fire->fire.Peek()->skeleton()->color().a, 0.5f, 0.05f);
        Seconds(0.45f);
        EXPECT_FALSE(fire->gameObject()->activeSelf());
    }
    // Among eight spawns both outcomes must turn up, so a fire that is never mirrored fails here,
    // and so does one that always is.
    EXPECT_GT(mirrored, 0);
    EXPECT_LT(mirrored, 8);
}

}  // namespace
}  // namespace leveleffects
