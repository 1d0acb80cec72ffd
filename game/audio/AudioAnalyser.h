// AudioAnalyser: plays one voice on its object's audio source and turns it into a level every
// frame from the source's spectrum; with audio off it plays nothing and feeds a smooth made-up
// level instead, so singers still move. SmoothingValue follows a jumpy level.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"

#include <array>
#include <span>
#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace audio {

class AudioAnalyser : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "AudioAnalyser";
    static constexpr int kOutputSamples = 256;
    static constexpr int kSpectrumBins = engine::AudioSource::kSpectrumBins;
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    // Follows a level at `responsiveness` + `adaptiveResponse` × |difference| per second, and holds
    // still for `coolDownTime` after each crossing of `coolDownThreshold`.
    class SmoothingValue {
    public:
        SmoothingValue() = default;
        SmoothingValue(float responsiveness, float adaptiveResponse, float coolDownThreshold, float coolDownTime)
            : responsiveness(responsiveness), adaptiveResponse(adaptiveResponse), coolDownThreshold(coolDownThreshold), coolDownTime(coolDownTime) {}
        // Once per frame, over the engine's frame time.
        void Feed(float v);
        void Feed(float v, float frameTime);
        float Value = 0.0f;

        float responsiveness = 1.0f;
        float adaptiveResponse = 0.0f;
        float coolDownThreshold = 0.0f;
        float coolDownTime = 0.0f;
        float timer = 0.0f;
    };

    // Bins lowFFTBand up to, not including, highFFTBand are averaged.
    int lowFFTBand = 0;
    int highFFTBand = 0;

    engine::AudioSource* AudioSource();
    void StartSinging(bool looping);
    void StopSinging();
    bool isPlaying() const { return isPlaying_; }
    float noSoundPhase() const { return noSoundPhase_; }

    // The band's mean × 10, clamped to [0, 1]; 0 (logged once) for a band that is empty or leaves
    // the bins.
    float GetLevelUsingSpectrum();
    // sqrt(mean square × 50) of the last 256 output samples, capped at 1.
    float GetLevelUsingRMS();
    // The spectrum measure over given bins.
    static float LevelFromSpectrum(std::span<const float> bins, int low, int high);
    // The made-up level at `t` seconds: within [−0.8, 0.8], different per phase.
    static float NoSoundLevel(float t, float phase);
    float SinePart(float phase, float freq) const;

protected:
    virtual void SingingStarted() {}
    virtual void SingingStopped() {}
    virtual void SingingUpdated(float /*rawInputLevel*/) {}
    virtual bool IsAudioEnabled() const { return true; }

    void Awake() override;
    void Update() override;
    float TimeSinceSceneLoad() const;

private:
    std::array<float, kOutputSamples> soundData{};
    std::array<float, kSpectrumBins> fftData{};
    bool isPlaying_ = false;
    float timeStarted = 0.0f;
    engine::Ref<engine::AudioSource> cachedAudioSource;
    float noSoundPhase_ = 0.0f;
    bool reportedBadBand = false;
};

}  // namespace audio
