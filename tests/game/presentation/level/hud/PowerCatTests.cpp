// The power cats: states, the bowl, the charged loops and the firing animations with their returns to idle.
#include "game/presentation/level/hud/PowerCatBlue.h"
#include "game/presentation/level/hud/PowerCatGreen.h"
#include "game/presentation/level/hud/PowerCatRed.h"
#include "game/presentation/level/hud/PowerCatYellow.h"

#include "../LevelEffectsFixture.h"

#include "core/fibers/Fiber.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/skeleton/SkeletonData.h"

#include <gtest/gtest.h>

#include <memory>

namespace powercats {
namespace {

using engine::Vector3;
using leveleffects::testing::kFrame;

// Builds a power cat of a chosen colour in a test engine, runs it over simulated frames and checks
// its state, animation, bowl slot and the objects a firing leaves on its holder. MakeCat returns a
// cat that is initialized and has run one frame, so a test starts from the idle animation. Tests
// read the animation a further frame after SetState. A firing is a coroutine from
// AnimatePowerPiece in a manual fiber, so a test steps both that fiber and the engine in its loop
// and reads times off the loop's own counter.
enum class Colour { Yellow, Red, Blue, Green };

class PowerCatTest : public leveleffects::testing::LevelEffectsTest {
protected:
    // A cat of that colour on its shipped skeleton, with the parts its firing animation reaches.
    PowerCat* MakeCat(Colour colour) {
        // Indexed by the enum's value, Yellow 0 to Green 3, so the paths must keep the order of
        // Colour; a swapped pair would put a cat's component on another cat's skeleton.
        static constexpr const char* kSkeletons[] = {"Skeletons/PowerCatYellow", "Skeletons/PowerCatRed", "Skeletons/PowerCatBlue",
                                                     "Skeletons/PowerCatGreen"};
        engine::GameObject* go = engine.CreateGameObject("Cat");
        go->SetActive(false);
        auto* anim = effects::SkeletonAnimation::AddToGameObject(*go, engine::SkeletonData::Load(kSkeletons[static_cast<int>(colour)]));
        PowerCat* cat = nullptr;
        engine::GameObject* bubble = Child(go, "Bubble");
        switch (colour) {
        case Colour::Yellow: {
            auto* yellow = go->AddComponent<PowerCatYellow>();
            yellow->bubblePivot.Set(bubble);
            yellow->ombrelStarTemplate.Set(Child(go, "Star"));
            // The bones stand at x = -30, 0 and 30, so a star can be told by where it starts; the
            // star test expects the first near -30.
            for (int i = 0; i < 3; ++i) yellow->ombrelStarBones.emplace_back().Set(Child(go, "Bone", {-30.0f + 30 * i, 80, 0})->transform());
            cat = yellow;
            break;
        }
        case Colour::Red: {
            auto* red = go->AddComponent<PowerCatRed>();
            red->bubblePivot.Set(bubble);
            red->fireSpray.Set(Child(go, "Spray")->AddComponent<engine::ParticleSystem>());
            cat = red;
            break;
        }
        case Colour::Blue: {
            auto* blue = go->AddComponent<PowerCatBlue>();
            blue->bubblePivot.Set(bubble);
            engine::GameObject* ribbon = Child(go, "Ribbon");
            auto* notesMesh = ribbon->AddComponent<leveleffects::NotesMesh>();
            notesMesh->nodePositions = {{0, 0, 0}, {0, 200, 0}};
            blue->notesMesh.Set(notesMesh);
            auto* notes = Child(go, "Notes")->AddComponent<leveleffects::AnimatingNotesMesh>();
            notes->notesMesh.Set(notesMesh);
            blue->animatingNotes.Set(notes);
            blue->musicPivot.Set(Child(go, "Music"));
            blue->notesMeshEndPivot.Set(Child(go, "RibbonEnd")->transform());
            cat = blue;
            break;
        }
        case Colour::Green: {
            auto* green = go->AddComponent<PowerCatGreen>();
            green->bubblePivot.Set(bubble);
            green->frog.Set(Child(go, "Frog"));
            green->frogSpawnPivot.Set(Child(go, "FrogSpawn", {20, 40, 0})->transform());
            green->waterSplash.Set(Child(go, "Splash")->AddComponent<engine::ParticleSystem>());
            cat = green;
            break;
        }
        }
        cat->spine.Set(anim);
        cat->pindlesBowlImages = {"bowl_0", "bowl_1", "bowl_2", "bowl_3"};
        cat->bowlSlotNames = {"bowl_back"};
        go->SetActive(true);
        cat->Initialize();
        Frames(1);  // the animation fiber takes its first step in the cat's update
        return cat;
    }
    static std::string Playing(const PowerCat& cat) { return cat.Spine()->AnimationName().value_or(""); }
    static float TrackTime(const PowerCat& cat) {
        auto entry = cat.Spine()->AnimationState()->GetCurrent(0);
        return entry ? entry->trackTime : -1.0f;
    }
    // Reads the attachment from the live skeleton instead of trusting the cat's index. The slot
    // index is used unchecked, so the skeleton must have a slot named bowl.
    static std::string BowlImage(const PowerCat& cat) {
        const engine::Skeleton* skeleton = cat.Spine()->skeleton();
        const engine::Slot& slot = skeleton->slots()[static_cast<std::size_t>(skeleton->data().FindSlot("bowl"))];
        return slot.attachment ? slot.attachment->name : "";
    }
};

// The expected indexes fit the fill held to 0..1, multiplied by the last index and rounded down:
// with four images 0.5 gives 1.5, so 1, and 0.99 gives 2.97, so 2. The last image thus needs a
// full bowl, while 1.5 counts as full and -1 as empty.
TEST_F(PowerCatTest, TheBowlShowsItsImageByFillAndChargedGivesItBackToTheAnimation) {
    PowerCat* cat = MakeCat(Colour::Yellow);
    struct Case { std::vector<std::string> images; float fill; int index; };
    const Case cases[] = {
        {{"bowl_0", "bowl_1", "bowl_2", "bowl_3"}, 0.0f, 0}, {{"bowl_0", "bowl_1", "bowl_2", "bowl_3"}, 1.0f, 3},
        {{"bowl_0", "bowl_1", "bowl_2", "bowl_3"}, 0.5f, 1}, {{"bowl_0", "bowl_1", "bowl_2", "bowl_3"}, 0.99f, 2},
        {{"bowl_2"}, 0.0f, 0}, {{"bowl_2"}, 1.0f, 0},
        {{}, 0.0f, -1},  // no images: none is forced (an index into an empty list before)
        {{"bowl_0", "bowl_1", "bowl_2", "bowl_3"}, 1.5f, 3}, {{"bowl_0", "bowl_1", "bowl_2", "bowl_3"}, -1.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.images.size() << " images, fill " << c.fill);
        cat->pindlesBowlImages = c.images;
        cat->SetBowlFill(c.fill);
        EXPECT_EQ(cat->overrideBowlIndex, c.index);
        Frames(1);
        if (c.index >= 0) {
            EXPECT_EQ(BowlImage(*cat), c.images[static_cast<std::size_t>(c.index)]);
        }
    }
    cat->pindlesBowlImages = {"bowl_0", "bowl_1", "bowl_2", "bowl_3"};
    cat->SetBowlFill(1.0f);
    Frames(1);
    EXPECT_EQ(BowlImage(*cat), "bowl_3");
    cat->SetState(PowerCat::State::Charged);
    EXPECT_EQ(cat->overrideBowlIndex, -1);
}

// The second Happy is set about 0.4 s into the first, and a further 0.4 s passes. Together that is
// past the 0.8 s at which the cat goes idle; had the second call started the animation over, only
// half of that time would have gone by and the state would still be Happy.
TEST_F(PowerCatTest, HappyDoesNotRestartWhileHappyIdleDoesAndHappyEndsInIdle) {
    PowerCat* cat = MakeCat(Colour::Red);
    EXPECT_EQ(Playing(*cat), "idle");
    Seconds(0.5f);
    cat->SetState(PowerCat::State::Idle);
    Frames(1);
    EXPECT_LT(TrackTime(*cat), 0.05f);  // the idle loop started again
    cat->SetState(PowerCat::State::Happy);
    Frames(1);
    EXPECT_EQ(Playing(*cat), "happy");
    Seconds(0.4f);
    const float before = TrackTime(*cat);
    cat->SetState(PowerCat::State::Happy);
    Frames(1);
    EXPECT_GT(TrackTime(*cat), before);
    Seconds(0.4f);  // "happy" lasts 1 s, less 0.2 s
    EXPECT_EQ(cat->CurrentState(), PowerCat::State::Idle);
    EXPECT_EQ(Playing(*cat), "idle");
}

// Counts a replay when the track time drops from one frame to the next. With gaps of at most 14 s,
// 120 s hold at least eight replays (8 * 14 = 112), hence more than 7.
TEST_F(PowerCatTest, IdleWaitsFiveToFourteenSecondsBetweenReplaysWithoutBoredAnimations) {
    PowerCat* cat = MakeCat(Colour::Blue);
    int replays = 0;
    // shortest starts too high and longest too low, so the first gap sets both. previous starts at
    // -1, the lowest value TrackTime gives, so the first frame can't count as a replay.
    float last = 0.0f, shortest = 100.0f, longest = 0.0f, previous = -1.0f;
    for (float t = 0.0f; t < 120.0f; t += kFrame) {
        const float now = TrackTime(*cat);
        if (now < previous) {
            ++replays;
            shortest = std::min(shortest, t - last);
            longest = std::max(longest, t - last);
            last = t;
        }
        previous = now;
        engine.Step(kFrame);
    }
    EXPECT_GT(replays, 7);
    EXPECT_GE(shortest, 4.95f);
    EXPECT_LE(longest, 14.05f);
    EXPECT_EQ(Playing(*cat), "idle");
}

// After the intro the samples must stay between loopStart and loopEnd. Twenty of them 0.37 s apart
// span 7.4 s, enough for red's 5 s loop to wrap once and yellow's 1 s loop seven times, so a cat
// that played on past its loop end would be seen.
TEST_F(PowerCatTest, EachCatPlaysItsChargedIntroThenLoopsBetweenItsEvents) {
    struct Case { Colour colour; const char* animation; float intro, loopStart, loopEnd; };
    const Case cases[] = {{Colour::Yellow, "Eating", 1.0f, 1.0f, 2.0f},
                          {Colour::Red, "EatingPOP", 1.0f, 1.0f, 6.0f},
                          {Colour::Blue, "Eating", 1.0f, 1.0f, 1.6666666f},
                          {Colour::Green, "EatingPop", 2.0f, 2.0f, 2.6666667f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animation);
        PowerCat* cat = MakeCat(c.colour);
        cat->SetState(PowerCat::State::Charged);
        Frames(1);
        EXPECT_EQ(Playing(*cat), c.animation);
        Seconds(c.intro - 0.1f);
        EXPECT_FALSE(cat->ChargedAnimIsLooping());
        Seconds(0.2f);
        EXPECT_TRUE(cat->ChargedAnimIsLooping());
        for (int i = 0; i < 20; ++i) {
            Seconds(0.37f);
            const float time = cat->Spine()->AnimationState()->GetCurrent(0)->AnimationTime();
            EXPECT_GE(time, c.loopStart - 0.02f);
            EXPECT_LE(time, c.loopEnd + 0.02f);
        }
        EXPECT_EQ(cat->CurrentState(), PowerCat::State::Charged);
    }
}

TEST_F(PowerCatTest, EachFiringShowsTheVisualOnceAndReturnsToIdleAfterItsDelay) {
    struct Case { Colour colour; float idleAfter; float spawnedBy; };
    const Case cases[] = {{Colour::Yellow, 3.3333333f, 0.0f}, {Colour::Red, 2.3f, 0.0f},
                          {Colour::Blue, 5.6000004f, 1.55f}, {Colour::Green, 2.3333333f, 1.5333333f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idleAfter);
        PowerCat* cat = MakeCat(c.colour);
        cat->SetState(PowerCat::State::Charged);  // so that blue and green skip their eating intro
        // Longer than the longest charged intro, green's 2 s, so the loop has been reached when
        // the firing starts.
        Seconds(2.5f);
        engine::GameObject* holder = Child(nullptr, "Holder", {0, 400, 0});
        int spawned = 0;
        // Declared ahead of the fiber, like t below, because the callback holds references to them
        // and they must outlive it.
        float spawnedAt = -1.0f;
        float t = 0.0f;
        Fibers::Fiber firing(cat->AnimatePowerPiece(board::PieceId(), holder->transform(), [&] {
            ++spawned;
            spawnedAt = t;
        }), Fibers::FiberBucket::Manual);
        for (; t < c.idleAfter - 0.05f; t += kFrame) {
            firing.Step();
            engine.Step(kFrame);
        }
        EXPECT_EQ(cat->CurrentState(), PowerCat::State::Charged);
        for (; t < c.idleAfter + 0.05f; t += kFrame) {
            firing.Step();
            engine.Step(kFrame);
        }
        EXPECT_EQ(cat->CurrentState(), PowerCat::State::Idle);
        EXPECT_EQ(Playing(*cat), "idle");
        // The 20 s limit turns a firing that doesn't end into a failed expectation instead of an
        // endless loop.
        for (; !firing.IsTerminated() && t < 20.0f; t += kFrame) {
            firing.Step();
            engine.Step(kFrame);
        }
        EXPECT_TRUE(firing.IsTerminated());
        EXPECT_EQ(spawned, 1);
        EXPECT_NEAR(spawnedAt, c.spawnedBy, 0.05f);
        // Asserted, not expected, because the next line reads child 0. Yellow has one visual plus
        // three stars, one for each bone.
        ASSERT_EQ(holder->transform()->childCount(), c.colour == Colour::Yellow ? 4 : 1);  // the visual, and the stars
        EXPECT_EQ(holder->transform()->GetChild(0)->localScale(), Vector3::one());
    }
}

// The eating part comes in front of the charged timing: blue 0.333 + 1.55 = 1.883 s, green 0.667 +
// 1.533 = 2.2 s.
TEST_F(PowerCatTest, BlueAndGreenEatFirstWhenNotCharged) {
    struct Case { Colour colour; float spawnedBy; };
    for (const Case& c : {Case{Colour::Blue, 0.33333337f + 1.55f}, Case{Colour::Green, 0.6666667f + 1.5333333f}}) {
        PowerCat* cat = MakeCat(c.colour);
        engine::GameObject* holder = Child(nullptr, "Holder");
        float t = 0.0f, spawnedAt = -1.0f;
        Fibers::Fiber firing(cat->AnimatePowerPiece(board::PieceId(), holder->transform(), [&] { spawnedAt = t; }),
                             Fibers::FiberBucket::Manual);
        for (; spawnedAt < 0.0f && t < 10.0f; t += kFrame) {
            firing.Step();
            engine.Step(kFrame);
        }
        EXPECT_NEAR(spawnedAt, c.spawnedBy, 0.05f);
    }
}

// Cuts the firing off at 1.6 s, with the ribbon out, and requires the cleanup to happen on
// Terminate, as the coroutine won't reach its own end. The callback is null here, so the firing
// has to cope without one.
TEST_F(PowerCatTest, TerminatingTheBlueFiringResetsTheRibbonAndHidesTheMusic) {
    auto* cat = static_cast<PowerCatBlue*>(MakeCat(Colour::Blue));
    cat->SetState(PowerCat::State::Charged);
    engine::GameObject* holder = Child(nullptr, "Holder", {0, 300, 0});
    Fibers::Fiber firing(cat->AnimatePowerPiece(board::PieceId(), holder->transform(), nullptr), Fibers::FiberBucket::Manual);
    for (float t = 0.0f; t < 1.6f; t += kFrame) {
        firing.Step();
        engine.Step(kFrame);
    }
    EXPECT_TRUE(cat->musicPivot.Peek()->activeSelf());
    EXPECT_GT(cat->notesMesh.Peek()->length, 0.0f);
    EXPECT_GT(cat->notesMesh.Peek()->mesh()->vertexCount(), 0);
    EXPECT_EQ(cat->notesMeshEndPivot.Peek()->position(), Vector3(0, 300, 0));
    firing.Terminate();
    EXPECT_FALSE(cat->musicPivot.Peek()->activeSelf());
    EXPECT_EQ(cat->notesMesh.Peek()->length, 0.0f);
    EXPECT_EQ(cat->animatingNotes.Peek()->length, 0.0f);
    EXPECT_EQ(cat->notesMesh.Peek()->mesh()->vertexCount(), 0);
}

// The cat isn't charged first. Going by the times noted below, "Eating" is at 2 s when the firing
// starts, so the stars leave 0.5, 0.8 and 1.1 s after it: at 0.52 s one star hangs beside the
// visual, at 1.52 s all three do.
TEST_F(PowerCatTest, TheYellowStarsFlyFromTheirBonesIntoTheBubble) {
    auto* cat = static_cast<PowerCatYellow*>(MakeCat(Colour::Yellow));
    engine::GameObject* holder = Child(nullptr, "Holder", {0, 400, 0});
    Fibers::Fiber firing(cat->AnimatePowerPiece(board::PieceId(), holder->transform(), nullptr), Fibers::FiberBucket::Manual);
    // "Idle End" at 2 s; stars at 2.5, 2.8 and 3.1 s of "Eating".
    for (float t = 0.0f; t < 0.52f; t += kFrame) {
        firing.Step();
        engine.Step(kFrame);
    }
    ASSERT_EQ(holder->transform()->childCount(), 2);
    const Vector3 first = holder->transform()->GetChild(1)->position();
    EXPECT_NEAR(first.x, -30.0f, 5.0f);
    for (float t = 0.0f; t < 1.0f; t += kFrame) {
        firing.Step();
        engine.Step(kFrame);
    }
    ASSERT_EQ(holder->transform()->childCount(), 4);
    // Child 0 is the visual, so the stars are 1 to 3. They end on the holder at (0, 400),
    // whichever bone they left from.
    for (int i = 1; i < 4; ++i) {
        EXPECT_NEAR(holder->transform()->GetChild(i)->position().x, 0.0f, 1e-3f);
        EXPECT_NEAR(holder->transform()->GetChild(i)->position().y, 400.0f, 1e-3f);
    }
}

}  // namespace
}  // namespace powercats
