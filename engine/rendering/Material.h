// Shaders by name, textures as sized pixel data, and materials with a shader, a main texture and named colours and floats.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Object.h"

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Assets (shaders, textures, materials, meshes) are held by std::shared_ptr; "destroying" one is
// dropping the last owner, after which every Ref to it reads as gone.

// Only the name matters headless; Find gives one shared shader per name.
class Shader final : public Object {
public:
    explicit Shader(std::string name) { SetName(std::move(name)); }
    // None for an empty name.
    static std::shared_ptr<Shader> Find(std::string_view name);
    // The queue its materials draw in unless they set their own: 3000 (transparent) for the
    // blended shaders (names with "Transparent", "Font", "Text", "Premultiplied", "Particles" or
    // "UI/"), 2000 (geometry) for any other.
    int renderQueue() const;
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kTransparentQueue = 3000;
};

enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

class Texture : public Object {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    FilterMode filterMode = FilterMode::Bilinear;

protected:
    Texture(int width, int height) : width_(width < 0 ? 0 : width), height_(height < 0 ? 0 : height) {}
    int width_;
    int height_;
};

// RGBA32 pixels, row by row from the bottom.
class Texture2D final : public Texture {
public:
    Texture2D(int width, int height);
    // The engine's shared 4 x 4 white texture.
    static std::shared_ptr<Texture2D> whiteTexture();

    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    // SetPixel(x + i, y, row[i]) for every i, in one copy: fonts write their glyphs a row at a time.
    void SetPixelRow(int x, int y, std::span<const Color32> row);
    const std::vector<Color32>& pixels() const { return pixels_; }
    // Replaces size and pixels; refused (false) when the count does not match.
    bool Reinitialize(int width, int height, std::vector<Color32> pixels);
    // Whether the texture was asked for with a mip chain (kept for the renderer; headless has none).
    bool mipChain = false;
    // Cleared when image data is decoded with the ask to drop the CPU copy.
    bool isReadable = true;

private:
    std::vector<Color32> pixels_;
};

class Material final : public Object {
public:
    explicit Material(std::shared_ptr<Shader> shader);
    // A copy of another material's shader and properties.
    explicit Material(const Material& source);

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }

    // "_MainTex" with its offset and scale.
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(Vector2 offset) { SetTextureOffset("_MainTex", offset); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(Vector2 scale) { SetTextureScale("_MainTex", scale); }
    // "_Color".
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }

    // -1 means the shader's own queue.
    int renderQueue = -1;

    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vector2 offset);
    Vector2 GetTextureScale(std::string_view name) const;  // (1, 1) when never set
    void SetTextureScale(std::string_view name, Vector2 scale);
    // A colour never set reads as (0, 0, 0, 0) and a float as 0.
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color color);
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    bool HasColor(std::string_view name) const { return colors_.find(name) != colors_.end(); }
    bool HasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }

private:
    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        Vector2 offset{0.0f, 0.0f};
        Vector2 scale{1.0f, 1.0f};
    };
    TextureSlot& Slot(std::string_view name);
    const TextureSlot* FindSlot(std::string_view name) const;

    std::shared_ptr<Shader> shader_;
    std::map<std::string, TextureSlot, std::less<>> textures_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace engine
