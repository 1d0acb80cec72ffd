// Loading a texture from an image file on disk, behind an interface so callers can be handed a fake.
#pragma once

#include "engine/rendering/ImageConversion.h"
#include "engine/rendering/Material.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace VantrelModules::RuntimeTools {

class ITextureLoader {
public:
    virtual ~ITextureLoader() = default;
    virtual std::shared_ptr<engine::Texture2D> LoadTexture(const std::string& filePath, bool mipMapsEnabled) = 0;
};

class TextureLoader final : public ITextureLoader {
public:
    // Reads the whole file into a 1 x 1 RGBA32 texture that the decoder resizes to the image.
    // Throws std::filesystem::filesystem_error when the file is missing or cannot be read; bytes
    // that are no image give the untouched 1 x 1 texture.
    std::shared_ptr<engine::Texture2D> LoadTexture(const std::string& filePath, bool mipMapsEnabled) override;

private:
    // The hub asks for the same few icons every time it shows, and decoding is most of a load: the
    // pixels of the last small images decoded are kept beside their files' bytes, and bytes equal to
    // kept ones take their pixels without a decode. Each call still makes a texture of its own.
    static constexpr std::size_t kKeptImages = 4;
    static constexpr std::size_t kLargestKeptPixels = 256 * 256;
    std::mutex mutex_;
    std::deque<engine::DecodedImage> kept_;  // the newest first
};

}  // namespace VantrelModules::RuntimeTools
