// `bubbles play --frames`: chosen frames of a played level drawn by the engine's rasteriser and written as PNG files.
#pragma once

#include "engine/scene/Engine.h"

#include <optional>
#include <set>
#include <string>

namespace engine {
class Transform;
}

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

// Counts the frames the engine steps from its construction on, the first being frame 0, and
// draws the chosen ones after the frame's late update. The view is an orthographic camera over
// the area given (the level screen's), or else over the board's root (over the whole scene when
// the board has no root object, as in headless play) fitted once to the pictures there at the
// first frame; it is no scene object, so the scene and the game played are the same as without
// the capture.
class FrameCapture {
public:
    // `tileSize` is the board's distance between tiles in the world: pictures narrower than it
    // (the board spaces its tiles 100 units apart in its root, while the piece templates are a
    // unit wide, the size the level screen is to give its tiles) are drawn scaled about their
    // own position to fill a tile.
    FrameCapture(engine::Engine& engine, engine::Transform* boardRoot, float tileSize, std::set<int> frames, std::string folder,
                 std::string level, int seed);
    ~FrameCapture();
    FrameCapture(const FrameCapture&) = delete;
    FrameCapture& operator=(const FrameCapture&) = delete;

    // Frames the world rectangle (the level screen's) instead of the board's pictures; before
    // the first frame.
    void ShowArea(engine::Rect area) { area_ = area; }

    // After play: prints each frame not reached and each file not written; true when every
    // chosen frame was written.
    bool Finish(const char* command);

private:
    void OnRender();
    void FitView();

    engine::Engine& engine_;
    engine::Ref<engine::Transform> boardRoot_;
    std::set<int> frames_;
    std::string folder_;
    std::string level_;
    int seed_;
    int startFrame_;
    engine::Engine::HookToken hook_;
    bool fitted_ = false;
    engine::Vector3 centre_;
    float halfHeight_ = 1.0f;
    float tileSize_;
    float pictureScale_ = 1.0f;
    std::optional<engine::Rect> area_;
    std::set<int> written_;
    std::set<int> failed_;
};

}  // namespace apps
