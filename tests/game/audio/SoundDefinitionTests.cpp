// Sound definitions: variation choice, volumes, cool-downs, sequential and tonal pitch, pitch
// variance, the throw-away player's life, the shared pool, the sound switch and the JSON form.
#include "engine/storage/AssetJson.h"
#include "engine/storage/Resources.h"
#include "game/audio/SoundAssets.h"
#include "game/audio/SoundDefinition.h"
#include "runtime/util/random/SeededRandom.h"
#include "tests/game/audio/AudioFixture.h"

namespace audio {
namespace {

using testing::AudioTest;
using testing::MakeClip;

// Leaves the other fields at their defaults, so a test sets just the ones it is about.
SoundDefinition WithMain(std::shared_ptr<engine::AudioClip> clip, float volume = 1.0f) {
    SoundDefinition d;
    d.sound.Clip = std::move(clip);
    d.sound.Volume = volume;
    return d;
}

// With a single variation there is nothing to choose, so no draw is taken and a probability of 0
// does not silence the sound. The three queued draws must still be there after five plays, which
// also shows that a sound without pitch variance draws nothing.
TEST_F(AudioTest, WithoutAdditionalVariationsTheMainClipAlwaysPlays) {
    SoundDefinition d = WithMain(MakeClip("main", 0.5f));
    d.sound.Probability = 0.0f;  // never consulted
    random->draws = {0.0f, 1.0f, 0.7f};
    for (int i = 0; i < 5; ++i) {
        engine::AudioSource* s = d.Play();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->clip, d.sound.Clip);
    }
    EXPECT_EQ(random->draws.size(), 3u);
}

// The main clip weighs 1 and the extra 3, so the main one gets a quarter of the plays. The upper
// edge belongs to the earlier variation: 0.25 still gives the main clip, 0.26 the extra. The extra
// plays at 0.8 times 0.5 = 0.4.
TEST_F(AudioTest, WeightsChooseAndAnAdditionalPlaysAtItsVolumeTimesTheMain) {
    SoundDefinition d = WithMain(MakeClip("main", 0.5f), 0.5f);
    d.Additional.push_back(SoundData{MakeClip("extra", 0.5f), 0.8f, 3.0f, false});
    // Replaces the fixture's scripted draws with a fixed seed, so the 4000 picks are the same in
    // each run. The spread to expect is about 0.007, so a tolerance of 0.03 leaves ample room.
    SoundDefinition::State().random = std::make_shared<VantrelModules::Random::SeededRandom>(7);
    int main = 0;
    const int plays = 4000;
    for (int i = 0; i < plays; ++i) main += d.GetRandomSoundData() == &d.sound ? 1 : 0;
    EXPECT_NEAR(static_cast<double>(main) / plays, 0.25, 0.03);

    struct Case {
        float draw;
        const char* clip;
        float volume;
    } cases[] = {{0.0f, "main", 0.5f}, {0.25f, "main", 0.5f}, {0.26f, "extra", 0.4f}, {1.0f, "extra", 0.4f}};
    auto scripted = std::make_shared<testing::ScriptedRandom>();
    SoundDefinition::State().random = scripted;
    for (const Case& c : cases) {
        scripted->draws = {c.draw};
        engine::AudioSource* s = d.Play();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->clip->name(), c.clip) << c.draw;
        EXPECT_FLOAT_EQ(s->volume, c.volume) << c.draw;
    }
}

// The first play comes 0.05 s after the start, so treating "never played" as "played at time 0"
// would wrongly refuse it. A refused play must not count as the last one: at 0.35 s the sound is
// 0.3 s from the real play but just 0.2 s from the refused try.
TEST_F(AudioTest, CooldownSkipsPlaysInsideItAndANeverPlayedDefinitionIsNotInIt) {
    SoundDefinition d = WithMain(MakeClip("pop", 0.05f));
    d.cooldownTime = 0.25f;
    engine_.Step(0.05f);
    EXPECT_NE(d.Play(), nullptr) << "first play, shortly after the start";
    engine_.Step(0.1f);
    EXPECT_EQ(d.Play(), nullptr) << "0.1 s later";
    engine_.Step(0.2f);
    EXPECT_NE(d.Play(), nullptr) << "0.3 s after the first: the cool-down did not restart";
    engine_.Step(0.1f);
    EXPECT_EQ(d.Play(), nullptr);
}

