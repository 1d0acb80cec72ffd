// Chosen frames of a run drawn through the scene's own cameras by the engine's rasteriser and
// written as PNG files (`bubbles play --frames`, and any command that steps an engine).
#pragma once

#include "engine/scene/Engine.h"

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace apps {

// The largest frame number --frames takes: over an hour of play at 60 frames per second.
constexpr int kMaxFrameNumber = 1000000;

// "N[,N...]": frame numbers from 0 to kMaxFrameNumber; none, with the reason printed, for anything else.
std::optional<std::set<int>> ParseFrameList(const char* command, const std::string& text);
// Makes the folder when missing and proves it can be written (a file made and removed); false,
// with the reason printed, when it cannot.
bool PrepareFramesFolder(const char* command, const std::string& folder);
// "<level>-seed<seed>-frame<frame>.png": the level's name as given (a path's file name, without
// ".json"), with anything but letters, digits, '-' and '_' as '_'.
std::string FrameFileName(const std::string& level, int seed, int frame);
// "<prefix>-frame<frame>.png", the frame zero-padded to `digits` ("game-seed1-frame00360.png").
std::string PrefixedFrameFileName(const std::string& prefix, int frame, int digits);

// The frames a command that boots the game draws: --frames N[,N...], --frames-every K and
// --frames-dir DIR, counted from the first frame of the run.
struct FrameOptions {
    std::set<int> frames;
    int every = 0;
    std::string folder = ".";
    bool Asked() const { return !frames.empty() || every > 0; }
};
enum class FrameOption { NotOne, Taken, Refused };
// When args[i] is one of those options, takes it with its value (i moves onto the value): Taken,
// or Refused with the reason printed; NotOne for any other argument.
FrameOption TakeFrameOption(const char* command, const std::vector<std::string>& args, std::size_t& i, FrameOptions& out);

// The frame as the engine's cameras draw it now (every camera of the scene by depth, each with
// its culling mask, viewport and clear) over the engine's screen, written as a PNG file at
// `path`; false when it could not be written. Reads the scene only.
bool WriteFramePicture(engine::Engine& engine, const std::string& path);
// The same into `folder` as "<prefix>-frame<frame>.png" (PrefixedFrameFileName).
bool CaptureFrame(engine::Engine& engine, const std::string& folder, const std::string& prefix, int frame, int digits = 0);

// Counts the frames the engine steps from its construction on, the first being frame 0, and
// draws the chosen ones after the frame's cameras have rendered. It adds no camera and no object
// to the scene, so the scene and the game played are the same as without the capture.
class FrameCapture {
public:
    // Names each file FrameFileName(level, seed, frame).
    FrameCapture(engine::Engine& engine, std::set<int> frames, std::string folder, std::string level, int seed);
    ~FrameCapture();
    FrameCapture(const FrameCapture&) = delete;
    FrameCapture& operator=(const FrameCapture&) = delete;

    // Names each file PrefixedFrameFileName(prefix, frame, digits) instead.
    void NameFiles(std::string prefix, int digits);
    // One frame every `frames` frames (0, K, 2K, ...) beside the chosen ones; 0 for none.
    void Every(int frames) { every_ = frames; }

    // After play: prints each chosen frame not reached (`what` ended before it: "the level", "the
    // run") and each file not written; true when every frame that was to be written was.
    bool Finish(const char* command, const char* what = "the level");
    int WrittenCount() const { return static_cast<int>(written_.size()); }

private:
    void OnRender();
    std::string FileName(int frame) const;

    engine::Engine& engine_;
    std::set<int> frames_;
    std::string folder_;
    std::string level_;
    int seed_;
    std::optional<std::string> prefix_;
    int digits_ = 0;
    int every_ = 0;
    int startFrame_;
    engine::Engine::HookToken hook_;
    std::set<int> written_;
    std::set<int> failed_;
};

}  // namespace apps
