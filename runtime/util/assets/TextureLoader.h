// Loading a texture from an image file on disk, behind an interface so callers can be handed a fake.
#pragma once

#include "engine/rendering/Material.h"

#include <memory>
#include <string>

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
};

}  // namespace VantrelModules::RuntimeTools