// The pitch is 1 plus step times 0.1 and the step rises after each play. The reset takes the
// second play back to 1.0. An explicit step of 5 gives 1.5 and moves the counter as well, so it
// ends at 6.
TEST_F(AudioTest, SequentialPlaysStepThePitch) {
    SoundDefinition d = WithMain(MakeClip("pop", 0.5f));
    d.sequentialPitch = 0.1f;
    d.PlaySequential();
    d.ResetSequential();
    for (int i = 0; i < 3; ++i) d.PlaySequential();
    d.PlaySequential(5);
    std::vector<float> pitches;
    for (const auto& e : Events()) pitches.push_back(e.pitch);
    ASSERT_EQ(pitches.size(), 5u);
    const float expected[] = {1.0f, 1.0f, 1.1f, 1.2f, 1.5f};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(pitches[i], expected[i], 1e-6f) << i;
    EXPECT_EQ(d.SequentialStep(), 6);
}

// Tonal pitch counts from 1, so the factor is 2 to the power (tonal - 1) / 12. 13 is twelve
// semitones up and doubles the pitch, -11 is twelve down and halves it, and 0 is one semitone
// below normal.
TEST_F(AudioTest, TonalPitchCountsSemitones) {
    struct Case {
        float tonal, factor;
    } cases[] = {{1.0f, 1.0f}, {13.0f, 2.0f}, {0.0f, 1.0f / 1.0594631f}, {-11.0f, 0.5f}, {8.0f, 1.4983071f}};
    for (const Case& c : cases) EXPECT_NEAR(SoundDefinition::FromTonalPitch(c.tonal), c.factor, 1e-4f) << c.tonal;

    SoundDefinition d = WithMain(MakeClip("pop", 0.5f));
    d.pitchForAllVariations = 2.0f;
    EXPECT_FLOAT_EQ(d.Play(1.5f, false)->pitch, 3.0f);
    // In both modes the two pitches are multiplied first, 2 times 1.5 = 3. Tonal mode then reads
    // the 3 as a tonal pitch, two semitones up, which is a factor of about 1.122.
    SoundDefinition::SetMode(PitchMode::Tonal);
    EXPECT_NEAR(d.Play(1.5f, false)->pitch, std::pow(1.0594631f, 2.0f), 1e-5f);
}

// The draw is spread evenly over 0.8 to 1.2. The lone clip takes no draw for its choice, so the
// single queued draw goes to the pitch.
TEST_F(AudioTest, PitchVarianceSpansOneMinusToOnePlusTheVariance) {
    SoundDefinition d = WithMain(MakeClip("pop", 0.5f));
    d.pitchVariance = 0.2f;
    struct Case {
        float draw, pitch;
    } cases[] = {{0.0f, 0.8f}, {0.5f, 1.0f}, {1.0f, 1.2f}};
    for (const Case& c : cases) {
        random->draws = {c.draw};
        EXPECT_NEAR(d.Play()->pitch, c.pitch, 1e-6f) << c.draw;
    }
}

TEST_F(AudioTest, ThrowAwayPlayerIsDestroyedAfterClipLengthOverPitchUnlessItLoops) {
    SoundDefinition d = WithMain(MakeClip("one-second", 1.0f));
    // At pitch 2 the one-second clip lasts 0.5 s: the player exists after 0.4 s and is gone after
    // 0.6 s. A Ref turns false once its object is destroyed, where a plain pointer would dangle.
    // Looping, by argument or by the variation's data, lifts the time limit.
    engine::Ref<engine::AudioSource> fast = d.Play(2.0f, false);
    engine::Ref<engine::AudioSource> looped = d.Play(1.0f, true);
    SoundDefinition loopingVariation = WithMain(MakeClip("loop", 1.0f));
    loopingVariation.sound.Loop = true;
    engine::Ref<engine::AudioSource> loopedByData = loopingVariation.Play();
    EXPECT_EQ(fast->gameObject()->name(), "one-second");
    engine_.Step(0.4f);
    EXPECT_TRUE(fast);
    engine_.Step(0.2f);
    EXPECT_FALSE(fast);
    for (int i = 0; i < 10; ++i) engine_.Step(0.5f);
    EXPECT_TRUE(looped);
    EXPECT_TRUE(loopedByData);
    EXPECT_TRUE(looped->isPlaying());
}

