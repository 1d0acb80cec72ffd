// Skeleton helpers: timelines and loops on track 0, event lookups, waits, slot colours, pulsing and frame parity.
#include "game/presentation/effects/SpineColorizer.h"
#include "game/presentation/effects/SpineExtensions.h"

#include "core/fibers/Fiber.h"
#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

namespace effects {
namespace {

using engine::Color;

// Drives real skeletons built from a small JSON asset and checks what the helpers do to track 0,
// slots and colours. The fixture makes one skeleton per test; helpers either answer at once or
// return a coroutine that a Fiber runs while engine.Step advances the animation. A Fiber runs its
// first stretch while it is constructed, so some results are checked before any step. Shared state
// is track 0 and the hook lists on the skeleton and its entry, which finished or terminated
// helpers must leave empty. The expected numbers follow from the event times in this asset and
// steps of 0.1 s.
const char* kLoop = R"({"bones": [{"name": "root"}],
  "slots": [{"name": "hat", "bone": "root"}, {"name": "body", "bone": "root"}],
  "animations": {"Spin": {"duration": 2.0, "events": [
      {"time": 0.5, "name": "Loop_Start"}, {"time": 0.7, "name": "Tick"}, {"time": 1.2, "name": "Tick"},
      {"time": 1.5, "name": "Loop_End"}, {"time": 1.8, "name": "Other_End"}]}}})";

// The engine member is constructed before SetUp runs, so it already exists when the skeleton's
// object is made; the factory call takes no engine argument. The fixture holds the skeleton by raw
// pointer and never deletes it.
class Spine : public ::testing::Test {
protected:
    void SetUp() override {
        auto parsed = engine::AssetValue::Parse(kLoop);
        anim = SkeletonAnimation::NewSkeletonAnimationGameObject(engine::SkeletonData::FromAsset(*parsed, "Spinner"));
        // A fatal failure in SetUp keeps the test body from running, so no test works on an
        // invalid skeleton.
        ASSERT_TRUE(anim->valid());
    }
    // Needs a current entry on track 0, so call it only after something has been played there.
    float Time0() const { return anim->AnimationState()->GetCurrent(0)->trackTime; }

    engine::Engine engine;
    SkeletonAnimation* anim = nullptr;
};

// Names are matched with their case: "tick" finds no event and gives -1, while an unknown
// animation in GetEvents throws instead.
TEST_F(Spine, EventLookupsTakeTheLastOccurrenceAndRefuseUnknownAnimations) {
    EXPECT_FLOAT_EQ(SpineExtensions::GetEventTime(*anim, "Spin", "Tick"), 1.2f);
    EXPECT_EQ(SpineExtensions::GetEventTimings(*anim, "Spin", "Tick"), (std::vector<float>{0.7f, 1.2f}));
    EXPECT_FLOAT_EQ(SpineExtensions::GetEventTime(*anim, "Spin", "tick"), -1.0f);
    EXPECT_TRUE(SpineExtensions::HasAnimation(*anim, "Spin"));
    EXPECT_FALSE(SpineExtensions::HasAnimation(*anim, "spin"));
    EXPECT_THROW(SpineExtensions::GetEvents(*anim, "Nope"), std::invalid_argument);
    EXPECT_EQ(SpineExtensions::GetRandomStartOfLoopEventName(*anim, "Spin"), "Loop_Start");
    // The end is paired with the given start: the answer is Loop_End at 1.5, although Other_End at
    // 1.8 comes later in the animation.
    EXPECT_EQ(SpineExtensions::GetEndOfLoopEventName(*anim, "Spin", "Loop_Start", false), "Loop_End");
    EXPECT_EQ(SpineExtensions::GetEndOfLoopEventName(*anim, "Spin", "", false), "");
    // The return value is the time playback starts from: 1.2 for the later of the two Ticks, and 0
    // when the event is missing, so the animation still plays from its beginning.
    EXPECT_FLOAT_EQ(SpineExtensions::PlayStartingFromEvent(*anim, "Spin", "Tick"), 1.2f);
    EXPECT_FLOAT_EQ(Time0(), 1.2f);
    EXPECT_FLOAT_EQ(SpineExtensions::PlayStartingFromEvent(*anim, "Spin", "Missing"), 0.0f);
}

