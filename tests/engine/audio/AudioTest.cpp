// Engine audio: the WAV reader, the mixer's play positions and ends, the global pause, the record
// of plays, and the output and spectrum reads.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>

namespace engine {
namespace {

// One channel at `frequency` Hz: a sine `cycles` times over every 128 samples.
std::shared_ptr<AudioClip> Sine(int samples, int frequency = 1000, float cycles = 5.0f, float amplitude = 1.0f) {
    // A whole number of `cycles` puts whole periods in any 128 consecutive samples, wherever
    // playback stands, which is what lets the spectrum tests expect a clean bin. With the default
    // 5, sample 32 is sin(2.5 pi) = 1.
    std::vector<float> data(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i)
        data[static_cast<std::size_t>(i)] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * cycles * i / 128.0));
    return std::make_shared<AudioClip>("sine", frequency, 1, std::move(data));
}

// The six interleaved floats are three samples of two channels, so Sample(1, 1) is element 1 * 2 +
// 1 = 3, which is -0.25. The values pass through 16-bit integers, with steps of about 0.00003,
// hence the tolerance of 1e-4 instead of equality.
TEST(Wav, RoundTripKeepsRateChannelsAndLength) {
    std::vector<float> stereo = {0.5f, -0.5f, 0.25f, -0.25f, 1.0f, -1.0f};
    auto bytes = WriteWav(8000, 2, stereo);
    WavReadResult read = ReadWav("pair", bytes);
    ASSERT_TRUE(read.clip) << read.error;
    EXPECT_EQ(read.clip->name(), "pair");
    EXPECT_EQ(read.clip->frequency(), 8000);
    EXPECT_EQ(read.clip->channels(), 2);
    EXPECT_EQ(read.clip->samples(), 3);
    EXPECT_FLOAT_EQ(read.clip->length(), 3.0f / 8000.0f);
    EXPECT_NEAR(read.clip->Sample(1, 1), -0.25f, 1e-4f);
    EXPECT_NEAR(read.clip->Sample(2, 0), 1.0f, 1e-4f);
}

TEST(Wav, RefusesWhatItCannotRead) {
    auto good = WriteWav(8000, 1, std::vector<float>{0.1f, 0.2f});
    // Patches a copy of the good file at the format tag (byte 20) and the bits per sample (byte
    // 34). Both fields are little-endian 16-bit, so for these small values writing the low byte is
    // enough.
    auto withFormat = [&](std::uint16_t format, std::uint16_t bits) {
        auto b = good;
        b[20] = static_cast<std::uint8_t>(format);
        b[34] = static_cast<std::uint8_t>(bits);
        return b;
    };
    // The two samples take 4 data bytes. Cutting 3 leaves one while the chunk header still
    // declares 4, so the declared length runs past the end of the file.
    auto truncated = good;
    truncated.resize(good.size() - 3);
    // The first 36 bytes are the RIFF header and the format chunk. The RIFF size at byte 4 counts
    // what follows its own 8 bytes, so it becomes 36 - 8 = 28; the missing data chunk is then the
    // one thing wrong.
    std::vector<std::uint8_t> noData(good.begin(), good.begin() + 36);
    noData[4] = 28;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* message;
    } cases[] = {
        {"empty", {}, "not a RIFF/WAVE file"},
        {"float samples", withFormat(3, 32), "only integer PCM"},
        {"8-bit samples", withFormat(1, 8), "only 16-bit samples"},
        {"truncated data", truncated, "past the end"},
        {"no data chunk", noData, "no data chunk"},
    };
    for (const Case& c : cases) {
        WavReadResult read = ReadWav("bad", c.bytes);
        EXPECT_FALSE(read.clip) << c.what;
        EXPECT_NE(read.error.find(c.message), std::string::npos) << c.what << ": " << read.error;
        // The error also has to quote the name passed to ReadWav, so a failed load can be traced
        // to its clip.
        EXPECT_NE(read.error.find("\"bad\""), std::string::npos) << c.what;
    }
}

// Googletest builds the fixture anew for each test, so each one has its own engine, mixer state
// and record of events.
class Mixer : public ::testing::Test {
protected:
    // Returns a source that is set up but not started; volume and mute keep their defaults. Every
    // source sits on an object named "voice", the name the event record is checked against.
    AudioSource* Source(std::shared_ptr<AudioClip> clip, float pitch = 1.0f, bool loop = false) {
        auto* source = engine_.CreateGameObject("voice")->AddComponent<AudioSource>();
        source->clip = std::move(clip);
        source->pitch = pitch;
        source->loop = loop;
        return source;
    }
    Engine engine_;
};

