// The packing of rendered characters into the font texture, and the texture-rebuilt notice.
#include "engine/text/Font.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kPadding = 1;  // clear pixels between glyphs, so filtering never bleeds a neighbour in

std::shared_ptr<Texture2D> ClearTexture(int width, int height) {
    auto texture = std::make_shared<Texture2D>(width, height);
    texture->Reinitialize(width, height, std::vector<Color32>(static_cast<std::size_t>(width) * height, Color32(255, 255, 255, 0)));
    return texture;
}

Event<Font&>& RebuiltEvent() {
    static Event<Font&> event;
    return event;
}
}  // namespace

EventView<Font&> Font::textureRebuilt() { return RebuiltEvent().View(); }

Font::Font() {
    material_ = std::make_shared<Material>(Shader::Find("GUI/Text Shader"));
    texture_ = ClearTexture(kInitialTextureSize, kInitialTextureSize);
    material_->SetMainTexture(texture_);
}

void Font::SetFaceMetrics(int fontSize, float lineHeight, float ascent) {
    fontSize_ = fontSize;
    lineHeight_ = lineHeight;
    ascent_ = ascent;
}

void Font::RequestCharactersInTexture(std::u16string_view characters, int size) {
    if (size < 1 || size > 0xFFFF) return;
    bool full = false;
    SizeIndex& index = IndexFor(size);
    for (char16_t ch : characters) {
        if (ch == 0) break;
        const std::uint32_t key = Key(ch, size);
        const bool indexed = ch < kIndexed;
        if (indexed ? index.held[ch] || index.missing[ch] : glyphs_.count(key) || missing_.count(key)) continue;
        Glyph glyph;
        // A glyph larger than the largest texture could never be packed.
        if (!Render(ch, size, glyph.picture) || glyph.picture.width + kPadding > kMaxTextureSize ||
            glyph.picture.height + kPadding > kMaxTextureSize) {
            // The index alone answers for its characters.
            if (indexed) index.missing[ch] = true;
            else missing_.insert(key);
            continue;
        }
        CharacterInfo& info = glyph.info;
        info.index = ch;
        info.size = size;
        info.advance = glyph.picture.advance;
        info.bearing = glyph.picture.left;
        info.minX = glyph.picture.left;
        info.maxX = glyph.picture.left + glyph.picture.width;
        info.maxY = glyph.picture.top;
        info.minY = glyph.picture.top - glyph.picture.height;
        if (!full && Place(glyph)) {
            Blit(glyph);
            SetUVs(glyph);
        } else {
            full = true;
        }
        const Glyph& held = glyphs_.emplace(key, std::move(glyph)).first->second;
        if (indexed) index.held[ch] = &held;
    }
    if (!full) return;
    // The request's characters in its order, as held now: glyphs are only added above, and a
    // character the face lacks is never held, so this lists what the request had or rendered.
    std::vector<std::uint32_t> requested;
    for (char16_t ch : characters) {
        if (ch == 0) break;
        if (const std::uint32_t key = Key(ch, size); glyphs_.count(key)) requested.push_back(key);
    }
    Repack(requested);
    RebuiltEvent()(*this);
}

bool Font::GetCharacterInfo(char16_t ch, CharacterInfo& info, int size) const {
    const CharacterInfo* found = FindCharacter(ch, size);
    info = found ? *found : CharacterInfo{};
    return found != nullptr;
}

const CharacterInfo* Font::FindCharacter(char16_t ch, int size) const {
    const Glyph* glyph = FindGlyph(ch, size);
    return glyph ? &glyph->info : nullptr;
}

const Font::SizeIndex* Font::FindIndex(int size) const {
    for (const SizeIndex& index : indices_)
        if (index.size == size) return &index;
    return nullptr;
}

Font::SizeIndex& Font::IndexFor(int size) {
    for (SizeIndex& index : indices_)
        if (index.size == size) return index;
    indices_.emplace_back().size = size;
    return indices_.back();
}

