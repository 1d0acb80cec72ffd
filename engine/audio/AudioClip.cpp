/*
 * Holds interleaved float samples as a clip and converts them from and to 16-bit PCM WAV bytes.
 * ReadWav walks the chunks, checks the format, scales the samples and hands them to the AudioClip
 * constructor, which trims them to whole frames; a file it rejects yields a null clip and a
 * message. WriteWav goes the other way and emits a fixed header followed by the samples.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<float> data)
    : name_(std::move(name)), frequency_(frequency > 0 ? frequency : 0), channels_(channels > 0 ? channels : 1), data_(std::move(data)) {
    // channels_ is at least 1 here, so the division is defined. Seven values in two channels give
    // 3 samples, and the resize cuts the data to 6; Sample() relies on that exact size for its
    // index.
    samples_ = static_cast<int>(data_.size() / static_cast<std::size_t>(channels_));
    data_.resize(static_cast<std::size_t>(samples_) * static_cast<std::size_t>(channels_));
}

namespace {

// Little-endian read without a bounds check: the caller ensures that at + 4 bytes exist. Each byte
// is widened before its shift so that a high top byte does not run into the sign bit of int.
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
WavReadResult Fail(const std::string& name, const std::string& why) { return {nullptr, "WAV \"" + name + "\": " + why}; }

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xff));
}

}  // namespace

WavReadResult ReadWav(std::string name, std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return Fail(name, "not a RIFF/WAVE file");
    bool haveFormat = false;
    int channels = 0, frequency = 0, bits = 0;
    std::size_t at = 12;
    // Needs a whole 8-byte chunk header, four of id and four of size, so the reads below stay in
    // bounds.
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        // body is at most bytes.size() here, so the subtraction cannot wrap, whatever size the
        // file claims.
        if (size > bytes.size() - body) return Fail(name, "chunk runs past the end of the file");
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
            if (size < 16) return Fail(name, "format chunk too short");
            const std::uint16_t format = U16(bytes, body);
            channels = U16(bytes, body + 2);
            // A rate too large for int turns negative in this cast and is turned down by the range
            // check below.
            frequency = static_cast<int>(U32(bytes, body + 4));
            bits = U16(bytes, body + 14);
            if (format != 1) return Fail(name, "only integer PCM is supported (format " + std::to_string(format) + ")");
            if (bits != 16) return Fail(name, "only 16-bit samples are supported (" + std::to_string(bits) + " bits)");
            if (channels < 1 || frequency < 1 || frequency > 384000) return Fail(name, "bad channel count or sample rate");
            haveFormat = true;
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            if (!haveFormat) return Fail(name, "data chunk before the format chunk");
            // An odd trailing byte is ignored. An empty data chunk still succeeds and gives a clip
            // of 0 samples.
            const std::size_t count = size / 2;
            std::vector<float> data(count);
            // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
            for (std::size_t i = 0; i < count; ++i)
                data[i] = static_cast<float>(static_cast<std::int16_t>(U16(bytes, body + 2 * i))) / 32768.0f;
            // The first data chunk ends the read, so later chunks are not looked at.
            return {std::make_shared<AudioClip>(std::move(name), frequency, channels, std::move(data)), {}};
        }
        at = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    return Fail(name, haveFormat ? "no data chunk" : "no format chunk");
}

std::vector<std::uint8_t> WriteWav(int frequency, int channels, std::span<const float> data) {
    std::vector<std::uint8_t> out;
    const auto dataBytes = static_cast<std::uint32_t>(data.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    Put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<std::uint16_t>(channels));
    Put32(out, static_cast<std::uint32_t>(frequency));
    // Bytes per second, then bytes per frame: 48000 Hz in stereo gives 192000 and 4.
    Put32(out, static_cast<std::uint32_t>(frequency * channels * 2));
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(out, dataBytes);
    for (float s : data) {
        // Clamping first keeps the scaled value within ±32767, so the narrowing to 16 bits cannot
        // overflow.
        const float c = std::clamp(s, -1.0f, 1.0f);
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767.0f))));
    }
    return out;
}

}  // namespace engine
