// VideoPlayer: a headless video component that "plays" a local file by the frame time: it
// prepares, reports prepared, errors and the end, and gives frame count, frame rate, time and
// the current frame. What a decoder would learn from the file comes from its MP4 header ("mvhd")
// or from the run's VideoPlayback steering, which also makes playback fail or freeze.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"

namespace engine {

class Camera;

enum class VideoSource { VideoClip = 0, Url = 1 };
enum class VideoAspectRatio { NoScaling = 0, FitVertically = 1, FitHorizontally = 2, FitInside = 3, FitOutside = 4, Stretch = 5 };
enum class VideoRenderMode { CameraFarPlane = 0, CameraNearPlane = 1, RenderTexture = 2, MaterialOverride = 3, APIOnly = 4 };
enum class VideoAudioOutputMode { None = 0, AudioSource = 1, Direct = 2, APIOnly = 3 };

// The steering of every video player of one engine run (Engine::RunState).
struct VideoPlayback {
    static VideoPlayback& Current();

    struct Clip {
        std::int64_t frameCount = 0;
        double frameRate = 30.0;
    };
    // Clips by file path; a file without an entry is read for its MP4 header.
    std::map<std::string, Clip, std::less<>> clips;
    // Frame rate of a clip read from its header.
    double defaultFrameRate = 30.0;
    // Frames a prepare takes before it reports prepared (or fails).
    int prepareFrames = 1;
    // Frames after playing starts before the frame count is known (0 until then).
    int frameCountUnknownFrames = 0;
    // Set: preparing fails with this message.
    std::optional<std::string> failPreparing;
    // Set: playback fails with the message once it reaches the frame.
    std::optional<std::pair<std::int64_t, std::string>> failAtFrame;
    // Set: playback stops advancing at the frame, still reporting itself playing.
    std::optional<std::int64_t> freezeAtFrame;
};

class VideoPlayer final : public Behaviour {
public:
    static constexpr std::string_view ClassName = "VideoPlayer";

    // Settings, read when preparing.
    bool isLooping = false;
    bool playOnAwake = true;
    VideoSource source = VideoSource::VideoClip;
    std::string url;
    std::uint16_t controlledAudioTrackCount = 0;
    VideoAspectRatio aspectRatio = VideoAspectRatio::FitVertically;
    VideoRenderMode renderMode = VideoRenderMode::CameraFarPlane;
    VideoAudioOutputMode audioOutputMode = VideoAudioOutputMode::AudioSource;
    Ref<Camera> targetCamera;

    // Notifications: the error text, prepared, and the end of the clip.
    EventView<const std::string&> errorReceived() { return errorReceived_; }
    EventView<> prepareCompleted() { return prepareCompleted_; }
    EventView<> loopPointReached() { return loopPointReached_; }

    // Starts preparing `url`; a missing or unreadable file fails with an error.
    void Prepare();
    // Prepares first when needed; playback starts once prepared.
    void Play();
    void Pause();
    // Back to the start, unprepared.
    void Stop();

    bool isPrepared() const { return prepared_; }
    bool isPlaying() const { return playing_; }
    // 0 until known.
    std::uint64_t frameCount() const { return frameCountKnown_ ? static_cast<std::uint64_t>(clip_.frameCount) : 0; }
    double frameRate() const { return clip_.frameRate; }
    // Seconds played.
    double time() const { return time_; }
    // -1 before the first frame.
    std::int64_t frame() const;

protected:
    void Update() override;

private:
    void Fail(const std::string& message);

    Event<const std::string&> errorReceived_;
    Event<> prepareCompleted_;
    Event<> loopPointReached_;
    VideoPlayback::Clip clip_;
    bool preparing_ = false;
    bool prepared_ = false;
    bool playing_ = false;
    bool playWhenPrepared_ = false;
    bool frameCountKnown_ = false;
    int prepareFramesLeft_ = 0;
    int framesPlayed_ = 0;
    double time_ = 0.0;
    bool started_ = false;
};

// The length of an MP4 file from its movie header: frames at `frameRate`. None when the file
// has no readable header.
std::optional<std::int64_t> Mp4FrameCount(std::string_view bytes, double frameRate);

}  // namespace engine