TEST_F(Spine, TimelineWithRepeatPlaysTheRangeTwiceAndEndsAtItsEnd) {
    Fibers::Fiber fiber(SpineExtensions::PlayTimeline(engine::Ref<SkeletonAnimation>(anim), "Spin", 0.5f, 1.5f, 2.0f, 2.0f));
    std::vector<float> times;
    int endFrame = -1;
    // The loop keeps stepping after the fiber has ended, because the last check reads
    // times[endFrame + 2]. With endFrame at most 21 that is index 23, the last of the 24 samples.
    for (int frame = 0; frame < 24; ++frame) {
        engine.Step(0.1f);
        times.push_back(Time0());
        if (endFrame < 0 && fiber.IsTerminated()) endFrame = frame;
    }
    // Two passes over a range of 1 s take 2 s, or 20 steps of 0.1 s, with one frame of slack
    // either way. These checks are fatal since endFrame is used as an index below.
    ASSERT_GE(endFrame, 19);
    ASSERT_LE(endFrame, 21);
    // Two rising passes over the range: one drop back near the start, halfway through.
    int drops = 0;
    for (int i = 1; i <= endFrame; ++i) {
        EXPECT_GE(times[i], 0.5f - 1e-4f);
        EXPECT_LE(times[i], 1.5f + 1e-4f);
        if (times[i] < times[i - 1]) {
            ++drops;
            // The division is on integers: endFrame 19 gives 9 and accepts a drop at frames 8 to
            // 10, while 20 or 21 gives 10 and accepts 9 to 11.
            EXPECT_NEAR(i, endFrame / 2, 1);
        }
    }
    EXPECT_EQ(drops, 1);
    EXPECT_NEAR(times[endFrame], 1.5f, 1e-4f);  // the last value is the range's end
    EXPECT_TRUE(anim->_UpdateLocal().empty());  // its hook is gone; the entry plays on
    EXPECT_GT(times[endFrame + 2], 1.5f);
}

TEST_F(Spine, LoopBetweenEventsWrapsForItsDurationOrUntilTerminated) {
    // A duration of 0 means the loop has no end of its own; 1.0 makes it stop by itself.
    for (float duration : {0.0f, 1.0f}) {
        SCOPED_TRACE(duration);
        Fibers::Fiber fiber(SpineExtensions::PlayLoopBetweenEvents(engine::Ref<SkeletonAnimation>(anim), "Spin", "Loop_Start",
                                                                   "Loop_End", duration));
        // Both start outside the animation's 0 to 2 s, so the first sample replaces them.
        float lowest = 10, highest = -1;
        int frames = 0;
        // The cap of 40 frames, 4 s of playback, ends the loop for the endless case, which wraps
        // its 1 s range several times in that span.
        while (!fiber.IsTerminated() && frames < 40) {
            engine.Step(0.1f);
            ++frames;
            lowest = std::min(lowest, Time0());
            highest = std::max(highest, Time0());
        }
        EXPECT_GE(lowest, 0.5f - 1e-4f);
        EXPECT_LE(highest, 1.5f + 1e-4f);
        if (duration > 0) {
            EXPECT_EQ(frames, 10);  // ends in the frame whose subtracted time reaches 1 s
        } else {
            EXPECT_EQ(frames, 40);
            fiber.Terminate();
        }
        // Holds for both ways out: the loop removes its update hook when it finishes and also when
        // the fiber is terminated from outside.
        EXPECT_TRUE(anim->_UpdateLocal().empty());
    }
    // With an unknown start event the coroutine ends during the Fiber's construction, before any
    // frame is stepped.
    Fibers::Fiber missing(SpineExtensions::PlayLoopBetweenEvents(engine::Ref<SkeletonAnimation>(anim), "Spin", "Nope", "Loop_End", 0));
    EXPECT_TRUE(missing.IsTerminated());
}