// A step moves a source by delta * frequency * pitch samples: 0.25 * 1000 * 2 = 500 for the fast
// ones, 250 for the plain one.
TEST_F(Mixer, AdvancesByDeltaTimesPitchAndEndsUnlessLooping) {
    // One second of clip at 1000 Hz; frames of 0.25 s.
    AudioSource* plain = Source(Sine(1000));
    AudioSource* fast = Source(Sine(1000), 2.0f);
    AudioSource* looped = Source(Sine(1000), 2.0f, true);
    for (auto* s : {plain, fast, looped}) s->Play();
    engine_.Step(0.25f);
    EXPECT_EQ(plain->timeSamples(), 250);
    EXPECT_EQ(fast->timeSamples(), 500);
    engine_.Step(0.25f);
    // After the second step both fast sources reach 1000, the clip's sample count. That position
    // already counts as the end: one source stops, the looping one wraps to 0.
    EXPECT_FALSE(fast->isPlaying());
    EXPECT_TRUE(looped->isPlaying());
    EXPECT_EQ(looped->timeSamples(), 0);
    engine_.Step(0.25f);
    EXPECT_NEAR(plain->time(), 0.75f, 1e-6f);
    engine_.Step(0.25f);
    EXPECT_FALSE(plain->isPlaying());
    EXPECT_TRUE(looped->isPlaying());
}

// The two pauses differ in what isPlaying reports: under the listener's pause a source stands
// still yet still plays, while its own Pause makes it report false. Neither loses the position, so
// `b` stays at 100 during a step and goes on to 200 after UnPause.
TEST_F(Mixer, GlobalPauseFreezesAndPauseHolds) {
    AudioSource* a = Source(Sine(1000));
    AudioSource* b = Source(Sine(1000));
    a->Play();
    b->Play();
    engine_.Step(0.1f);
    AudioListener::SetPause(true);
    engine_.Step(0.5f);
    EXPECT_EQ(a->timeSamples(), 100);
    EXPECT_TRUE(a->isPlaying());
    AudioListener::SetPause(false);
    b->Pause();
    engine_.Step(0.1f);
    EXPECT_EQ(a->timeSamples(), 200);
    EXPECT_EQ(b->timeSamples(), 100);
    EXPECT_FALSE(b->isPlaying());
    b->UnPause();
    engine_.Step(0.1f);
    EXPECT_EQ(b->timeSamples(), 200);
}

