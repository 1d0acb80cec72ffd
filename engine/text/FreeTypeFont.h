// FreeTypeFont: an engine font that rasterises a TrueType or OpenType face through FreeType.
#pragma once

#include "engine/text/Font.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Glyphs are rendered anti-aliased (8-bit coverage) at each size asked for. Outputs differ a
// little between FreeType versions, so callers compare within tolerances.
class FreeTypeFont final : public Font {
public:
    static constexpr const char* kSystemFontFolder = "/usr/share/fonts";
    static constexpr const char* kDefaultFaceFile = "DejaVuSans.ttf";

    ~FreeTypeFont() override;

    // The face in the file at `path`, whose own size is `fontSize` pixels; none, with `error`
    // naming the file, when it is missing or not a face FreeType reads.
    static std::shared_ptr<FreeTypeFont> Load(const std::string& path, int fontSize = 16, std::string* error = nullptr);
    // The path of the file named `fileName` under `folder` or its sub-folders; empty when none.
    static std::string FindFontFile(std::string_view fileName, const std::string& folder = kSystemFontFolder);
    // DejaVu Sans from the system's font folder (Debian's fonts-dejavu-core); none, with `error`
    // naming the file and the folder searched, when it is not installed.
    static std::shared_ptr<FreeTypeFont> LoadDefault(int fontSize = 16, std::string* error = nullptr);

protected:
    bool Render(char16_t ch, int size, Rendered& out) override;

private:
    struct Face;
    FreeTypeFont() = default;
    std::unique_ptr<Face> face_;
};

}  // namespace engine
