// The visual gifts: skin by tier, the open animation's switch to its open idle, a paused present,
// and hiding with or without an extension.
#include "core/fibers/Fiber.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/rewards/gifts/BasicVisualGift.h"
#include "game/rewards/gifts/SagaVisualGiftExtension.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace visualgifts_test {
namespace {

namespace R = VantrelModules::Rewards;
using rewards::GiftRewardTier;

// A present with one bone and the skins and animations the tests name. It has both "default" and
// "Default", so the spelling of a skin matters, and it has no skin for DIAMOND. "opening" lasts
// 0.5 s, which the test of the open idle relies on.
const char* kPresent = R"({"bones": [{"name": "root"}], "slots": [{"name": "box", "bone": "root"}],
  "skins": {"default": {}, "Default": {}, "Regular": {}, "Silver": {}, "Gold": {}, "First": {}, "Second": {}, "Third": {}},
  "animations": {"locked": {"duration": 1.0}, "Claim": {"duration": 1.0}, "opening": {"duration": 0.5},
                 "Still_Open": {"duration": 1.0}}})";

class GiftsTest : public ::testing::Test {
protected:
    // The engine member is constructed before this body runs, so the present has a scene to be
    // created in.
    GiftsTest() {
        auto parsed = engine::AssetValue::Parse(kPresent);
        present = effects::SkeletonAnimation::NewSkeletonAnimationGameObject(engine::SkeletonData::FromAsset(*parsed, "Present"));
    }
    std::shared_ptr<rewards::SagaRewardData> Record(GiftRewardTier tier) {
        auto record = std::make_shared<rewards::SagaRewardData>();
        record->RewardTier = tier;
        return record;
    }
    // Steps the routine to its end at 0.05 s a frame, so the routine has to end by itself. The
    // extra frames let animations play on after it, for switches that happen later than the
    // routine's last step.
    void Run(Fibers::Coroutine routine, int extraFrames = 0) {
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(std::move(routine));
        while (fiber.Step()) engine.Step(0.05f);
        for (int i = 0; i < extraFrames; ++i) engine.Step(0.05f);
    }
    // Empty while the skeleton has no skin set.
    std::string Skin() const { return present->skeleton()->skin() ? present->skeleton()->skin()->name : ""; }

    engine::Engine engine;
    effects::SkeletonAnimation* present = nullptr;
    // Names in the order they were played, with " loop" added to the looping ones, so that a test
    // can compare order and looping in one go.
    std::vector<std::string> Played() const {
        std::vector<std::string> names;
        for (const auto& each : present->AnimationState()->played()) names.push_back(each.name + (each.loop ? " loop" : ""));
        return names;
    }
};

TEST_F(GiftsTest, ABasicGiftTakesItsSkinByTierOrFromItsOverrideList) {
    struct Case {
        std::vector<std::string> overrides;
        GiftRewardTier tier;
        const char* skin;
    };
    // Without overrides the tier picks a named skin: BRONZE is "Regular", and DIAMOND and DEFAULT
    // fall back to "Default". With overrides the tier picks a place in the list: BRONZE the first,
    // SILVER the second, GOLD the third. DIAMOND takes the last entry and DEFAULT the first.
    const Case cases[] = {
        {{}, GiftRewardTier::BRONZE, "Regular"},
        {{}, GiftRewardTier::GOLD, "Gold"},
        {{}, GiftRewardTier::DIAMOND, "Default"},
        {{}, GiftRewardTier::DEFAULT, "Default"},
        {{"First", "Second", "Third"}, GiftRewardTier::DEFAULT, "First"},
        {{"First", "Second", "Third"}, GiftRewardTier::BRONZE, "First"},
        {{"First", "Second", "Third"}, GiftRewardTier::SILVER, "Second"},
        {{"First", "Second", "Third"}, GiftRewardTier::GOLD, "Third"},
        {{"First", "Second", "Third"}, GiftRewardTier::DIAMOND, "Third"},
    };
    // The cases share one present, so Init has to replace the skin left by the case before.
    // DIAMOND follows GOLD, for example, and would still show "Gold" if Init left the skin alone.
    for (const Case& c : cases) {
        engine::GameObject* object = engine::GameObject::Create("Gift");
        auto* gift = object->AddComponent<R::SagaBasicVisualGift>();
        auto* extension = object->AddComponent<R::BasicVisualGiftExtension>();
        // The present and the overrides are set before Init, which applies the skin.
        extension->rewardPresent = present;
        extension->overrideSkinNamesByTier = c.overrides;
        gift->Init(Record(c.tier));
        EXPECT_EQ(Skin(), c.skin) << static_cast<int>(c.tier) << " with " << c.overrides.size() << " overrides";
        EXPECT_FALSE(object->activeSelf()) << "hidden until it appears";
    }
}

TEST_F(GiftsTest, AnOpenedGiftSwitchesToItsOpenIdleOnceEvenFromAPausedPresent) {
    engine::GameObject* object = engine::GameObject::Create("Gift");
    auto* gift = object->AddComponent<rewards::SagaVisualGift>();
    auto* extension = object->AddComponent<R::SagaVisualGiftExtension>();
    extension->sagaVisualGiftSettingsApplier.elements.rewardPresent = present;
    gift->Init(Record(GiftRewardTier::GOLD));
    Run(gift->Appear());
    EXPECT_TRUE(object->activeSelf());
    // Freezes the present. Opening has to set the time scale back to 1, or "opening" would not
    // reach its end and the idle would not follow.
    present->timeScale = 0.0f;
    // Forty more frames are 2 s, well past the 0.5 s of "opening" and the 1 s of "Still_Open", so
    // a second switch to the idle would show up in the list.
    Run(gift->AnimateOpen(), 40);
    EXPECT_EQ(present->timeScale, 1.0f);
    EXPECT_EQ(Played(), (std::vector<std::string>{"locked loop", "Claim loop", "opening", "Still_Open loop"}));
    // The extension keeps the track of the opening even after the idle has taken over.
    ASSERT_TRUE(extension->OpenAnimationTrack());
    EXPECT_EQ(extension->OpenAnimationTrack()->animation->name, "opening");
}

TEST_F(GiftsTest, DisappearHidesTheGiftWithOrWithoutAnExtensionAndAGiftWithoutOneNeverShows) {
    for (bool withExtension : {true, false}) {
        engine::GameObject* object = engine::GameObject::Create("Gift");
        auto* gift = object->AddComponent<rewards::SagaVisualGift>();
        if (withExtension) object->AddComponent<R::SagaVisualGiftExtension>();
        gift->Init(Record(GiftRewardTier::SILVER));
        Run(gift->Appear());
        // Without an extension Appear leaves the gift hidden, as Init left it.
        EXPECT_EQ(object->activeSelf(), withExtension);
        // Opening has to come to an end without an extension too, or Run would not return.
        Run(gift->AnimateOpen());
        // Shown by hand, because the gift without an extension is still hidden here and the check
        // after Disappear would pass without proving anything.
        object->SetActive(true);
        Run(gift->Disappear());
        EXPECT_FALSE(object->activeSelf()) << withExtension;
    }
}

}  // namespace
}  // namespace visualgifts_test