TEST_F(Spine, WaitsEndOnTheirEventAndWaitUntilEventReportsTheTimeLeft) {
    // This one must come first: it starts Spin on track 0, and WaitUntilEvent below needs a
    // current entry there.
    Fibers::Fiber untilTick(SpineExtensions::PlayUntilEvent(engine::Ref<SkeletonAnimation>(anim), "Spin", "Tick"));
    Fibers::Fiber forEnd(SpineExtensions::WaitForEvent(engine::Ref<SkeletonAnimation>(anim), "Loop_End"));
    float left = -1;
    Fibers::Fiber until(SpineExtensions::WaitUntilEvent(engine::Ref<SkeletonAnimation>(anim), "Spin", "Other_End",
                                                        [&](float seconds) { left = seconds; }));
    // No frame has passed, so the time left is the whole 1.8 s up to Other_End. The callback has
    // already run inside the Fiber's constructor.
    EXPECT_FLOAT_EQ(left, 1.8f);
    int frame = 0;
    // The wait ends on the first Tick, at 0.7, unlike GetEventTime, which reports the last one.
    // The frame counter runs on through the loops below, so each expected count is measured from
    // the start: 1.5 s gives 15 + 1 and 1.8 s gives 18 + 1.
    for (; frame < 30 && !untilTick.IsTerminated(); ++frame) engine.Step(0.1f);
    EXPECT_EQ(frame, 8);  // fired in frame 7's skeleton update, seen by the fiber in the next
    for (; frame < 30 && !forEnd.IsTerminated(); ++frame) engine.Step(0.1f);
    EXPECT_EQ(frame, 16);
    EXPECT_FALSE(until.IsTerminated());
    for (; frame < 30 && !until.IsTerminated(); ++frame) engine.Step(0.1f);
    EXPECT_EQ(frame, 19);
    // All three waits have taken their handlers off the entry.
    EXPECT_TRUE(anim->AnimationState()->GetCurrent(0)->EventFired().empty());

    // Without a current entry there is no time left to report, so the wait throws, and the
    // exception leaves through the Fiber's constructor.
    anim->AnimationState()->ClearTrack(0);
    EXPECT_THROW(Fibers::Fiber(SpineExtensions::WaitUntilEvent(engine::Ref<SkeletonAnimation>(anim), "Spin", "Tick", [](float) {})),
                 std::logic_error);
}

TEST_F(Spine, SlotColoursAndPulsatorFollowTheirCurves) {
    engine::Skeleton& skeleton = *anim->skeleton();
    // Hiding writes zero to all four channels and showing writes opaque white. A slot name the
    // skeleton lacks is ignored.
    SpineExtensions::TryShowSlot(skeleton, "hat", false);
    EXPECT_EQ(skeleton.FindSlot("hat")->color, Color(0, 0, 0, 0));
    SpineExtensions::TryShowSlot(skeleton, "hat", true);
    EXPECT_EQ(skeleton.FindSlot("hat")->color, Color(1, 1, 1, 1));
    SpineExtensions::TryShowSlot(skeleton, "nope", false);

    auto* colorizer = anim->gameObject()->AddComponent<SpineColorizer>();
    auto* pulsator = anim->gameObject()->AddComponent<SpineColorPulsator>();
    pulsator->SetColorA(Color(1, 0, 0, 1));
    pulsator->colorB = Color(0, 0, 1, 1);
    // The pulse starts midway between the two colours, reaches colorB at 0.25 and colour A at
    // 0.75. Setting elapsed directly tests the curve without stepping frames.
    const std::pair<float, Color> cases[] = {{0.0f, Color(0.5f, 0, 0.5f, 1)}, {0.25f, Color(0, 0, 1, 1)}, {0.75f, Color(1, 0, 0, 1)}};
    for (auto& [elapsed, expected] : cases) {
        pulsator->elapsed = elapsed;
        Color c = pulsator->CurrentColor();
        EXPECT_NEAR(c.r, expected.r, 1e-4f) << elapsed;
        EXPECT_NEAR(c.b, expected.b, 1e-4f) << elapsed;
    }
    // The filter returns true for hat only. After one step hat differs from the colorizer's colour
    // while body has it, and the skeleton's own colour stays white.
    pulsator->SetSlotFilter([](const engine::Slot& s) { return s.data->name == "hat"; });
    engine.Step(0.1f);
    EXPECT_EQ(skeleton.color(), Color::white());
    EXPECT_NE(skeleton.FindSlot("hat")->color, colorizer->color);
    EXPECT_EQ(skeleton.FindSlot("body")->color, colorizer->color);
    // The colorizer gets a dark grey before the pulsator is disabled, so the white found on hat
    // afterwards cannot have come from the colorizer's current colour.
    colorizer->color = Color(0.2f, 0.2f, 0.2f, 1);
    pulsator->SetEnabled(false);
    EXPECT_EQ(skeleton.color(), Color::white());  // back to the colour it started with
    EXPECT_EQ(skeleton.FindSlot("hat")->color, Color::white());
}

TEST_F(Spine, SuccessiveSkeletonsTakeOppositeFrameParities) {
    auto* second = SkeletonAnimation::NewSkeletonAnimationGameObject(anim->skeletonData());
    // Only the difference is checked, so the test holds whichever parity the fixture's skeleton
    // took.
    EXPECT_NE(anim->updateOnEvenFrames, second->updateOnEvenFrames);
    EXPECT_FALSE(second->AnimationName());  // none set yet
    second->SetAnimationName("Spin");
    EXPECT_EQ(second->AnimationName().value_or(""), "Spin");
}

}  // namespace
}  // namespace effects
