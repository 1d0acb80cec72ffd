/*
 * Simulates video playback on the engine's clock: no picture is decoded, only a position in
 * seconds advances over a clip known by frame count and frame rate. Play and Prepare only set
 * flags; Update, meant to run once a frame, counts down the preparation, finds the clip, then
 * moves the time and raises the events. The clip comes from the run's VideoPlayback state or,
 * failing that, from the movie header of the MP4 file at the url. That same state can also delay,
 * freeze or fail playback.
 */
#include "engine/video/VideoPlayer.h"

#include <cmath>
#include <fstream>

#include "engine/device/Time.h"
#include "engine/scene/Engine.h"

namespace engine {

namespace {

std::uint32_t ReadBig32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::uint64_t ReadBig64(std::string_view bytes, std::size_t at) {
    return (static_cast<std::uint64_t>(ReadBig32(bytes, at)) << 32) | ReadBig32(bytes, at + 4);
}

// The movie box of an MP4 file, read box by box so that the media data is skipped, not loaded.
// None when the file cannot be read; an empty text when it has no movie box.
std::optional<std::string> ReadMovieBox(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::uint64_t size = static_cast<std::uint64_t>(in.tellg());
    std::uint64_t at = 0;
    // A movie header is small; a movie box far larger than this is not one we read.
    constexpr std::uint64_t kMaxMovieBox = std::uint64_t{16} << 20;
    while (at + 8 <= size) {
        char header[16];
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(header, 8)) break;
        const std::string_view view(header, 8);
        std::uint64_t boxSize = ReadBig32(view, 0);
        std::uint64_t headerSize = 8;
        // A 32-bit size of 1 means the real size follows as 64 bits, making the header 16 bytes; 0
        // means the box runs to the end of the file.
        if (boxSize == 1) {
            if (!in.read(header + 8, 8)) break;
            boxSize = ReadBig64(std::string_view(header, 16), 8);
            headerSize = 16;
        } else if (boxSize == 0) {
            boxSize = size - at;
        }
        // A size below the header's would wrap the subtraction below, and a size of 0 here would
        // keep the loop on the same box.
        if (boxSize < headerSize || at + boxSize > size) break;
        if (view.substr(4, 4) == "moov") {
            if (boxSize > kMaxMovieBox) break;
            std::string box(static_cast<std::size_t>(boxSize - headerSize), '\0');
            if (!in.read(box.data(), static_cast<std::streamsize>(box.size()))) break;
            return box;
        }
        at += boxSize;
    }
    // A truncated, malformed or oversized box also ends here, so the caller reports a missing
    // header rather than an unreadable file.
    return std::string();
}

}  // namespace

VideoPlayback& VideoPlayback::Current() { return Engine::Current().RunState<VideoPlayback>(); }

// Duration over timescale gives seconds, times the rate gives frames: duration 2500 at timescale
// 1000 and 30 frames a second is 2.5 s, so 75 frames.
std::optional<std::int64_t> Mp4FrameCount(std::string_view bytes, double frameRate) {
    const std::size_t at = bytes.find("mvhd");
    // Version and flags, then the times and the scale.
    if (at == std::string_view::npos || at + 8 > bytes.size()) return std::nullopt;
    const bool wide = bytes[at + 4] == 1;
    // Creation and modification times come before the scale: two of 8 bytes each in version 1, two
    // of 4 otherwise.
    const std::size_t scaleAt = at + 8 + (wide ? 16 : 8);
    if (scaleAt + (wide ? 12 : 8) > bytes.size()) return std::nullopt;
    const std::uint32_t timescale = ReadBig32(bytes, scaleAt);
    const std::uint64_t duration = wide ? ReadBig64(bytes, scaleAt + 4) : ReadBig32(bytes, scaleAt + 4);
    if (timescale == 0 || frameRate <= 0) return std::nullopt;
    return static_cast<std::int64_t>(std::llround(static_cast<double>(duration) / timescale * frameRate));
}

void VideoPlayer::Prepare() {
    if (preparing_ || prepared_) return;
    preparing_ = true;
    prepareFramesLeft_ = VideoPlayback::Current().prepareFrames;
}

void VideoPlayer::Play() {
    if (prepared_) {
        playing_ = true;
        return;
    }
    // Remembered until preparation ends, when Update starts the playing; Stop and Fail clear it.
    playWhenPrepared_ = true;
    Prepare();
}

void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::Stop() {
    playing_ = preparing_ = prepared_ = playWhenPrepared_ = false;
    time_ = 0.0;
    framesPlayed_ = 0;
    started_ = false;
}

std::int64_t VideoPlayer::frame() const {
    // -1 until the first playing Update, so a prepared but unplayed clip differs from one at frame
    // 0.
    if (!started_) return -1;
    return static_cast<std::int64_t>(std::floor(time_ * clip_.frameRate));
}

// Leaves prepared_ and the time alone: after a failure in mid-play, Play resumes from the same
// position, while after a failed preparation it prepares again.
void VideoPlayer::Fail(const std::string& message) {
    playing_ = preparing_ = playWhenPrepared_ = false;
    errorReceived_.Invoke(message);
}

void VideoPlayer::Update() {
    // A paused application draws no frames.
    if (Engine::Current().application().isPaused) return;
    VideoPlayback& steering = VideoPlayback::Current();
    if (preparing_) {
        // With prepareFrames 3 the third Update completes the preparation; 0 and 1 both complete
        // it on the first.
        if (--prepareFramesLeft_ > 0) return;
        preparing_ = false;
        if (steering.failPreparing) return Fail(*steering.failPreparing);
        if (const auto known = steering.clips.find(url); known != steering.clips.end()) {
            clip_ = known->second;
        } else {
            const auto movie = ReadMovieBox(url);
            if (!movie) return Fail("Cannot read file " + url);
            const auto frames = Mp4FrameCount(*movie, steering.defaultFrameRate);
            if (!frames) return Fail("No movie header in " + url);
            clip_ = VideoPlayback::Clip{*frames, steering.defaultFrameRate};
        }
        prepared_ = true;
        frameCountKnown_ = steering.frameCountUnknownFrames <= 0;
        // Handlers run before the deferred start, with prepared_ already set, so a Play called
        // from one takes effect at once.
        prepareCompleted_.Invoke();
        if (playWhenPrepared_) playing_ = true;
        // The time does not move in the frame that completes preparation; playing begins with the
        // next Update.
        return;
    }
    if (!playing_) return;
    started_ = true;
    // With frameCountUnknownFrames 2 the count becomes known on the third playing Update.
    if (++framesPlayed_ > steering.frameCountUnknownFrames) frameCountKnown_ = true;
    const double end = clip_.frameRate > 0 ? static_cast<double>(clip_.frameCount) / clip_.frameRate : 0.0;
    double next = time_ + Time::deltaTime();
    if (steering.freezeAtFrame && clip_.frameRate > 0) next = std::min(next, static_cast<double>(*steering.freezeAtFrame) / clip_.frameRate);
    time_ = next;
    // Checked before the end of the clip, so a failure on the last step raises no loop point.
    if (steering.failAtFrame && frame() >= steering.failAtFrame->first) return Fail(steering.failAtFrame->second);
    // A freeze frame inside the clip holds the time there with playing_ still set, and the end is
    // never reported.
    if (time_ >= end && !(steering.freezeAtFrame && *steering.freezeAtFrame < clip_.frameCount)) {
        time_ = end;
        if (isLooping) {
            // Time past the end is dropped, so each loop starts exactly at 0.
            time_ = 0.0;
        } else {
            playing_ = false;
        }
        loopPointReached_.Invoke();
    }
}

}  // namespace engine