// The pool holds two players. What counts is the played share of the clip and not the age: in the
// second case the older player survives, since 0.4 s of 10 s is less than 0.1 s of 0.2 s.
TEST_F(AudioTest, ThirdPooledPlayEvictsWhicheverPlayedTheLargerShare) {
    struct Case {
        const char* what;
        float firstLength, secondLength;
        bool firstEvicted;
    } cases[] = {
        // 0.4 s after the first and 0.1 s after the second: shares 0.4 and 0.1.
        {"first further on", 1.0f, 1.0f, true},
        // Shares 0.04 (10 s clip) and 0.5 (0.2 s clip).
        {"second further on", 10.0f, 0.2f, false},
    };
    for (const Case& c : cases) {
        SoundDefinition first = WithMain(MakeClip("first", c.firstLength));
        SoundDefinition second = WithMain(MakeClip("second", c.secondLength));
        first.sharedPool = second.sharedPool = true;
        engine::Ref<engine::AudioSource> a = first.Play();
        engine_.Step(0.3f);
        engine::Ref<engine::AudioSource> b = second.Play();
        engine_.Step(0.1f);
        engine::Ref<engine::AudioSource> third = first.Play();
        // A step of no length lets the eviction take effect without moving the shares or the
        // remaining lifetimes.
        engine_.Step(0.0f);
        EXPECT_EQ(static_cast<bool>(a), !c.firstEvicted) << c.what;
        EXPECT_EQ(static_cast<bool>(b), c.firstEvicted) << c.what;
        EXPECT_TRUE(third) << c.what;
        EXPECT_EQ(SoundDefinition::State().pool.size(), 2u) << c.what;
        // 15 s outlast even the 10 s clip, so the pool's players have run out before the next case
        // begins.
        for (int i = 0; i < 30; ++i) engine_.Step(0.5f);
    }
}

// Pooled players follow a different rule from throw-away ones: looping does not lift the time
// limit. The one-second sound is there at 0.9 s and gone at 1.1 s.
TEST_F(AudioTest, PooledLoopingVariationStillEndsAfterOneClipLength) {
    SoundDefinition d = WithMain(MakeClip("loop", 1.0f));
    d.sound.Loop = true;
    d.sharedPool = true;
    engine::Ref<engine::AudioSource> s = d.Play();
    EXPECT_TRUE(s->loop);
    engine_.Step(0.9f);
    EXPECT_TRUE(s);
    engine_.Step(0.2f);
    EXPECT_FALSE(s);
}

// The switch holds back the start alone. Clip and volume are set, no Play event is recorded, and
// the player is still removed after the 0.5 s it would have sounded, so muted sounds do not pile
// up.
TEST_F(AudioTest, WithSoundEffectsOffAPlayerIsSetUpAndReturnedButSilent) {
    SoundDefinition::SetSoundDisablerFunction([] { return true; });
    SoundDefinition d = WithMain(MakeClip("pop", 0.5f), 0.7f);
    engine::Ref<engine::AudioSource> s = d.Play(1.0f, false);
    ASSERT_TRUE(s);
    EXPECT_FLOAT_EQ(s->volume, 0.7f);
    EXPECT_EQ(s->clip, d.sound.Clip);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Events().empty());
    engine_.Step(0.6f);
    EXPECT_FALSE(s) << "still destroyed on schedule";
}

TEST_F(AudioTest, NoClipOrNoVariationPlaysNothing) {
    SoundDefinition empty;
    EXPECT_EQ(empty.Play(), nullptr);
    SoundDefinition withDeadAdditional = WithMain(MakeClip("main", 0.5f));
    withDeadAdditional.Additional.push_back(SoundData{nullptr, 1.0f, 1.0f, false});
    // The top draw picks the additional variation, which has no clip. Play then gives null and
    // does not fall back to the main clip.
    random->draws = {1.0f};
    EXPECT_EQ(withDeadAdditional.Play(), nullptr);
    EXPECT_TRUE(withDeadAdditional.ReferencesAudioClip(withDeadAdditional.sound.Clip.get()));
    // A null clip is never referenced, even though the additional variation holds a null pointer
    // that would compare equal.
    EXPECT_FALSE(withDeadAdditional.ReferencesAudioClip(nullptr));
}

