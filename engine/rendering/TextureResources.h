// Textures by extension-less resource path: provided in memory by the app or a test, loaded into a cache and unloaded by path.
#pragma once

#include "engine/rendering/Material.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AssetBundle;

// A texture is found when a provider was registered for its path (the app's asset table, a test),
// or else as the PNG file "<path>.png" under the current engine's data folder. Loading the same
// path again gives the same texture until it is unloaded.
class TextureResources {
public:
    using Provider = std::function<std::shared_ptr<Texture2D>()>;

    static void Register(std::string path, Provider provider);
    // None for a path with neither a provider nor a PNG that decodes.
    static std::shared_ptr<Texture2D> Load(std::string_view path);
    static bool IsLoaded(std::string_view path);
    // Drops the cached texture; the next Load makes a new one.
    static void Unload(std::string_view path);
    // The texture asset `name` of a bundle: its text is the image as padded Base64 PNG. Each call
    // decodes a new texture, named `name`; none when the bundle lacks the asset or it does not
    // decode.
    static std::shared_ptr<Texture2D> LoadFromBundle(const AssetBundle& bundle, std::string_view name);
    // Forgets every provider and cached texture (between tests).
    static void Reset();
};

}  // namespace engine
