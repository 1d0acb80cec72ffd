// The FreeType face behind FreeTypeFont.
#include "engine/text/FreeTypeFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

namespace engine {

// One library per face: fonts stay independent of one another and of any global state.
// Each pixel size keeps a size object of its own: resizing a single one makes FreeType run the
// face's hinting setup program again at the next glyph, which costs far more than the glyph, and
// labels switch between their measure and render sizes all the time.
struct FreeTypeFont::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int currentSize = 0;
    std::map<int, FT_Size> sizes;  // the face's own size object is the first one set
    ~Face() {
        // The face frees its size objects with it.
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
    bool SetSize(int size) {
        if (currentSize == size) return true;
        if (auto it = sizes.find(size); it != sizes.end()) {
            if (FT_Activate_Size(it->second) != 0) return false;
            currentSize = size;
            return true;
        }
        FT_Size previous = face->size, fresh = previous;
        if (!sizes.empty() && (FT_New_Size(face, &fresh) != 0 || FT_Activate_Size(fresh) != 0)) return false;
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) {
            if (fresh != previous) {
                FT_Done_Size(fresh);
                FT_Activate_Size(previous);
            }
            return false;
        }
        sizes.emplace(size, fresh);
        currentSize = size;
        return true;
    }
};

FreeTypeFont::~FreeTypeFont() = default;

std::shared_ptr<FreeTypeFont> FreeTypeFont::Load(const std::string& path, int fontSize, std::string* error) {
    auto fail = [&](const std::string& message) -> std::shared_ptr<FreeTypeFont> {
        if (error) *error = message;
        return nullptr;
    };
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return fail("Font file '" + path + "' not found");
    if (fontSize < 1) return fail("Font file '" + path + "': size " + std::to_string(fontSize) + " is below 1");
    auto face = std::make_unique<Face>();
    if (FT_Init_FreeType(&face->library) != 0) return fail("Font file '" + path + "': FreeType did not start");
    if (FT_New_Face(face->library, path.c_str(), 0, &face->face) != 0 || !face->face)
        return fail("Font file '" + path + "' is not a font FreeType reads");
    if (!face->SetSize(fontSize)) return fail("Font file '" + path + "' has no size " + std::to_string(fontSize));
    std::shared_ptr<FreeTypeFont> font(new FreeTypeFont());
    const FT_Size_Metrics& metrics = face->face->size->metrics;
    font->SetFaceMetrics(fontSize, metrics.height / 64.0f, metrics.ascender / 64.0f);
    font->SetName(std::filesystem::path(path).stem().string());
    font->face_ = std::move(face);
    return font;
}

std::string FreeTypeFont::FindFontFile(std::string_view fileName, const std::string& folder) {
    std::error_code ec;
    std::filesystem::recursive_directory_iterator it(folder, std::filesystem::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec))
        if (it->path().filename() == fileName && it->is_regular_file(ec)) return it->path().string();
    return {};
}

std::shared_ptr<FreeTypeFont> FreeTypeFont::LoadDefault(int fontSize, std::string* error) {
    const std::string path = FindFontFile(kDefaultFaceFile);
    if (path.empty()) {
        if (error)
            *error = std::string("Font file '") + kDefaultFaceFile + "' not found under " + kSystemFontFolder +
                     " (install fonts-dejavu-core: scripts/install-deps.sh)";
        return nullptr;
    }
    return Load(path, fontSize, error);
}

bool FreeTypeFont::Render(char16_t ch, int size, Rendered& out) {
    FT_Face face = face_->face;
    const FT_UInt index = FT_Get_Char_Index(face, ch);
    if (index == 0 || !face_->SetSize(size)) return false;
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    out = {};
    out.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.coverage.resize(static_cast<std::size_t>(out.width) * out.height);
    const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    for (int row = 0; row < out.height; ++row) {
        const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::uint8_t* coverage = out.coverage.data() + static_cast<std::size_t>(row) * out.width;
        // A grey row is the coverage as it stands; a mono one has a bit a pixel.
        if (!mono) std::copy_n(line, out.width, coverage);
        else
            for (int col = 0; col < out.width; ++col) coverage[col] = ((line[col >> 3] >> (7 - (col & 7))) & 1) * 255;
    }
    if (out.width == 0 || out.height == 0) out.width = out.height = 0;
    return true;
}

}  // namespace engine
