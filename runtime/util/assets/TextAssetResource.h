// A reference to a built-in text resource by path, read afresh on every access.
#pragma once

#include "engine/storage/Resources.h"

#include <optional>
#include <string>

namespace runtime::util {

class TextAssetResource {
public:
    // Extension-less resource path, set in the asset that holds the reference.
    std::string path;

    // Nothing when the resource is missing. Not cached, so a changed resource is seen at once.
    std::optional<engine::TextAsset> textAsset() const { return engine::Resources::LoadText(path); }
};

}  // namespace runtime::util
