// Reads an image file and hands its bytes to the engine's decoder.
#include "runtime/util/assets/TextureLoader.h"

#include "engine/rendering/ImageConversion.h"
#include "engine/storage/WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace VantrelModules::RuntimeTools {

namespace {

[[noreturn]] void ThrowReadError(const std::string& path, std::errc code) {
    throw std::filesystem::filesystem_error("cannot read texture file", std::filesystem::path(path), std::make_error_code(code));
}

std::vector<std::uint8_t> ReadAllBytes(const std::string& path) {
    std::vector<std::uint8_t> read;
    int readError = 0;
    const engine::WholeFileRead result = engine::ReadWholeFile(path, read, readError);
    if (result == engine::WholeFileRead::Read) return read;
    if (result == engine::WholeFileRead::OpenFailed && (readError == ENOENT || readError == ENOTDIR))
        ThrowReadError(path, std::errc::no_such_file_or_directory);
    // Anything but a readable file: the checks below name the fault as they always have.
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) ThrowReadError(path, std::errc::no_such_file_or_directory);
    // A directory opens as a stream on some systems but has no bytes to give.
    if (std::filesystem::is_directory(status)) ThrowReadError(path, std::errc::is_a_directory);
    std::ifstream in(path, std::ios::binary);
    if (!in) ThrowReadError(path, std::errc::permission_denied);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) ThrowReadError(path, std::errc::io_error);
    return bytes;
}

}  // namespace

std::shared_ptr<engine::Texture2D> TextureLoader::LoadTexture(const std::string& filePath, bool mipMapsEnabled) {
    std::vector<std::uint8_t> bytes = ReadAllBytes(filePath);
    auto texture = std::make_shared<engine::Texture2D>(1, 1);
    texture->mipChain = mipMapsEnabled;
    std::lock_guard lock(mutex_);
    const auto same = std::find_if(kept_.begin(), kept_.end(), [&](const engine::DecodedImage& kept) { return kept.bytes == bytes; });
    if (same != kept_.end()) {
        same->ApplyTo(*texture);
        if (same != kept_.begin()) std::rotate(kept_.begin(), same, same + 1);
        return texture;
    }
    // A failed decode leaves the placeholder texture as it is, which is what the caller receives.
    if (!engine::ImageConversion::LoadImage(*texture, bytes)) return texture;
    if (texture->pixels().size() <= kLargestKeptPixels) {
        kept_.emplace_front(std::move(bytes), *texture);
        if (kept_.size() > kKeptImages) kept_.pop_back();
    }
    return texture;
}

}  // namespace VantrelModules::RuntimeTools
