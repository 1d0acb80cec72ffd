// Frame numbers, the frames folder, and the frames drawn and written during a play.
#include "apps/FrameCapture.h"

#include "engine/render/SoftwareRasterizer.h"
#include "engine/rendering/ImageConversion.h"
#include "engine/rendering/Mesh.h"
#include "engine/scene/Transform.h"
#include "game/board/headless/ShotScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace apps {

std::optional<std::set<int>> ParseFrameList(const char* command, const std::string& text) {
    std::set<int> frames;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        int value = -1;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
        if (item.empty() || error != std::errc() || end != item.data() + item.size() || value < 0 || value > kMaxFrameNumber) {
            std::fprintf(stderr, "%s: --frames wants frame numbers from 0 to %d separated by commas, not %s\n", command, kMaxFrameNumber,
                         board::QuoteForMessage(text).c_str());
            return std::nullopt;
        }
        frames.insert(value);
        if (comma == std::string::npos) return frames;
        start = comma + 1;
    }
}

bool PrepareFramesFolder(const char* command, const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(folder, ec)) fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
        std::fprintf(stderr, "%s: --frames-dir %s is not a folder that can be made or used\n", command, board::QuoteForMessage(folder).c_str());
        return false;
    }
    const fs::path probe = fs::path(folder) / ".bubbles-frames-probe";
    bool writable = static_cast<bool>(std::ofstream(probe, std::ios::binary) << "");
    writable = writable && fs::exists(probe, ec);
    fs::remove(probe, ec);
    if (!writable) {
        std::fprintf(stderr, "%s: --frames-dir %s cannot be written\n", command, board::QuoteForMessage(folder).c_str());
        return false;
    }
    return true;
}

std::string FrameFileName(const std::string& level, int seed, int frame) {
    std::string name = std::filesystem::path(level).filename().string();
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0) name.resize(name.size() - 5);
    for (char& c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) c = '_';
    if (name.empty()) name = "level";
    return name + "-seed" + std::to_string(seed) + "-frame" + std::to_string(frame) + ".png";
}

FrameCapture::FrameCapture(engine::Engine& engine, engine::Transform* boardRoot, float tileSize, std::set<int> frames, std::string folder,
                           std::string level, int seed)
    : engine_(engine), boardRoot_(boardRoot), frames_(std::move(frames)), folder_(std::move(folder)), level_(std::move(level)), seed_(seed),
      startFrame_(engine.time().frameCount), tileSize_(tileSize) {
    hook_ = engine_.AddFrameHook(engine::FramePhase::Render, [this] { OnRender(); });
}

FrameCapture::~FrameCapture() { engine_.RemoveFrameHook(hook_); }

void FrameCapture::FitView() {
    fitted_ = true;
    engine::Transform* root = boardRoot_.Get();
    engine::Bounds box;
    bool any = false;
    // Headless play puts the pieces at the top of the scene, with no board object over them. Under
    // a root the hidden pictures count too: a boss stage's pieces stand on their tiles, hidden,
    // until they fly in after the first frame.
    const std::vector<engine::Renderer*> renderers =
        root ? root->gameObject()->GetComponentsInChildren<engine::Renderer>(true) : engine_.FindObjectsOfType<engine::Renderer>();
    float widest = 0.0f;
    std::vector<engine::Bounds> pictures;
    for (engine::Renderer* r : renderers) {
        auto* filter = r->gameObject()->GetComponent<engine::MeshFilter>();
        if (!r->enabled || !filter || !filter->sharedMesh() || filter->sharedMesh()->vertexCount() == 0) continue;
        pictures.push_back(r->bounds());
        widest = std::max(widest, pictures.back().size().x);
    }
    if (widest > 0.0f && tileSize_ > 1.5f * widest) pictureScale_ = tileSize_ / widest;
    for (engine::Bounds b : pictures) {
        b.extents = b.extents * pictureScale_;
        if (any) box.Encapsulate(b);
        else box = b;
        any = true;
    }
    if (!any) box = engine::Bounds(root ? root->position() : engine::Vector3::zero(), engine::Vector3(10.0f, 10.0f, 0.0f));
    // The screen's own rectangle, where the board pans and a boss stage's pieces fly in.
    if (area_)
        box = engine::Bounds(engine::Vector3(area_->center().x, area_->center().y, any ? box.center.z : 0.0f),
                             engine::Vector3(area_->width, area_->height, 0.0f));
    const engine::ScreenState& screen = engine_.screen();
    const float aspect = screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 1.0f;
    // The whole board with a margin, whichever side is the tighter fit.
    halfHeight_ = 1.05f * std::max(box.extents.y, box.extents.x / aspect);
    if (halfHeight_ <= 0.0f) halfHeight_ = 1.0f;
    centre_ = engine::Vector3(box.center.x, box.center.y, box.min().z - 1000.0f);
}

void FrameCapture::OnRender() {
    const int frame = engine_.time().frameCount - startFrame_ - 1;
    if (!fitted_) FitView();
    if (frames_.count(frame) == 0) return;
    const engine::ScreenState& screen = engine_.screen();
    const float aspect = screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 1.0f;
    engine::CameraView view = engine::CameraView::Orthographic(centre_, halfHeight_, aspect, 1.0f, 3000.0f);
    view.backgroundColor = engine::Color(0.11f, 0.15f, 0.25f, 1.0f);
    if (pictureScale_ != 1.0f)
        view.placement = [k = pictureScale_](const engine::Renderer& r) {
            const engine::Vector3 at = r.transform()->position();
            return engine::Matrix4x4::Translate(at) * engine::Matrix4x4::Scale({k, k, 1.0f}) * engine::Matrix4x4::Translate(at * -1.0f) *
                   r.transform()->localToWorldMatrix();
        };
    engine::FrameBuffer buffer(screen.width, screen.height);
    engine::SoftwareRasterizer::DrawView(engine_, view, buffer);
    const auto picture = engine::SoftwareRasterizer::ToTexture(std::move(buffer));
    const auto png = engine::ImageConversion::EncodeToPNG(*picture);
    const std::filesystem::path path = std::filesystem::path(folder_) / FrameFileName(level_, seed_, frame);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    if (!png.empty() && out) written_.insert(frame);
    else failed_.insert(frame);
}

bool FrameCapture::Finish(const char* command) {
    const int last = engine_.time().frameCount - startFrame_ - 1;
    for (int frame : frames_) {
        if (failed_.count(frame))
            std::fprintf(stderr, "%s: frame %d could not be written to %s\n", command, frame,
                         board::QuoteForMessage((std::filesystem::path(folder_) / FrameFileName(level_, seed_, frame)).string()).c_str());
        else if (!written_.count(frame))
            std::fprintf(stderr, "%s: frame %d was not reached: the level ended at frame %d\n", command, frame, last);
    }
    return written_.size() == frames_.size();
}

}  // namespace apps
