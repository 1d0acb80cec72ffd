/*
 * Tracks one clip's play position and answers questions about the samples just before it. Play
 * registers the source with the engine's AudioSystem, whose frame step calls Advance until that
 * returns false or the source is removed. Output and spectrum queries read the clip backwards from
 * the position through SampleBefore and change no state. A paused source stays registered, so
 * playing_ means being in the mixer's list, and paused_ only holds the position still.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr int kDftSize = 2 * AudioSource::kSpectrumBins;

// The DFT's factors, made once: for sample i and bin k, cos and sin of 2π·(i·k mod N)/N, by sample,
// so that all bins go through the samples together. Each bin still sums its own products in sample
// order, so its numbers are those of summing one bin at a time. The constructor writes every
// entry, so the arrays are not cleared first.
struct DftTable {
    std::array<std::array<float, AudioSource::kSpectrumBins>, kDftSize> cosines;
    std::array<std::array<float, AudioSource::kSpectrumBins>, kDftSize> sines;
    DftTable() {
        std::array<float, kDftSize> periodCos{}, periodSin{};
        for (int i = 0; i < kDftSize; ++i) {
            const double angle = 2.0 * std::numbers::pi * i / kDftSize;
            periodCos[static_cast<std::size_t>(i)] = static_cast<float>(std::cos(angle));
            periodSin[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(angle));
        }
        // The product is reduced with a mask, which equals the modulo because kDftSize is 128, a
        // power of two: i = 3 and k = 50 give 150, which wraps to entry 22.
        for (std::size_t i = 0; i < kDftSize; ++i)
            for (std::size_t k = 0; k < AudioSource::kSpectrumBins; ++k) {
                cosines[i][k] = periodCos[(i * k) & (kDftSize - 1)];
                sines[i][k] = periodSin[(i * k) & (kDftSize - 1)];
            }
    }
};
// Built on the first call and shared by all sources afterwards; initialization of a local static
// is thread-safe.
const DftTable& Table() {
    static const DftTable table;
    return table;
}

}  // namespace

void AudioSource::DescribeFields(ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "volume", &AudioSource::volume);
    registry.RegisterField(className, "pitch", &AudioSource::pitch);
    registry.RegisterField(className, "loop", &AudioSource::loop);
    registry.RegisterField(className, "mute", &AudioSource::mute);
    registry.RegisterField(className, "playOnAwake", &AudioSource::playOnAwake);
}

// Looked up on first use and cached. The first lookup may also hook the mixer into the engine's
// frames.
AudioSystem* AudioSource::System() {
    if (!system_) system_ = &AudioSystem::Of(engine());
    return system_;
}

// Copies the names and settings as they are now, so later changes to the source leave the event as
// it was. The kind comes as an int because the header only forward-declares AudioSystem and does
// not know AudioEvent.
void AudioSource::Record(int kind) {
    System()->Record(AudioEvent{static_cast<AudioEvent::Kind>(kind), engine().time().frameCount, gameObject() ? gameObject()->name() : std::string(),
                                clip ? clip->name() : std::string(), volume, pitch, loop});
}

// Without a clip nothing is recorded here, unlike a direct call of Play.
void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

void AudioSource::Play() {
    position_ = 0.0;
    paused_ = false;
    Record(static_cast<int>(AudioEvent::Kind::Play));
    if (!clip || clip->samples() == 0) {
        // Asked to play nothing: recorded, and nothing sounds.
        if (playing_) System()->Remove(this);
        playing_ = false;
        return;
    }
    // A source that already plays is just rewound, since it is in the mixer's list.
    if (!playing_) System()->Add(this);
    playing_ = true;
}

void AudioSource::Pause() {
    if (!isPlaying()) return;
    paused_ = true;
    Record(static_cast<int>(AudioEvent::Kind::Pause));
}

void AudioSource::UnPause() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    Record(static_cast<int>(AudioEvent::Kind::UnPause));
}

// The event is recorded only if the source was playing, but the position is rewound in either
// case, which also discards a time set while stopped.
void AudioSource::Stop() {
    const bool was = playing_;
    if (was) System()->Remove(this);
    playing_ = false;
    paused_ = false;
    position_ = 0.0;
    if (was) Record(static_cast<int>(AudioEvent::Kind::Stop));
}

void AudioSource::OnDisable() {
    if (playing_) Stop();
}

// Leaves the mixer without recording a Stop. It uses the cached pointer, which is set whenever
// playing_ is true, so no mixer is looked up during destruction.
void AudioSource::OnDestroy() {
    if (playing_ && system_) system_->Remove(this);
    playing_ = false;
}

float AudioSource::time() const {
    return clip && clip->frequency() > 0 ? static_cast<float>(position_ / clip->frequency()) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (!clip) return;
    // The product is taken in double and rounded down: 0.5 s at 44100 Hz is sample 22050.
    SetTimeSamples(static_cast<int>(std::floor(static_cast<double>(seconds) * clip->frequency())));
}

void AudioSource::SetTimeSamples(int samples) {
    if (!clip) {
        position_ = 0.0;
        return;
    }
    // The inner max keeps the upper bound at 0 for an empty clip; std::clamp requires that it not
    // lie below the lower one.
    position_ = std::clamp(samples, 0, std::max(0, clip->samples() - 1));
}

bool AudioSource::Advance(float deltaSeconds) {
    if (!playing_) return false;
    if (paused_ || !clip) return true;
    const double total = clip->samples();
    // The position keeps its fraction between frames. 0.02 s at pitch 1.5 and 48000 Hz moves it by
    // 1440 samples; a negative pitch moves it back and can end the clip at its start.
    position_ += static_cast<double>(deltaSeconds) * pitch * clip->frequency();
    if (position_ >= 0.0 && position_ < total) return true;
    if (loop && total > 0.0) {
        // fmod keeps the sign, hence the correction: in a clip of 100 samples, 250 becomes 50 and
        // -30 becomes 70.
        position_ = std::fmod(position_, total);
        if (position_ < 0.0) position_ += total;
        return true;
    }
    // Does not call Remove, because the mixer is walking its list at this point; the false result
    // makes it drop the source.
    playing_ = false;
    position_ = 0.0;
    Record(static_cast<int>(AudioEvent::Kind::End));
    return false;
}

// Dereferences clip unchecked, so callers test it first. Without loop, an index before the start
// reads as 0.
float AudioSource::SampleBefore(int offset, int channel) const {
    // `offset` samples before the play position (1 = the last one played); a looping clip wraps.
    const int position = static_cast<int>(position_);
    int index = position - offset;
    // The remainder of a negative number is not positive, so the length is added and the remainder
    // taken again: index -23 in a clip of 10 gives -3, then 7.
    if (index < 0 && loop && clip->samples() > 0) index = ((index % clip->samples()) + clip->samples()) % clip->samples();
    return clip->Sample(index, channel);
}

void AudioSource::GetOutputData(std::span<float> out, int channel) const {
    std::fill(out.begin(), out.end(), 0.0f);
    if (!isPlaying() || mute || !clip) return;
    const int n = static_cast<int>(out.size());
    // Oldest sample first: the last element gets offset 1.
    for (int i = 0; i < n; ++i) out[static_cast<std::size_t>(i)] = SampleBefore(n - i, channel) * volume;
}

bool AudioSource::GetSpectrumData(std::span<float> out, int channel, FFTWindow window) const {
    return GetSpectrumData(out, channel, window, 0, kSpectrumBins);
}

bool AudioSource::GetSpectrumData(std::span<float> out, int channel, FFTWindow /*window*/, int first, int last) const {
    std::fill(out.begin(), out.end(), 0.0f);
    if (out.size() != static_cast<std::size_t>(kSpectrumBins) || first < 0 || last < first || last > kSpectrumBins) return false;
    // Silence is a valid answer, so the result is true with all bins at 0.
    if (!isPlaying() || mute || !clip) return true;
    std::array<float, kDftSize> samples{};
    for (int i = 0; i < kDftSize; ++i) samples[static_cast<std::size_t>(i)] = SampleBefore(kDftSize - i, channel);
    const DftTable& table = Table();
    // A full-scale sine on a bin sums to a magnitude of half of kDftSize, 64, so this division
    // brings it to 1. Bin 0 has no such halving: a constant 1 reads 2.
    const float scale = volume / static_cast<float>(kSpectrumBins);
    const auto from = static_cast<std::size_t>(first), to = static_cast<std::size_t>(last);
    std::array<float, kSpectrumBins> re{}, im{};
    for (std::size_t i = 0; i < kDftSize; ++i) {
        const float sample = samples[i];
        const std::array<float, kSpectrumBins>& cosines = table.cosines[i];
        const std::array<float, kSpectrumBins>& sines = table.sines[i];
        for (std::size_t k = from; k < to; ++k) {
            re[k] += sample * cosines[k];
            im[k] -= sample * sines[k];
        }
    }
    for (std::size_t k = from; k < to; ++k) out[k] = std::sqrt(re[k] * re[k] + im[k] * im[k]) * scale;
    return true;
}

// Acts on the current engine's mixer and leaves each source's own paused_ flag alone.
void AudioListener::SetPause(bool paused) { AudioSystem::Current().SetPaused(paused); }
bool AudioListener::pause() { return AudioSystem::Current().paused(); }

}  // namespace engine
