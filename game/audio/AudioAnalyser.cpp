/*
 * Turns a playing sound into a level that singers can react to. StartSinging starts the source and
 * records the time, and Update then reads the spectrum and passes the level to SingingUpdated each
 * frame. When the source ends by itself, Update calls StopSinging. With audio disabled, a sum of
 * sines stands in for the measured level. SmoothingValue is a separate helper that eases a jumpy
 * input.
 */
#include "game/audio/AudioAnalyser.h"

#include "engine/console/Debug.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "game/audio/SoundDefinition.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace audio {

void AudioAnalyser::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "lowFFTBand", &AudioAnalyser::lowFFTBand);
    registry.RegisterField(className, "highFFTBand", &AudioAnalyser::highFFTBand);
}

void AudioAnalyser::SmoothingValue::Feed(float v) { Feed(v, engine::Engine::Current().time().deltaTime); }

void AudioAnalyser::SmoothingValue::Feed(float v, float frameTime) {
    // Value is frozen while the cool-down runs and the input is dropped, so quick swings around
    // the threshold cannot make it flicker.
    if (timer > 0.0f) {
        timer -= frameTime;
        return;
    }
    const bool up = v >= coolDownThreshold && Value < coolDownThreshold;
    const bool down = v <= coolDownThreshold && Value > coolDownThreshold;
    if (up || down) timer = coolDownTime;
    // The rate grows with the distance to the input, and the clamp stops a long frame from
    // overshooting. With Value 0.2, v 0.8, responsiveness 5, adaptiveResponse 10 and a 0.02 s
    // frame, the rate is 0.02 * (5 + 6) = 0.22 and Value becomes 0.332. The frame that starts the
    // cool-down still takes this step.
    const float rate = std::clamp(frameTime * (responsiveness + adaptiveResponse * std::fabs(v - Value)), 0.0f, 1.0f);
    Value += (v - Value) * rate;
}

engine::AudioSource* AudioAnalyser::AudioSource() {
    if (!cachedAudioSource) cachedAudioSource = GetComponent<engine::AudioSource>();
    return cachedAudioSource.Get();
}

void AudioAnalyser::Awake() {
    // An added source must not play on awake, as sound is meant to begin in StartSinging.
    if (!GetComponent<engine::AudioSource>()) gameObject()->AddComponent<engine::AudioSource>()->playOnAwake = false;
    // From the sounds' own stream, so the game's draws do not depend on the singers.
    noSoundPhase_ = SoundDefinition::State().random->GetNextFloat() * 2.0f * std::numbers::pi_v<float>;
}

float AudioAnalyser::TimeSinceSceneLoad() const {
    const auto& clock = engine::Engine::Current().time();
    return static_cast<float>(clock.time - clock.levelLoadTime);
}

void AudioAnalyser::StartSinging(bool looping) {
    isPlaying_ = true;
    SingingStarted();
    engine::AudioSource* source = AudioSource();
    if (source) {
        source->loop = looping;
        // Without audio the source stays silent but isPlaying_ is still set; once audio is enabled
        // again, Update finds a silent source and stops the singing.
        if (IsAudioEnabled()) source->Play();
    }
    timeStarted = TimeSinceSceneLoad();
}

void AudioAnalyser::StopSinging() {
    isPlaying_ = false;
    if (engine::AudioSource* source = AudioSource()) source->Stop();
    SingingStopped();
}

float AudioAnalyser::NoSoundLevel(float t, float phase) {
    // The weights add up to 4, so the result stays within -0.8 and 0.8. Unlike the measured levels
    // it can be negative.
    return (std::sin(7.0f * t + phase) + 2.0f * std::sin(13.0f * t + phase + 1.0f) + std::sin(20.0f * t + phase + 2.0f)) / 5.0f;
}

float AudioAnalyser::SinePart(float phase, float freq) const { return std::sin(TimeSinceSceneLoad() * freq + noSoundPhase_ + phase); }

void AudioAnalyser::Update() {
    engine::AudioSource* source = AudioSource();
    const bool enabled = IsAudioEnabled();
    // Disabled audio enters this branch even when nothing was started.
    if ((source && source->isPlaying()) || !enabled) {
        const float t = TimeSinceSceneLoad();
        if (source && source->clip) {
            const float pitch = source->pitch;
            const float tolerance = std::max(0.000001f * std::max(std::fabs(pitch), 1.0f), 8.0f * std::numeric_limits<float>::min());
            if (std::fabs(1.0f - pitch) >= tolerance) {
                // Another pitch changes the tone but keeps the voice in time with the others.
                const double at = std::floor(static_cast<double>(t - timeStarted) * source->clip->frequency());
                const int samples = source->clip->samples();
                long long position = static_cast<long long>(std::max(0.0, at));
                // A loop wraps the elapsed samples: 2.5 s into a 2 s clip at 44100 Hz gives 110250
                // % 88200 = 22050, half a second in. The check on samples avoids a division by
                // zero.
                if (source->loop && samples > 0) position %= samples;
                source->SetTimeSamples(static_cast<int>(std::min<long long>(position, std::numeric_limits<int>::max())));
            }
        }
        SingingUpdated(enabled ? GetLevelUsingSpectrum() : NoSoundLevel(t, noSoundPhase_));
    } else if (isPlaying_) {
        StopSinging();
    }
}

float AudioAnalyser::LevelFromSpectrum(std::span<const float> bins, int low, int high) {
    // An empty range would divide by zero below, and one past the end would read outside the span.
    if (low < 0 || high <= low || high > static_cast<int>(bins.size())) return 0.0f;
    float sum = 0.0f;
    for (int i = low; i < high; ++i) sum += bins[static_cast<std::size_t>(i)];
    // The mean is scaled by ten, so bins of 0.02 and 0.04 give 0.3, and a mean of 0.1 or more
    // gives 1.
    return std::clamp(sum / static_cast<float>(high - low) * 10.0f, 0.0f, 1.0f);
}

float AudioAnalyser::GetLevelUsingSpectrum() {
    if (lowFFTBand < 0 || highFFTBand <= lowFFTBand || highFFTBand > kSpectrumBins) {
        // Reported once per component, because Update can come here every frame.
        if (!reportedBadBand) {
            reportedBadBand = true;
            engine::Debug::LogError("AudioAnalyser on \"" + (gameObject() ? gameObject()->name() : std::string()) + "\": band " +
                                    std::to_string(lowFFTBand) + " to " + std::to_string(highFFTBand) + " is empty or outside the " +
                                    std::to_string(kSpectrumBins) + " bins; its level stays 0");
        }
        return 0.0f;
    }
    engine::AudioSource* source = AudioSource();
    if (!source) return 0.0f;
    // Only the band's bins: the level reads no others.
    source->GetSpectrumData(fftData, 0, engine::FFTWindow::Rectangular, lowFFTBand, highFFTBand);
    return LevelFromSpectrum(fftData, lowFFTBand, highFFTBand);
}

float AudioAnalyser::GetLevelUsingRMS() {
    engine::AudioSource* source = AudioSource();
    if (!source) return 0.0f;
    source->GetOutputData(soundData, 0);
    float sum = 0.0f;
    for (float s : soundData) sum += s * s;
    // The factor 50 sits inside the root: a mean square of 0.005 gives 0.5, and 0.02 already
    // reaches the cap of 1.
    return std::min(std::sqrt(sum / static_cast<float>(kOutputSamples) * 50.0f), 1.0f);
}

}  // namespace audio