const Font::Glyph* Font::FindGlyph(char16_t ch, int size) const {
    if (ch < kIndexed) {
        const SizeIndex* index = FindIndex(size);
        return index ? index->held[ch] : nullptr;
    }
    auto it = glyphs_.find(Key(ch, size));
    return it == glyphs_.end() ? nullptr : &it->second;
}

void Font::ReindexHeld() {
    for (SizeIndex& index : indices_) index.held.fill(nullptr);
    for (const auto& [key, glyph] : glyphs_)
        if (glyph.info.index < kIndexed) IndexFor(glyph.info.size).held[glyph.info.index] = &glyph;
}

bool Font::Place(Glyph& glyph) { return Place(glyph, texture_->width(), texture_->height()); }

bool Font::Place(Glyph& glyph, int W, int H) {
    const int w = glyph.picture.width + kPadding, h = glyph.picture.height + kPadding;
    if (w > W || h > H) return false;
    if (shelfX_ + w > W) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h > H) return false;
    glyph.x = shelfX_;
    glyph.y = shelfY_;
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

void Font::Blit(const Glyph& glyph) {
    const int H = texture_->height();
    const Rendered& p = glyph.picture;
    // White throughout: a row takes only its coverage as alpha.
    std::vector<Color32> line(static_cast<std::size_t>(p.width), Color32(255, 255, 255, 0));
    for (int row = 0; row < p.height; ++row) {
        const std::uint8_t* coverage = p.coverage.data() + static_cast<std::ptrdiff_t>(row) * p.width;
        for (int col = 0; col < p.width; ++col) line[static_cast<std::size_t>(col)].a = coverage[col];
        texture_->SetPixelRow(glyph.x, H - 1 - (glyph.y + row), line);
    }
}

void Font::SetUVs(Glyph& glyph) const {
    const float W = static_cast<float>(texture_->width()), H = static_cast<float>(texture_->height());
    const float u0 = glyph.x / W, u1 = (glyph.x + glyph.picture.width) / W;
    const float vTop = 1.0f - glyph.y / H, vBottom = 1.0f - (glyph.y + glyph.picture.height) / H;
    glyph.info.uvBottomLeft = {u0, vBottom};
    glyph.info.uvBottomRight = {u1, vBottom};
    glyph.info.uvTopLeft = {u0, vTop};
    glyph.info.uvTopRight = {u1, vTop};
}

void Font::Repack(const std::vector<std::uint32_t>& keep) {
    // Tallest first packs shelves tightly; ties by key keep the layout the same on every run.
    // Trial packings only place glyphs; the texture is made once, for the packing that holds.
    auto packAll = [&](int width, int height) {
        shelfX_ = shelfY_ = shelfHeight_ = 0;
        std::vector<Glyph*> order;
        for (auto& [key, glyph] : glyphs_) order.push_back(&glyph);
        std::stable_sort(order.begin(), order.end(), [](const Glyph* a, const Glyph* b) { return a->picture.height > b->picture.height; });
        for (Glyph* glyph : order)
            if (!Place(*glyph, width, height)) return false;
        return true;
    };
    int width = texture_->width(), height = texture_->height();
    for (;;) {
        if (packAll(width, height)) break;
        if (width < kMaxTextureSize || height < kMaxTextureSize) {
            // Grow the shorter side first, so the texture stays square or twice as wide.
            if (height < width) height *= 2;
            else width *= 2;
            continue;
        }
        // Even the largest texture is too small: keep only what this request asked for, and of
        // that as much as fits.
        std::map<std::uint32_t, Glyph> kept;
        for (std::uint32_t key : keep)
            if (auto it = glyphs_.find(key); it != glyphs_.end()) kept.emplace(key, std::move(it->second));
        glyphs_ = std::move(kept);
        while (!glyphs_.empty() && !packAll(width, height)) glyphs_.erase(std::prev(glyphs_.end()));
        if (glyphs_.empty()) packAll(width, height);
        break;
    }
    ReindexHeld();
    texture_ = ClearTexture(width, height);
    for (auto& [key, glyph] : glyphs_) {
        Blit(glyph);
        SetUVs(glyph);
    }
    material_->SetMainTexture(texture_);
}

}  // namespace engine
