// Shared shaders by name, texture pixels and material properties.
#include "engine/rendering/Material.h"

#include <algorithm>
#include <mutex>

namespace engine {

// Backs shaders, textures and materials with plain containers. Shaders are created on first lookup
// and shared from then on, texture pixels sit in one vector whose length must stay width times
// height, and a material keeps its properties in maps keyed by name. Material setters create a
// missing entry, while getters leave the maps alone and return a default.
std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    static std::mutex mutex;
    // The map is an owner too, so a shader outlives its last material; std::less<> allows lookup
    // by string_view without building a string.
    static std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
    std::lock_guard lock(mutex);
    auto it = shaders.find(name);
    if (it == shaders.end()) it = shaders.emplace(std::string(name), std::make_shared<Shader>(std::string(name))).first;
    return it->second;
}

int Shader::renderQueue() const {
    const std::string& n = name();
    // Case-sensitive and matched anywhere in the name: "UI/Default" gives 3000, "Standard" 2000.
    for (const char* word : {"Transparent", "Font", "Text", "Premultiplied", "Particles", "UI/"})
        if (n.find(word) != std::string::npos) return kTransparentQueue;
    return kGeometryQueue;
}

// Sized from width_ and height_, which the base has already raised to at least zero, so a negative
// argument gives an empty texture.
Texture2D::Texture2D(int width, int height)
    : Texture(width, height), pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color32(205, 205, 205, 255)) {}

std::shared_ptr<Texture2D> Texture2D::whiteTexture() {
    // Built once, on the first call; every caller shares it, so a write to its pixels shows
    // everywhere.
    static const std::shared_ptr<Texture2D> white = [] {
        auto t = std::make_shared<Texture2D>(4, 4);
        for (auto& p : t->pixels_) p = Color32(255, 255, 255, 255);
        t->SetName("UnityWhite");
        return t;
    }();
    return white;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    // Without pixels there is nothing to clamp to: width_ - 1 would be -1.
    if (width_ == 0 || height_ == 0) return {};
    // Clamped, as a clamping sampler reads outside the picture.
    x = Mathf::Clamp(x, 0, width_ - 1);
    y = Mathf::Clamp(y, 0, height_ - 1);
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = color;
}

void Texture2D::SetPixelRow(int x, int y, std::span<const Color32> row) {
    if (y < 0 || y >= height_) return;
    // The part of the row that lies inside the texture, as offsets into `row`.
    const long long first = std::max(0LL, -static_cast<long long>(x));
    // In 64 bits, so that neither negating nor subtracting x overflows. With width 8, x = -2 and a
    // row of 5, first is 2 and last 5: three pixels land in columns 0 to 2.
    const long long last = std::min(static_cast<long long>(row.size()), static_cast<long long>(width_) - x);
    if (first >= last) return;
    const long long start = static_cast<long long>(y) * width_ + x + first;
    std::copy(row.begin() + first, row.begin() + last, pixels_.begin() + static_cast<std::ptrdiff_t>(start));
}

bool Texture2D::Reinitialize(int width, int height, std::vector<Color32> pixels) {
    // Checked before any assignment, so a refusal changes nothing; negatives go first because the
    // cast would wrap them.
    if (width < 0 || height < 0 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) return false;
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    return true;
}

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {
    if (shader_) SetName(shader_->name());
}

// The shader and textures are shared with the source by pointer, but the maps are copies, so a
// later set on one material leaves the other alone.
Material::Material(const Material& source)
    : Object(), shader_(source.shader_), textures_(source.textures_), colors_(source.colors_), floats_(source.floats_) {
    renderQueue = source.renderQueue;
    SetName(source.name());
}

Material::TextureSlot& Material::Slot(std::string_view name) {
    auto it = textures_.find(name);
    if (it == textures_.end()) it = textures_.emplace(std::string(name), TextureSlot{}).first;
    return it->second;
}

const Material::TextureSlot* Material::FindSlot(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : &it->second;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    auto* slot = FindSlot(name);
    return slot ? slot->texture : nullptr;
}
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) { Slot(name).texture = std::move(texture); }
Vector2 Material::GetTextureOffset(std::string_view name) const {
    auto* slot = FindSlot(name);
    return slot ? slot->offset : Vector2{};
}
void Material::SetTextureOffset(std::string_view name, Vector2 offset) { Slot(name).offset = offset; }
Vector2 Material::GetTextureScale(std::string_view name) const {
    auto* slot = FindSlot(name);
    // Matches a new slot's scale, so setting only a texture or offset does not change what this
    // returns.
    return slot ? slot->scale : Vector2::one();
}
void Material::SetTextureScale(std::string_view name, Vector2 scale) { Slot(name).scale = scale; }

Color Material::GetColor(std::string_view name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? Color::clear() : it->second;
}
void Material::SetColor(std::string_view name, Color color) { colors_[std::string(name)] = color; }
float Material::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}
void Material::SetFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }

}  // namespace engine
