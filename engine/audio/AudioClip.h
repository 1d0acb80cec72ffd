// AudioClip: decoded PCM samples (interleaved floats in [-1, 1]) and the reader of 16-bit PCM WAV.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // `data` is interleaved, channels × samples long; a partial last frame is dropped.
    AudioClip(std::string name, int frequency, int channels, std::vector<float> data);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Samples per channel.
    int samples() const { return samples_; }
    // Seconds: samples ÷ frequency.
    float length() const { return frequency_ > 0 ? static_cast<float>(samples_) / static_cast<float>(frequency_) : 0.0f; }
    // The sample of `channel` at frame `index`; 0 outside the clip.
    float Sample(int index, int channel) const {
        if (index < 0 || index >= samples_ || channel < 0 || channel >= channels_) return 0.0f;
        return data_[static_cast<std::size_t>(index) * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel)];
    }
    std::span<const float> data() const { return data_; }

private:
    std::string name_;
    int frequency_;
    int channels_;
    int samples_;
    std::vector<float> data_;
};

// A clip or the reason there is none.
struct WavReadResult {
    std::shared_ptr<AudioClip> clip;
    std::string error;
};

// Reads a RIFF/WAVE file of 16-bit integer PCM (any channel count and rate). Anything else
// (another sample format, a truncated or malformed file) gives no clip and a clear error.
WavReadResult ReadWav(std::string name, std::span<const std::uint8_t> bytes);

// Writes 16-bit PCM WAV bytes from interleaved samples (clamped to [-1, 1]); for tools and tests.
std::vector<std::uint8_t> WriteWav(int frequency, int channels, std::span<const float> data);

}  // namespace engine
