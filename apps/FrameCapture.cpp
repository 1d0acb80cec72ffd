// Frame numbers, the frames folder, and the frames drawn and written during a play.
#include "apps/FrameCapture.h"

#include "engine/render/SoftwareRasterizer.h"
#include "engine/rendering/ImageConversion.h"
#include "game/board/headless/ShotScript.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace apps {

// Reads one item per pass, up to the next comma or the end of the text. Repeated numbers fall
// together in the set, and one bad item refuses the whole list.
std::optional<std::set<int>> ParseFrameList(const char* command, const std::string& text) {
    std::set<int> frames;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        int value = -1;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
        // The empty test catches "3,,5" and a trailing comma. The end test catches "10x", which
        // from_chars would otherwise read as 10.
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

FrameOption TakeFrameOption(const char* command, const std::vector<std::string>& args, std::size_t& i, FrameOptions& out) {
    const std::string& a = args[i];
    // The index is still untouched here, so the caller can go on to test the same argument against
    // its own options.
    if (a != "--frames" && a != "--frames-every" && a != "--frames-dir") return FrameOption::NotOne;
    if (i + 1 >= args.size()) {
        std::fprintf(stderr, "%s: %s needs a value\n", command, a.c_str());
        return FrameOption::Refused;
    }
    const std::string& text = args[++i];
    if (a == "--frames") {
        std::optional<std::set<int>> frames = ParseFrameList(command, text);
        if (!frames) return FrameOption::Refused;
        // Repeated lists add up: 1,2 and then 5 gives 1, 2 and 5. The interval and the folder are
        // overwritten instead, so the last one given holds.
        out.frames.insert(frames->begin(), frames->end());
    } else if (a == "--frames-every") {
        int every = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), every);
        if (error != std::errc() || end != text.data() + text.size() || every < 1 || every > kMaxFrameNumber) {
            std::fprintf(stderr, "%s: --frames-every wants a whole number from 1 to %d, not %s\n", command, kMaxFrameNumber,
                         board::QuoteForMessage(text).c_str());
            return FrameOption::Refused;
        }
        out.every = every;
    } else {
        if (text.empty()) {
            std::fprintf(stderr, "%s: --frames-dir needs a folder\n", command);
            return FrameOption::Refused;
        }
        out.folder = text;
    }
    return FrameOption::Taken;
}

bool PrepareFramesFolder(const char* command, const std::string& folder) {
    namespace fs = std::filesystem;
    // The error_code overloads report failure without throwing. The result of the creation is not
    // looked at, because the is_directory test that follows decides for every case, a plain file
    // of that name included.
    std::error_code ec;
    if (!fs::exists(folder, ec)) fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
        std::fprintf(stderr, "%s: --frames-dir %s is not a folder that can be made or used\n", command, board::QuoteForMessage(folder).c_str());
        return false;
    }
    const fs::path probe = fs::path(folder) / ".bubbles-frames-probe";
    // The stream is a temporary, closed at the end of this statement, so the probe is complete on
    // disk before its existence is tested and it is removed.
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
    // "levels/12.json" with seed 3 and frame 40 gives "12-seed3-frame40.png". A name that is
    // nothing but ".json" is not cut, and its dot is replaced below.
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0) name.resize(name.size() - 5);
    for (char& c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) c = '_';
    // A path that ends in a slash has no file name, so a fixed one takes its place.
    if (name.empty()) name = "level";
    return name + "-seed" + std::to_string(seed) + "-frame" + std::to_string(frame) + ".png";
}

std::string PrefixedFrameFileName(const std::string& prefix, int frame, int digits) {
    std::string number = std::to_string(frame);
    // Pads but never cuts: with 5 digits, 360 becomes 00360, while a number longer than `digits`
    // stays whole.
    if (static_cast<int>(number.size()) < digits) number.insert(0, static_cast<std::size_t>(digits) - number.size(), '0');
    return prefix + "-frame" + number + ".png";
}

bool WriteFramePicture(engine::Engine& engine, const std::string& path) {
    engine::FrameBuffer buffer;
    engine::SoftwareRasterizer::DrawFrame(engine, buffer);
    const auto png = engine::ImageConversion::EncodeToPNG(*engine::SoftwareRasterizer::ToTexture(std::move(buffer)));
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing before the check pushes the buffered bytes out, so a failure at that point is seen
    // by good() too. A file that could not be opened fails the same check.
    out.close();
    return !png.empty() && out.good();
}

bool CaptureFrame(engine::Engine& engine, const std::string& folder, const std::string& prefix, int frame, int digits) {
    return WriteFramePicture(engine, (std::filesystem::path(folder) / PrefixedFrameFileName(prefix, frame, digits)).string());
}

FrameCapture::FrameCapture(engine::Engine& engine, std::set<int> frames, std::string folder, std::string level, int seed)
    : engine_(engine), frames_(std::move(frames)), folder_(std::move(folder)), level_(std::move(level)), seed_(seed),
      startFrame_(engine.time().frameCount) {
    // The hook holds this object's address, which is why the class cannot be copied and why the
    // destructor has to take the hook away.
    hook_ = engine_.AddFrameHook(engine::FramePhase::Render, [this] { OnRender(); });
}

FrameCapture::~FrameCapture() { engine_.RemoveFrameHook(hook_); }

void FrameCapture::NameFiles(std::string prefix, int digits) {
    prefix_ = std::move(prefix);
    digits_ = digits;
}

std::string FrameCapture::FileName(int frame) const {
    return prefix_ ? PrefixedFrameFileName(*prefix_, frame, digits_) : FrameFileName(level_, seed_, frame);
}

void FrameCapture::OnRender() {
    // The engine's count already includes the frame being rendered: constructed at count 100, the
    // first render sees 101 and gets number 0.
    const int frame = engine_.time().frameCount - startFrame_ - 1;
    if (frames_.count(frame) == 0 && !(every_ > 0 && frame % every_ == 0)) return;
    // A frame that is drawn lands in one of the two sets, and Finish reads both to tell a failed
    // write from a frame never reached.
    if (WriteFramePicture(engine_, (std::filesystem::path(folder_) / FileName(frame)).string())) written_.insert(frame);
    else failed_.insert(frame);
}

bool FrameCapture::Finish(const char* command, const char* what) {
    // This is -1 when the engine has not stepped since construction.
    const int last = engine_.time().frameCount - startFrame_ - 1;
    for (int frame : failed_)
        std::fprintf(stderr, "%s: frame %d could not be written to %s\n", command, frame,
                     board::QuoteForMessage((std::filesystem::path(folder_) / FileName(frame)).string()).c_str());
    for (int frame : frames_)
        if (!written_.count(frame) && !failed_.count(frame))
            std::fprintf(stderr, "%s: frame %d was not reached: %s ended at frame %d\n", command, frame, what, last);
    // Failures of interval frames count here as well. Only frames chosen by number can be missing,
    // as an interval promises no particular last frame.
    if (!failed_.empty()) return false;
    for (int frame : frames_)
        if (!written_.count(frame)) return false;
    return true;
}

}  // namespace apps