TEST(SoundDefinitionAsset, ReadsTheJsonFormAndRefusesMalformedFields) {
    // Makes a clip for whatever name is asked, so reading the JSON form needs no sound files.
    auto clips = [](const std::string& name) { return MakeClip(name, 0.1f); };
    std::string error;
    auto value = engine::AssetValue::Parse(R"({"sound": {"clip": "pop", "volume": 0.5},
        "additional": [{"clip": "pop2", "probability": 3, "loop": true}],
        "cooldownTime": 0.25, "pitchVariance": 0.1, "pitchForAllVariations": 1.5, "sharedPool": true, "sequentialPitch": 0.1})");
    ASSERT_TRUE(value);
    auto d = SoundDefinition::FromAsset(*value, clips, &error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->sound.Clip->name(), "pop");
    EXPECT_FLOAT_EQ(d->sound.Volume, 0.5f);
    // The main sound gives no probability, so this checks the default weight of 1.
    EXPECT_FLOAT_EQ(d->sound.Probability, 1.0f);
    ASSERT_EQ(d->Additional.size(), 1u);
    EXPECT_EQ(d->Additional[0].Clip->name(), "pop2");
    EXPECT_FLOAT_EQ(d->Additional[0].Probability, 3.0f);
    EXPECT_TRUE(d->Additional[0].Loop);
    EXPECT_FLOAT_EQ(d->cooldownTime, 0.25f);
    EXPECT_FLOAT_EQ(d->pitchForAllVariations, 1.5f);
    EXPECT_TRUE(d->sharedPool);

    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {"[]", "is an object"},
        {R"({"sound": {"clip": 3}})", "\"clip\" is not a text"},
        {R"({"sound": {"volume": "loud"}})", "\"volume\" is not a number"},
        {R"({"additional": {}})", "\"additional\" is not a list"},
        {R"({"sharedPool": 1})", "\"sharedPool\" is not true or false"},
    };
    // The bad samples are well-formed JSON, so the refusal comes from FromAsset and not from the
    // parser. The error text is cleared first, or a message left by the case before could satisfy
    // the search.
    for (const Case& c : cases) {
        auto bad = engine::AssetValue::Parse(c.json);
        ASSERT_TRUE(bad) << c.json;
        error.clear();
        EXPECT_FALSE(SoundDefinition::FromAsset(*bad, clips, &error)) << c.json;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.json << ": " << error;
    }
}

}  // namespace
}  // namespace audio

namespace audio {
namespace {

TEST_F(AudioTest, ShippedDefinitionsReadWithTheirClips) {
    engine_.application().dataPath = BUBBLES_DATA_DIR;
    const auto assets = engine::Resources::LoadAll("Sounds");
    // Without a lower bound an empty or wrong folder would pass, as the loop below would have
    // nothing to check.
    ASSERT_GT(assets.size(), 50u);
    for (const engine::TextAsset& asset : assets) {
        std::shared_ptr<SoundDefinition> d = SoundAssets::Current().Definition(asset.path);
        ASSERT_TRUE(d) << asset.path;
        ASSERT_TRUE(d->sound.Clip) << asset.path;
        EXPECT_GT(d->sound.Clip->length(), 0.0f) << asset.path;
        for (const SoundData& extra : d->Additional) EXPECT_TRUE(extra.Clip) << asset.path;
    }
    EXPECT_TRUE(SoundAssets::Current().Definition("Sounds/mapMusic")->sound.Loop);
    EXPECT_EQ(engine_.console().count(engine::LogType::Error), 0u);
}

// Definitions and clips that cannot be loaded come back as null. Asking for noSuchSound twice adds
// one error and not two, so a missing sound that is requested again and again does not fill the
// log.
TEST_F(AudioTest, MissingOrBrokenAssetsGiveNothingAndLogOnce) {
    engine_.application().dataPath = BUBBLES_DATA_DIR;
    EXPECT_EQ(SoundAssets::Current().Definition(""), nullptr);
    EXPECT_EQ(SoundAssets::Current().Definition("Sounds/noSuchSound"), nullptr);
    EXPECT_EQ(SoundAssets::Current().Definition("Sounds/noSuchSound"), nullptr);
    EXPECT_EQ(SoundAssets::Current().Clip("../SoundDatabase"), nullptr);
    EXPECT_EQ(SoundAssets::Current().Clip("noSuchClip"), nullptr);
    EXPECT_EQ(engine_.console().count(engine::LogType::Error), 3u);
}

}  // namespace
}  // namespace audio
