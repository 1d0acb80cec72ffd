// Audio analysis: the spectrum level and its band guard, the made-up level with audio off, the
// pitch lock to the clock, the smoothing value, and the FFT utility.
#include "game/audio/AudioAnalyser.h"
#include "game/audio/FFT.h"
#include "tests/game/audio/AudioFixture.h"

#include <algorithm>
#include <array>

namespace audio {
namespace {

using testing::AudioTest;
using testing::MakeClip;

// Records every level the analyser hands on; audio on or off as set.
class RecordingAnalyser : public AudioAnalyser {
public:
    // Read through IsAudioEnabled whenever the analyser asks, so a test that wants audio off sets
    // it before StartSinging.
    bool audioEnabled = true;
    // Gets one entry per SingingUpdated call, so its size also tells in how many frames a level
    // was handed on.
    std::vector<float> levels;
    int started = 0, stopped = 0;

protected:
    void SingingStarted() override { ++started; }
    void SingingStopped() override { ++stopped; }
    void SingingUpdated(float level) override { levels.push_back(level); }
    bool IsAudioEnabled() const override { return audioEnabled; }
};

TEST(AudioAnalyserLevel, BandMeanTimesTenClampedAndBadBandsGiveZero) {
    std::array<float, 64> bins{};
    bins[2] = 0.01f, bins[3] = 0.02f, bins[4] = 0.03f, bins[5] = 0.04f;
    std::array<float, 64> loud{};
    std::fill(loud.begin(), loud.end(), 0.2f);
    struct Case {
        const std::array<float, 64>* bins;
        int low, high;
        float level;
    } cases[] = {
        {&bins, 2, 6, 0.25f}, {&loud, 0, 64, 1.0f}, {&loud, 10, 11, 1.0f},
        {&loud, 5, 5, 0.0f},  {&loud, 6, 2, 0.0f},  {&loud, -1, 4, 0.0f}, {&loud, 60, 65, 0.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(AudioAnalyser::LevelFromSpectrum(*c.bins, c.low, c.high), c.level, 1e-6f) << c.low << ".." << c.high;
}

// Follows one voice through idle, singing and its natural end. The step before StartSinging must
// leave no level behind, and the start and stop hooks must each fire once.
TEST_F(AudioTest, SingingVoiceGivesItsSpectrumLevelAndStopsAtItsEnd) {
    auto* singer = engine_.CreateGameObject("singer")->AddComponent<RecordingAnalyser>();
    ASSERT_NE(singer->AudioSource(), nullptr) << "made on creation";
    EXPECT_FALSE(singer->AudioSource()->playOnAwake);
    // A sine of amplitude 0.1 on bin 4 reads 0.1 there: over bins 2 to 6 the mean is 0.025.
    singer->AudioSource()->clip = MakeClip("voice", 0.5f, 4.0f, 0.1f);
    // With high exclusive the band holds bins 2, 3, 4 and 5. The sine fills one of the four, so
    // 0.1 / 4 times ten gives the 0.25 expected below.
    singer->lowFFTBand = 2;
    singer->highFFTBand = 6;
    engine_.Step(0.1f);
    EXPECT_TRUE(singer->levels.empty()) << "idle until singing starts";
    singer->StartSinging(false);
    EXPECT_EQ(singer->started, 1);
    engine_.Step(0.2f);
    ASSERT_EQ(singer->levels.size(), 1u);
    EXPECT_NEAR(singer->levels[0], 0.25f, 1e-3f);
    // Three steps of 0.2 s make 0.6 s of singing, past the end of the 0.5 s clip. The analyser has
    // to notice that its source ran out and end the singing on its own, as nothing here tells it
    // to stop.
    engine_.Step(0.2f);
    engine_.Step(0.2f);
    EXPECT_FALSE(singer->isPlaying());
    EXPECT_EQ(singer->stopped, 1);
}

// A band beyond the 64 bins must not stop the updates: five frames still hand on five levels, each
// exactly 0. The error is logged for the first bad frame and not repeated, or a wrongly set singer
// would flood the console at frame rate.
TEST_F(AudioTest, BadBandGivesLevelZeroAndLogsOnce) {
    auto* singer = engine_.CreateGameObject("singer")->AddComponent<RecordingAnalyser>();
    singer->AudioSource()->clip = MakeClip("voice", 1.0f, 4.0f, 1.0f);
    singer->lowFFTBand = 60;
    singer->highFFTBand = 70;
    singer->StartSinging(true);
    for (int i = 0; i < 5; ++i) engine_.Step();
    ASSERT_EQ(singer->levels.size(), 5u);
    for (float level : singer->levels) EXPECT_EQ(level, 0.0f);
    // Counts just the errors that name this singer's object, so other log entries cannot change
    // the result.
    int errors = 0;
    for (const engine::LogEntry& e : engine_.console().entries())
        if (e.type == engine::LogType::Error && e.text.find("AudioAnalyser on \"singer\"") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1);
}

// With audio off the source never plays, so there is no clip end to detect. The 0.2 s clip would
// be over after about 12 frames, yet after 600 frames the analyser still counts as playing and has
// not called SingingStopped.
TEST_F(AudioTest, WithAudioOffTheLevelIsSmoothBoundedAndSingingNeverEndsByItself) {
    auto* singer = engine_.CreateGameObject("singer")->AddComponent<RecordingAnalyser>();
    singer->audioEnabled = false;
    singer->AudioSource()->clip = MakeClip("voice", 0.2f);
    singer->StartSinging(false);
    EXPECT_FALSE(singer->AudioSource()->isPlaying());
    for (int i = 0; i < 600; ++i) engine_.Step();
    ASSERT_EQ(singer->levels.size(), 600u);
    for (std::size_t i = 0; i < singer->levels.size(); ++i) {
        EXPECT_GE(singer->levels[i], -0.8f);
        EXPECT_LE(singer->levels[i], 0.8f);
        // The fastest term moves 20 × 1/60 rad a frame; the sum moves at most 0.2 × (7 + 26 + 20) / 60.
        if (i > 0) {
            EXPECT_LE(std::fabs(singer->levels[i] - singer->levels[i - 1]), 0.18f);
        }
    }
    EXPECT_TRUE(singer->isPlaying());
    EXPECT_EQ(singer->stopped, 0);
    // Over a long stretch the level uses most of its range.
    auto [lo, hi] = std::minmax_element(singer->levels.begin(), singer->levels.end());
    EXPECT_LT(*lo, -0.5f);
    EXPECT_GT(*hi, 0.5f);
}

// The playback position has to follow game time whatever the pitch. Five steps of 0.1 s in a clip
// of 1000 samples per second belong at sample 500. Left to run freely, pitch 1.5 would be at 750
// and pitch 0.5 at 250.
TEST_F(AudioTest, VoiceAtAnotherPitchStaysLockedToTheClock) {
    struct Case {
        float pitch;
        int expectedSample;
    } cases[] = {{1.0f, 500}, {1.5f, 500}, {0.5f, 500}};
    for (const Case& c : cases) {
        auto* singer = engine_.CreateGameObject("singer")->AddComponent<RecordingAnalyser>();
        singer->AudioSource()->clip = MakeClip("voice", 2.0f);
        singer->AudioSource()->pitch = c.pitch;
        singer->lowFFTBand = 0;
        singer->highFFTBand = 8;
        singer->StartSinging(false);
        for (int i = 0; i < 5; ++i) engine_.Step(0.1f);
        EXPECT_NEAR(singer->AudioSource()->timeSamples(), c.expectedSample, 1) << c.pitch;
        // The cases share one engine, so the singer is removed at once and does not sing on during
        // the next case.
        engine_.DestroyImmediate(singer->gameObject());
    }
}

// The first constructor argument is a constant responsiveness, the second one is scaled by the
// distance to the target, and the last is the hold time in seconds. At 200 the rate is 200 / 60,
// about 3.3, yet the value lands on 0.5 and does not overshoot.
TEST(SmoothingValue, ReachesTheValueInTheCrossingFrameThenHoldsForTheCooldown) {
    AudioAnalyser::SmoothingValue smooth(200.0f, 0.0f, 0.1f, 0.05f);
    const float frame = 1.0f / 60.0f;
    smooth.Feed(0.5f, frame);
    EXPECT_FLOAT_EQ(smooth.Value, 0.5f);
    smooth.Feed(0.0f, frame);
    // Two frames are 0.033 s and still inside the 0.05 s hold. The three frames fed further down
    // bring it to 0.083 s, so the value has begun to fall by then.
    smooth.Feed(0.0f, frame);
    EXPECT_FLOAT_EQ(smooth.Value, 0.5f) << "holding";
    for (int i = 0; i < 3; ++i) smooth.Feed(0.0f, frame);
    EXPECT_LT(smooth.Value, 0.5f) << "moving again after 0.05 s";

    AudioAnalyser::SmoothingValue slow(6.0f, 0.0f, 10.0f, 1.0f);
    slow.Feed(1.0f, frame);
    EXPECT_FLOAT_EQ(slow.Value, 0.1f) << "rate = frame time × responsiveness";
    // The distance is 0.5, so the rate is 12 / 60 times 0.5, which is 0.1. The value moves a tenth
    // of the way, from 0 to 0.05.
    AudioAnalyser::SmoothingValue adaptive(0.0f, 12.0f, 10.0f, 1.0f);
    adaptive.Feed(0.5f, frame);
    EXPECT_FLOAT_EQ(adaptive.Value, 0.5f * (frame * 12.0f * 0.5f));
}

// Forward does not normalise: eight ones add up to 8 in bin 0 and cancel in the other bins.
// Callers that want the input back after both passes must divide by n themselves.
TEST(FFTUtility, TransformOfOnesAndResampledHalfSpectrum) {
    std::vector<ComplexNumber> ones(8, ComplexNumber{1.0f, 0.0f});
    FFT::Forward(ones, 8);
    EXPECT_NEAR(ones[0].re, 8.0f, 1e-5f);
    for (std::size_t i = 1; i < 8; ++i) EXPECT_NEAR(ones[i].Magnitude(), 0.0f, 1e-5f) << i;

    // A forward and a backward pass give the input back, scaled by n.
    std::vector<ComplexNumber> ramp(16);
    // The imaginary parts are non-zero and differ from the real ones, so a pass that dropped or
    // swapped them would show.
    for (int i = 0; i < 16; ++i) ramp[static_cast<std::size_t>(i)].Set(static_cast<float>(i), static_cast<float>(-i) * 0.5f);
    auto copy = ramp;
    FFT::Process(copy, 16, true);
    FFT::Process(copy, 16, false);
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(copy[static_cast<std::size_t>(i)].re / 16.0f, ramp[static_cast<std::size_t>(i)].re, 1e-4f);
        EXPECT_NEAR(copy[static_cast<std::size_t>(i)].im / 16.0f, ramp[static_cast<std::size_t>(i)].im, 1e-4f);
    }

    FFT fft(64);
    EXPECT_NEAR(fft.window()[0], 0.08f, 1e-6f);
    std::vector<float> input(64);
    // Five whole periods fit into the 64 samples, which puts the peak at bin 5.
    for (int i = 0; i < 64; ++i) input[static_cast<std::size_t>(i)] = std::sin(2.0f * std::numbers::pi_v<float> * 5.0f * static_cast<float>(i) / 64.0f);
    fft.AnalyzeInput(input, 1, 64, 0.0f);
    // Filled with -1 so that an entry ReadBuffer failed to write would stand out. At 31 points the
    // resampling falls exactly on the bins: point i is bin i.
    std::vector<float> out(31, -1.0f);
    fft.ReadBuffer(out, 31);
    for (int i = 0; i < 31; ++i) EXPECT_FLOAT_EQ(out[static_cast<std::size_t>(i)], fft.halfSpectrum()[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(std::max_element(out.begin(), out.end()) - out.begin(), 5);
    // One point is the edge case of resampling, as there is no second point to spread the bins
    // over.
    std::vector<float> one(1, -1.0f);
    fft.ReadBuffer(one, 1);
    EXPECT_FLOAT_EQ(one[0], fft.halfSpectrum()[0]) << "a single point reads bin 0";
}

// By hand: (1 + 2i)(3 - i) = 3 - i + 6i + 2 = 5 + 5i, and the difference is -2 + 3i. The static
// forms overwrite r, so r is checked before the next call reuses it.
TEST(ComplexNumbers, OperationsIntoResultAndOperators) {
    ComplexNumber a{1.0f, 2.0f}, b{3.0f, -1.0f}, r;
    ComplexNumber::Mul(a, b, r);
    EXPECT_FLOAT_EQ(r.re, 5.0f);
    EXPECT_FLOAT_EQ(r.im, 5.0f);
    ComplexNumber::Sub(a, b, r);
    EXPECT_FLOAT_EQ(r.re, -2.0f);
    EXPECT_FLOAT_EQ(r.im, 3.0f);
    ComplexNumber::Mul(a, 2.0f, r);
    EXPECT_FLOAT_EQ((a + b).re, 4.0f);
    EXPECT_FLOAT_EQ(r.im, 4.0f);
    const ComplexNumber threeFour{3.0f, 4.0f};
    EXPECT_FLOAT_EQ(threeFour.Magnitude(), 5.0f);
    // Magnitude2 is the square of the length, 9 + 16, without the root.
    EXPECT_FLOAT_EQ(threeFour.Magnitude2(), 25.0f);
}

}  // namespace
}  // namespace audio

#include "game/audio/DucklingGrooveScaler.h"

namespace audio {
namespace {

// At 120 beats per minute a beat lasts 60 / 120 = 0.5 s, and the draw of 0.5 takes half of it. The
// scaler still waits after 0.1 s and is done after 0.4 s, past its 0.25 s offset.
TEST_F(AudioTest, GrooveScalerWaitsARandomPartOfOneBeat) {
    random->draws = {0.5f};
    auto* scaler = engine_.CreateGameObject("duckling")->AddComponent<DucklingGrooveScaler>();
    scaler->bpm = 120.0f;
    engine_.Step(0.1f);
    EXPECT_FLOAT_EQ(scaler->offset(), 0.25f) << "half of a 0.5 s beat";
    EXPECT_TRUE(scaler->Waiting());
    for (int i = 0; i < 3; ++i) engine_.Step(0.1f);
    EXPECT_FALSE(scaler->Waiting());
}

}  // namespace
}  // namespace audio

#include "engine/scene/ComponentRegistry.h"
#include "game/audio/RegisterGameAudioTypes.h"

namespace audio {
namespace {

// Components and fields are looked up by text here, so renaming a member without keeping its
// registered name fails in this test and not at compile time.
TEST_F(AudioTest, ComponentsAreNamedForTemplates) {
    engine::ComponentRegistry& registry = engine_.registry();
    RegisterGameAudioComponents(registry);
    for (const char* name : {"AudioSource", "AudioListener", "AudioAnalyser", "DucklingGrooveScaler"}) EXPECT_TRUE(registry.Has(name)) << name;
    EXPECT_TRUE(registry.HasField("AudioAnalyser", "lowFFTBand"));
    EXPECT_TRUE(registry.HasField("AudioSource", "pitch"));
    EXPECT_TRUE(registry.HasField("DucklingGrooveScaler", "bpm"));
}

}  // namespace
}  // namespace audio