TEST_F(Mixer, RecordsEveryPlayPauseAndStop) {
    AudioSource* s = Source(Sine(1000), 1.5f, true);
    s->volume = 0.5f;
    s->Play();
    engine_.Step();
    s->Pause();
    s->Stop();
    // Playing without a clip starts nothing, yet it is recorded, with an empty clip name, as the
    // fourth event.
    AudioSource* empty = Source(nullptr);
    empty->Play();
    EXPECT_FALSE(empty->isPlaying());
    const auto& events = AudioSystem::Current().events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, AudioEvent::Kind::Play);
    // The frame is the number of steps taken before the call: 0 for the Play ahead of Step, 1 for
    // the Pause after it.
    EXPECT_EQ(events[0].frame, 0);
    EXPECT_EQ(events[0].object, "voice");
    EXPECT_EQ(events[0].clip, "sine");
    EXPECT_FLOAT_EQ(events[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(events[0].pitch, 1.5f);
    EXPECT_TRUE(events[0].loop);
    EXPECT_EQ(events[1].kind, AudioEvent::Kind::Pause);
    EXPECT_EQ(events[1].frame, 1);
    EXPECT_EQ(events[2].kind, AudioEvent::Kind::Stop);
    EXPECT_EQ(events[3].clip, "");
}

TEST_F(Mixer, DestroyedSourceLeavesTheMixer) {
    AudioSource* s = Source(Sine(1000));
    s->Play();
    // The source must be out of the playing list at once, not at the next step; the Step that
    // follows runs the mixer without it.
    engine_.DestroyImmediate(s->gameObject());
    EXPECT_TRUE(AudioSystem::Current().playing().empty());
    engine_.Step();
}

TEST_F(Mixer, OutputDataIsTheLastSamplesTimesVolume) {
    AudioSource* s = Source(Sine(1000));
    s->volume = 0.5f;
    s->Play();
    // This puts the position at 300, so the 256 values read are samples 44 to 299, oldest first.
    engine_.Step(0.3f);
    std::vector<float> out(256);
    s->GetOutputData(out, 0);
    for (int i = 0; i < 256; ++i) EXPECT_NEAR(out[static_cast<std::size_t>(i)], 0.5f * s->clip->Sample(300 - 256 + i, 0), 1e-6f);
    // No step comes between muting and reading, so mute has to act on the read itself. Unmuted,
    // the last value would be about -0.45.
    s->mute = true;
    s->GetOutputData(out, 0);
    EXPECT_EQ(out[255], 0.0f);
}

// A full-scale sine with k whole periods in the 128 samples sums to a magnitude of 64 in bin k and
// cancels in the others; scaled by 1/64 it reads 1.
TEST_F(Mixer, SpectrumOfAFullScaleSineOnABinReadsOne) {
    for (float cycles : {1.0f, 5.0f, 20.0f}) {
        AudioSource* s = Source(Sine(2000, 1000, cycles));
        s->Play();
        engine_.Step(0.5f);
        std::vector<float> bins(64);
        ASSERT_TRUE(s->GetSpectrumData(bins, 0, FFTWindow::Rectangular));
        for (int k = 0; k < 64; ++k)
            EXPECT_NEAR(bins[static_cast<std::size_t>(k)], k == static_cast<int>(cycles) ? 1.0f : 0.0f, 1e-3f) << "cycles " << cycles << " bin " << k;
        std::vector<float> wrongSize(32);
        EXPECT_FALSE(s->GetSpectrumData(wrongSize, 0, FFTWindow::Rectangular));
        // The bands start below 0, end past 64 and end before they start. Each is refused, and the
        // buffer, filled with ones beforehand, must come back all zeros so no stale values are
        // left to be used.
        for (auto [first, last] : {std::pair{-1, 4}, std::pair{4, 65}, std::pair{6, 5}}) {
            std::vector<float> band(64, 1.0f);
            EXPECT_FALSE(s->GetSpectrumData(band, 0, FFTWindow::Rectangular, first, last)) << "bins " << first << " to " << last;
            EXPECT_EQ(std::count(band.begin(), band.end(), 0.0f), 64) << "bins " << first << " to " << last;
        }
    }
}

// The spectrum is, bit for bit, the sums of each bin on its own over the samples in order.
TEST_F(Mixer, SpectrumIsEachBinsOwnSumInSampleOrder) {
    std::vector<float> noise(700);
    // A fixed seed and arithmetic that wraps at 32 bits give the same noise on every run. The
    // upper 24 bits fit a float exactly and are scaled into [-1, 1).
    std::uint32_t seed = 12345;
    for (float& v : noise) {
        seed = seed * 1664525u + 1013904223u;
        v = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }
    // At 1000 Hz, 0.75 s is 750 samples, which in the 700-sample loop leaves the position at 50,
    // so the 128 samples before it reach back over the loop point. In the last case only 50
    // samples have been played, fewer than the 128 a spectrum covers.
    struct Case {
        const char* what;
        std::shared_ptr<AudioClip> clip;
        bool loop;
        float volume;
        float played;
    } cases[] = {
        {"noise", std::make_shared<AudioClip>("noise", 1000, 1, noise), false, 1.0f, 0.4f},
        {"quiet noise, wrapping its loop", std::make_shared<AudioClip>("noise", 1000, 1, noise), true, 0.3f, 0.75f},
        {"a sine between bins", Sine(2000, 1000, 7.5f, 0.8f), false, 1.0f, 0.5f},
        {"just started", Sine(2000, 1000, 3.0f), false, 1.0f, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioSource* s = Source(c.clip, 1.0f, c.loop);
        s->volume = c.volume;
        s->Play();
        engine_.Step(c.played);
        std::vector<float> bins(64);
        ASSERT_TRUE(s->GetSpectrumData(bins, 0, FFTWindow::Rectangular));
        // A band of the bins reads bit for bit as those bins of the full spectrum, the rest 0.
        for (auto [first, last] : {std::pair{2, 12}, std::pair{0, 1}, std::pair{63, 64}, std::pair{7, 7}}) {
            // Bands are half-open, so 7 to 7 is valid and empty: the call succeeds and every bin
            // is 0, unlike 6 to 5, which is refused.
            std::vector<float> band(64, 1.0f);
            ASSERT_TRUE(s->GetSpectrumData(band, 0, FFTWindow::Rectangular, first, last));
            for (int k = 0; k < 64; ++k) {
                const float expected = k >= first && k < last ? bins[static_cast<std::size_t>(k)] : 0.0f;
                // Comparing bytes is stricter than comparing floats: -0.0 equals 0.0 as a float
                // but would fail here.
                EXPECT_EQ(std::memcmp(&band[static_cast<std::size_t>(k)], &expected, sizeof expected), 0)
                    << "bins " << first << " to " << last << ", bin " << k << ": " << band[static_cast<std::size_t>(k)] << " against " << expected;
            }
        }
        std::vector<float> samples(128);
        // Volume applies at the moment of reading, so this must come after the spectrum and its
        // bands have been read at the case's volume. The volume enters the expected value once,
        // after the sums.
        s->volume = 1.0f;  // the samples before the play position themselves
        s->GetOutputData(samples, 0);
        for (int k = 0; k < 64; ++k) {
            float re = 0.0f, im = 0.0f;
            for (int i = 0; i < 128; ++i) {
                // Taking the product modulo 128 keeps the angle within one turn, so equal phases
                // give identical sines and cosines: i = 100 and k = 3 give 300 % 128 = 44.
                const double angle = 2.0 * std::numbers::pi * ((i * k) % 128) / 128;
                re += samples[static_cast<std::size_t>(i)] * static_cast<float>(std::cos(angle));
                im -= samples[static_cast<std::size_t>(i)] * static_cast<float>(std::sin(angle));
            }
            // The scale is formed first and multiplied in once. Another grouping, or summing in
            // another order, could round differently and break the exact match.
            const float expected = std::sqrt(re * re + im * im) * (c.volume / 64.0f);
            EXPECT_EQ(std::memcmp(&bins[static_cast<std::size_t>(k)], &expected, sizeof expected), 0)
                << "bin " << k << ": " << bins[static_cast<std::size_t>(k)] << " against " << expected;
        }
    }
}

}  // namespace
}  // namespace engine
