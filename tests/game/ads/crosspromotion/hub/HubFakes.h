// The hub's tests' texture loader: a new 2 x 2 texture per call, the paths it was asked for, and
// how many of the textures it made are still alive somewhere.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/rendering/Material.h"
#include "runtime/util/assets/TextureLoader.h"

namespace hub_fakes {

class CountingTextureLoader final : public VantrelModules::RuntimeTools::ITextureLoader {
public:
    std::shared_ptr<engine::Texture2D> LoadTexture(const std::string& filePath, bool mipMapsEnabled) override {
        paths.push_back(filePath + (mipMapsEnabled ? "+mips" : ""));
        auto texture = std::make_shared<engine::Texture2D>(2, 2);
        made.push_back(texture);
        return texture;
    }
    int Live() const {
        int live = 0;
        for (const auto& texture : made) live += texture.expired() ? 0 : 1;
        return live;
    }
    std::vector<std::string> paths;
    std::vector<std::weak_ptr<engine::Texture2D>> made;
};

}  // namespace hub_fakes
