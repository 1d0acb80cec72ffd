/*
 * Follows a song from its parts to the cats that sing it. VoiceAssigner hands out each part once,
 * SingingBand asks it on behalf of its slots and loads the results into their audio sources, and
 * SingingCharacter turns the sound level into squash and mouth movement. The band tests build
 * their slots with MakeBand, set a song, and then start singing or drop the cats in. Time passes
 * only when a test steps the engine, so positions and waits can be compared with exact frame
 * times.
 */
#include "BandFixture.h"

#include "engine/audio/AudioSystem.h"
#include "game/audio/band/VoiceAssigner.h"
#include "game/presentation/effects/SkeletonAnimation.h"

#include <algorithm>
#include <optional>

namespace band::testing {
namespace {

using VT = VoiceType;

// Gives null for a character without a part, so silent slots can be compared like the others.
const engine::AudioClip* ClipOf(SingingCharacter* c) { return c->Voice() ? c->Voice()->clip.get() : nullptr; }
// The song must hold a part of this type; an empty entry would be dereferenced.
const engine::AudioClip* PartOf(const MultiTrack& song, VT type) { return song.voices[static_cast<std::size_t>(type)]->clip.get(); }

TEST(VoiceAssigner, GivesThePreferredOrNextFreeTypeWrappingAndEachPartOnce) {
    const std::shared_ptr<MultiTrack> song = Song({{VT::Soprano, 0.0f}, {VT::Bass, 0.0f}});
    struct Case {
        std::vector<VT> asks;
        std::vector<std::optional<VT>> given;
    };
    // The search starts at the type asked for, moves upwards and wraps from the last type to the
    // first. In the first row Bass goes to the first ask, the second passes the empty types after
    // Bass and wraps to Soprano, and the third finds both parts taken.
    const std::vector<Case> cases = {
        {{VT::Bass, VT::Bass, VT::Bass}, {VT::Bass, VT::Soprano, std::nullopt}},
        {{VT::Alternate_Small, VT::Tenor}, {VT::Soprano, VT::Bass}},
        {{VT::Alto, VT::Alternate_Big}, {VT::Bass, VT::Soprano}},
    };
    for (const Case& c : cases) {
        // One assigner per row, because it remembers which parts it has given away.
        VoiceAssigner assigner(*song);
        for (std::size_t i = 0; i < c.asks.size(); ++i) {
            const auto voice = assigner.GrabVoice(c.asks[i]);
            ASSERT_EQ(voice.has_value(), c.given[i].has_value()) << i;
            if (voice) {
                EXPECT_EQ(voice->clip.get(), PartOf(*song, *c.given[i])) << i;
            }
        }
    }
    // A song with no voice list at all must also give nothing, rather than index into an empty
    // vector.
    MultiTrack empty;
    EXPECT_FALSE(VoiceAssigner(empty).GrabVoice(VT::Soprano));
}

TEST_F(BandTest, TheHighestPreferenceIsServedFirstAndSingersWithoutAPartStaySilent) {
    // Serving order decides the result here. By preference, slot 3 takes Soprano, slot 2 takes
    // Bass and the two Tenors find nothing left. In plain slot order the Tenors would have taken
    // both parts.
    SingingBand* band = MakeBand({VT::Tenor, VT::Tenor, VT::Bass, VT::Alternate_Small});
    const auto song = Song({{VT::Soprano, 0.0f}, {VT::Bass, 0.0f}});
    band->SetMultiTrack(song);
    const auto& slots = band->Slots();
    EXPECT_EQ(ClipOf(slots[3]), PartOf(*song, VT::Soprano)) << "served first, wrapping from 5 to 0";
    EXPECT_EQ(ClipOf(slots[2]), PartOf(*song, VT::Bass));
    EXPECT_EQ(ClipOf(slots[0]), nullptr);
    EXPECT_EQ(ClipOf(slots[1]), nullptr);
    EXPECT_EQ(slots[0]->AudioSource()->clip, nullptr);
    EXPECT_EQ(band->BackgroundSource()->clip, song->backgroundAudio);
}

TEST_F(BandTest, EqualSingersKeepSlotOrderAndASharedClipIsSilencedInTheLaterSlot) {
    SingingBand* band = MakeBand({VT::Tenor, VT::Tenor, VT::Soprano, VT::Soprano});
    auto song = Song({{VT::Soprano, 0.0f}, {VT::Tenor, 0.0f}, {VT::Alto, 0.0f}, {VT::Bass, 0.0f}});
    // Tenor and Alto now point to the same clip object. Slots 0 and 1 receive those two parts, so
    // they would play identical sound; the later one keeps its clip but gets volume 0.
    song->voices[static_cast<std::size_t>(VT::Alto)]->clip = song->voices[static_cast<std::size_t>(VT::Tenor)]->clip;
    band->SetMultiTrack(song);
    const auto& slots = band->Slots();
    EXPECT_EQ(ClipOf(slots[0]), PartOf(*song, VT::Tenor));
    EXPECT_EQ(ClipOf(slots[1]), PartOf(*song, VT::Alto)) << "the second Tenor takes the next free part";
    EXPECT_EQ(ClipOf(slots[2]), PartOf(*song, VT::Soprano));
    // The second Soprano is served last: Soprano, Tenor and Alto are gone by then, which leaves
    // Bass.
    EXPECT_EQ(ClipOf(slots[3]), PartOf(*song, VT::Bass));
    EXPECT_EQ(slots[0]->AudioSource()->volume, 1.0f);
    EXPECT_EQ(slots[1]->AudioSource()->volume, 0.0f);
    EXPECT_EQ(slots[3]->AudioSource()->volume, 1.0f);
}

TEST_F(BandTest, ATwoSingerLineUpHidesTheOtherSlotsAndSizesTheGrid) {
    SingingBand* band = MakeBand({VT::Tenor, VT::Tenor, VT::Bass, VT::Bass});
    // Ids fill the slots from the front in the order given, so slot 0 changes from "s0" to "s3".
    // The hosts beyond the list are deactivated, not destroyed.
    band->ConfigureSingers(false, std::vector<std::string>{"s3", "s2"});
    const auto hosts = band->SlotInstantiators();
    EXPECT_TRUE(hosts[0]->gameObject()->activeSelf());
    EXPECT_TRUE(hosts[1]->gameObject()->activeSelf());
    EXPECT_FALSE(hosts[2]->gameObject()->activeSelf());
    EXPECT_FALSE(hosts[3]->gameObject()->activeSelf());
    EXPECT_EQ(band->Slots()[0]->SingerId(), "s3");
    EXPECT_EQ(band->GetComponent<OmbrelUI::UIGridLayout>()->numColums, 2);
    const engine::Vector2 size = band->GetComponent<OmbrelUI::UIElement>()->Size();
    // Two columns of 100 each; the height does not depend on the number of singers.
    EXPECT_EQ(size.x, 200.0f);
    EXPECT_EQ(size.y, 150.0f);
}

TEST_F(BandTest, WithAudioOnEveryTrackStartsAndFollowsTheFirstSlot) {
    Audio(true, false);
    SingingBand* band = MakeBand({VT::Soprano, VT::Tenor, VT::Alto, VT::Bass});
    band->SetMultiTrack(Song({{VT::Soprano, 0.0f}, {VT::Tenor, 0.0f}, {VT::Alto, 0.0f}, {VT::Bass, 0.0f}}));
    band->StartSinging(true);
    for (SingingCharacter* slot : band->Slots()) EXPECT_TRUE(slot->AudioSource()->isPlaying());
    EXPECT_TRUE(band->BackgroundSource()->isPlaying());
    EXPECT_TRUE(band->BackgroundSource()->loop);
    EXPECT_TRUE(band->AnySinging());
    // Half a second in total, about 500 samples into clips of 2000, so the lead is well past zero
    // and has not yet looped.
    for (int i = 0; i < 10; ++i) engine_.Step(0.05f);
    // Pushes one track far behind, so that the equal positions below can only come from
    // SynchronizeTracks.
    band->Slots()[2]->AudioSource()->SetTimeSamples(7);
    band->SynchronizeTracks();
    // Slot 0 is the reference: the other slots and the background are compared with its position.
    // A lead of zero would let tracks that never advanced pass.
    const int lead = band->Slots()[0]->AudioSource()->timeSamples();
    EXPECT_GT(lead, 0);
    for (SingingCharacter* slot : band->Slots()) EXPECT_EQ(slot->AudioSource()->timeSamples(), lead);
    EXPECT_EQ(band->BackgroundSource()->timeSamples(), lead);
    band->StopSinging();
    EXPECT_FALSE(band->AnySinging());
    EXPECT_FALSE(band->BackgroundSource()->isPlaying());
}

TEST_F(BandTest, WithBothSwitchesOffNothingPlaysButTheCatsStillMove) {
    Audio(false, false);
    SingingBand* band = MakeBand({VT::Soprano, VT::Tenor, VT::Alto, VT::Bass});
    band->SetMultiTrack(Song({{VT::Soprano, 0.0f}, {VT::Tenor, 0.0f}, {VT::Alto, 0.0f}, {VT::Bass, 0.0f}}));
    band->StartSinging(true);
    EXPECT_FALSE(band->BackgroundSource()->isPlaying());
    EXPECT_FALSE(band->AnySinging());
    bool moved = false;
    // Two seconds of frames. The body stretches by 0.2 times its level, so a y scale above 1.01
    // means a level above 0.05.
    for (int i = 0; i < 60; ++i) {
        engine_.Step(1.0f / 30.0f);
        if (band->Slots()[1]->SquashStretchPivot()->localScale().y > 1.01f) moved = true;
    }
    EXPECT_TRUE(moved);
    // A source that is stopped now might still have played earlier, so the recorded events are
    // searched as well. The names are the ones Song gives its clips; events of other sounds are
    // ignored.
    for (const engine::AudioEvent& e : engine::AudioSystem::Current().events())
        if (e.clip.rfind("voice", 0) == 0 || e.clip == "background") {
            EXPECT_NE(e.kind, engine::AudioEvent::Kind::Play) << e.clip;
        }
}

// The level hook made callable, with smoothing that follows at once.
class ProbeCharacter : public SingingCharacter {
public:
    using SingingCharacter::SingingUpdated;
};

TEST_F(BandTest, TheLevelSquashesTheBodyAndOpensTheMouthAboveTheThreshold) {
    engine::GameObject* cat = engine_.CreateGameObject("Cat");
    engine::GameObject* squash = engine_.CreateGameObject("Squash");
    squash->transform()->SetParent(cat->transform(), false);
    auto* probe = cat->AddComponent<ProbeCharacter>();
    probe->squashStretchPivotPath = "Squash";
    probe->bodyReactionValue = {1e6f, 0.0f, 0.0f, 0.0f};
    probe->mouthReactionValue = {1e6f, 0.0f, 0.1f, 0.0f};
    probe->SetSinger("red");
    ASSERT_NE(probe->Spine(), nullptr);
    EXPECT_EQ(probe->Spine()->transform()->parent(), squash->transform());
    // The skeleton hangs under the squash pivot, so scaling the pivot deforms the whole cat.
    EXPECT_EQ(probe->Spine()->transform()->localPosition().z, -1.0f);
    engine::Bone* mouth = probe->Spine()->skeleton()->FindBone("mouth");
    ASSERT_NE(mouth, nullptr);
    // Read from the bone's setup data, not its current pose, so the reference stays put while the
    // mouth moves.
    const float closedY = mouth->data->y;
    engine_.Step(0.02f);  // the smoothing moves over the frame's time

    struct Case {
        float level, body, mouthTime;
    };
    // The rows run in order on one character. Level 1.0 gives a scale of 0.85 by 1.2; level 0.1
    // counts as only 0.05 for the body, giving 0.9925 by 1.01. The mouth has two states, time 0
    // for shut and 0.2 for open, so level 1.0 opens it no further than 0.2 does.
    for (const Case& c : {Case{0.0f, 0.0f, 0.0f}, Case{0.2f, 0.2f, 0.2f}, Case{0.1f, 0.05f, 0.0f}, Case{1.0f, 1.0f, 0.2f}}) {
        probe->SingingUpdated(c.level);
        const engine::Vector3 scale = squash->transform()->localScale();
        EXPECT_NEAR(scale.x, 1.0f - 0.15f * c.body, 1e-4f) << c.level;
        EXPECT_NEAR(scale.y, 1.0f + 0.2f * c.body, 1e-4f) << c.level;
        EXPECT_EQ(probe->lastTime, c.mouthTime) << c.level;
        EXPECT_NEAR(mouth->y, c.mouthTime > 0.0f ? closedY - 8.0f : closedY, 1e-4f) << c.level;
    }
    // Opens the mouth by hand first; the character's own frame update then has to shut it again.
    probe->SingingUpdated(1.0f);
    engine_.Step();
    EXPECT_NEAR(mouth->y, closedY, 1e-4f) << "a cat that is not singing ends the frame with its mouth shut";
}

TEST_F(BandTest, AnUnknownSingerKeepsThePreviousSkeleton) {
    engine::GameObject* cat = engine_.CreateGameObject("Cat");
    auto* character = cat->AddComponent<SingingCharacter>();
    character->SetSinger("blue");
    effects::SkeletonAnimation* blue = character->Spine();
    ASSERT_NE(blue, nullptr);
    // The id is stored even though no skeleton could be made for it, so SingerId and the visible
    // cat can differ after a failed change.
    character->SetSinger("nobody");
    EXPECT_EQ(character->Spine(), blue);
    EXPECT_EQ(character->SingerId(), "nobody");
    character->SetSinger("red");
    EXPECT_NE(character->Spine(), blue);
    // The tint is read after a full frame, and the new skeleton must still be there once that
    // frame has passed.
    engine_.Step();
    EXPECT_NE(character->Spine(), nullptr);
    const engine::Color tint = character->Spine()->skeleton()->color();
    EXPECT_GT(tint.r, tint.b) << "the red cat's colourer tints its skeleton";
}

TEST_F(BandTest, DropInWaitsForEachPartAndCatsWithoutAPartDropAtOnce) {
    SingingBand* band = MakeBand({VT::Tenor, VT::Tenor, VT::Bass, VT::Alternate_Small});
    // Curve values are progress from the raised height to the slot, so 1.3 at 0.25 s means about
    // 500 - 1.3 * 500 = -150. The land curve returns to 0, which brings the squash back to normal
    // scale.
    band->dropCurve = engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.25f, 1.3f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}});
    band->landCurve = engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.1f, 1.0f, 0.0f, 0.0f}, {0.2f, 0.0f, 0.0f, 0.0f}});
    // Slot 3 prefers Alternate_Small and wraps to Soprano, slot 2 gets Bass, and the two Tenors go
    // without.
    band->SetMultiTrack(Song({{VT::Soprano, 0.6f}, {VT::Bass, 1.2f}}));
    const auto& slots = band->Slots();
    band->PrepareForDrop(500.0f);
    for (SingingCharacter* slot : slots) {
        EXPECT_EQ(slot->transform()->position().y, 500.0f);
        EXPECT_EQ(slot->Shadow()->Alpha(), 0.0f);
    }
    // In the manual bucket the fiber moves only through drop.Step(). The loop steps the engine
    // first, so the fiber sees the time of the current frame.
    Fibers::Fiber drop(band->AnimateDropFromAbove(), Fibers::FiberBucket::Manual);
    std::array<float, 4> lowest{500.0f, 500.0f, 500.0f, 500.0f};
    std::array<float, 4> leftAt{-1.0f, -1.0f, -1.0f, -1.0f};
    float t = 0.0f, endedAt = -1.0f;
    // Capped at 200 frames, or 4 seconds. If the drop never finishes, endedAt stays at -1 and the
    // assertion on it fails instead of the loop hanging.
    for (int frame = 0; frame < 200 && endedAt < 0.0f; ++frame) {
        engine_.Step(0.02f);
        t += 0.02f;
        if (!drop.Step()) endedAt = t;
        for (std::size_t i = 0; i < 4; ++i) {
            const float y = slots[i]->transform()->localPosition().y;
            lowest[i] = std::min(lowest[i], y);
            // Records only the first frame in which the cat is more than one unit below its start.
            if (leftAt[i] < 0.0f && y < 499.0f) leftAt[i] = t;
        }
    }
    EXPECT_LT(leftAt[0], 0.1f) << "no part: no wait";
    EXPECT_LT(leftAt[1], 0.1f);
    // A few frames of fall show after the part's start (the curve eases in).
    EXPECT_GE(leftAt[3], 0.6f) << "the Soprano part starts at 0.6 s";
    EXPECT_LT(leftAt[3], 0.7f);
    EXPECT_GE(leftAt[2], 1.2f) << "the Bass part starts at 1.2 s";
    EXPECT_LT(leftAt[2], 1.3f);
    EXPECT_LT(lowest[0], -100.0f) << "the drop curve overshoots below the slot";
    // The last part starts at 1.2 s, then come 0.5 s of fall and 0.2 s of landing: 1.9 s, less
    // 0.05 s of tolerance.
    ASSERT_GT(endedAt, 1.2f + 0.5f + 0.2f - 0.05f) << "ends only when the last cat has landed";
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(slots[i]->transform()->localPosition().y, 0.0f, 1e-3f) << i;
        EXPECT_NEAR(slots[i]->transform()->localPosition().x, 0.0f, 1e-3f) << i;
        EXPECT_EQ(slots[i]->Shadow()->Alpha(), 1.0f) << i;
        const engine::Vector3 scale = slots[i]->DropPivot()->localScale();
        EXPECT_NEAR(scale.x, 1.0f, 1e-4f) << "the land squash ends where it began";
        EXPECT_NEAR(scale.y, 1.0f, 1e-4f);
    }
}

}  // namespace
}  // namespace band::testing
