// AudioSource: plays one clip with volume, pitch, loop and mute; the mixer (AudioSystem) moves its
// play position on each frame. AudioListener: the one ear of the scene and the global pause.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <span>
#include <string_view>

namespace engine {

class AudioSystem;
class ComponentRegistry;

enum class FFTWindow { Rectangular = 0 };

class AudioSource : public Behaviour {
public:
    static constexpr std::string_view ClassName = "AudioSource";
    // Bins of GetSpectrumData: a DFT of twice as many samples.
    static constexpr int kSpectrumBins = 64;

    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;

    static void DescribeFields(ComponentRegistry& registry, std::string_view className);

    // From the start of the clip. With no clip the play is recorded and nothing sounds.
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // Started and neither paused nor stopped (the global pause leaves it playing, only frozen).
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    // Seconds into the clip.
    float time() const;
    void SetTime(float seconds);
    int timeSamples() const { return static_cast<int>(position_); }
    // Clamped into the clip.
    void SetTimeSamples(int samples);

    // The last out.size() samples of `channel` before the play position, times the volume (zero
    // when muted, stopped or without a clip). Allocates nothing.
    void GetOutputData(std::span<float> out, int channel) const;
    // kSpectrumBins magnitudes of the DFT of the 2 × kSpectrumBins samples of `channel` before the
    // play position, divided by kSpectrumBins (a full-scale sine on a bin reads 1), times the
    // volume. Returns false, leaving `out` zeroed, when out.size() is not kSpectrumBins.
    bool GetSpectrumData(std::span<float> out, int channel, FFTWindow window) const;
    // As above for bins `first` up to, not including, `last` only (the others read 0), each with the
    // number the full spectrum gives it. Also false, leaving `out` zeroed, for a range outside the bins.
    bool GetSpectrumData(std::span<float> out, int channel, FFTWindow window, int first, int last) const;

    // The mixer's step: dt × pitch seconds on; the end stops the source unless it loops.
    // Returns false when the source stopped.
    bool Advance(float deltaSeconds);

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float SampleBefore(int offset, int channel) const;
    AudioSystem* System();
    void Record(int kind);

    bool playing_ = false;
    bool paused_ = false;
    double position_ = 0.0;  // samples per channel into the clip
    AudioSystem* system_ = nullptr;
};

class AudioListener : public Behaviour {
public:
    static constexpr std::string_view ClassName = "AudioListener";
    // Freezes every source of the current engine while set.
    static void SetPause(bool paused);
    static bool pause();
};

}  // namespace engine
