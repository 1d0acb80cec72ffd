// A small atlas made in memory for the sprite and modifier tests, and fill-space readers of widget meshes.
#pragma once

#include "ToolkitTestSupport.h"

#include "ui/toolkit/text/UIAtlas.h"
#include "ui/toolkit/text/UISprite.h"

#include <cmath>
#include <memory>
#include <vector>

namespace toolkit_test {

// A 100 x 100 texture in pixel coordinates (y from the top):
//   "Frame"  outer (0, 0, 40, 40), borders of 10 all round;
//   "Plain"  outer (50, 0, 20, 10), no borders;
//   "Half"   outer (60, 50, 20, 20), a left border of 10, the left half of a symmetric picture.
inline std::shared_ptr<OmbrelUI::UIAtlas> MakeTestAtlas(const std::string& shader = "Unlit/Transparent Colored") {
    auto atlas = std::make_shared<OmbrelUI::UIAtlas>();
    auto material = std::make_shared<engine::Material>(engine::Shader::Find(shader));
    material->SetMainTexture(std::make_shared<engine::Texture2D>(100, 100));
    atlas->materials.push_back(material);
    auto add = [&](const char* name, engine::Rect outer, engine::Rect inner, bool halfX = false) {
        auto sprite = std::make_shared<OmbrelUI::UIAtlas::Sprite>();
        sprite->name = name;
        sprite->outer = outer;
        sprite->inner = inner;
        sprite->halfSpriteX = halfX;
        atlas->sprites.push_back(sprite);
    };
    add("Frame", {0, 0, 40, 40}, {10, 10, 20, 20});
    add("Plain", {50, 0, 20, 10}, {50, 0, 20, 10});
    add("Half", {60, 50, 20, 20}, {70, 50, 10, 20}, true);
    return atlas;
}

class SpriteTest : public ToolkitTest {
protected:
    template <class S = OmbrelUI::UISprite>
    S* MakeSprite(const std::string& spriteName, engine::Vector2 size, std::shared_ptr<OmbrelUI::UIAtlas> atlas = nullptr) {
        OmbrelUI::UIElement* e = MakeElement("sprite", size);
        auto* sprite = e->gameObject()->AddComponent<S>();
        sprite->SetAtlas(atlas ? atlas : (this->atlas ? this->atlas : (this->atlas = MakeTestAtlas())));
        sprite->SetSpriteName(spriteName);
        engine.Step();
        return sprite;
    }
    // Vertices back in fill space (origin at the element's top-left corner, y up).
    static std::vector<engine::Vector3> FillSpace(const OmbrelUI::UIWidget& w) {
        std::vector<engine::Vector3> out;
        engine::Vector2 s = w.Size();
        for (auto v : w.mesh()->vertices()) out.push_back(v + engine::Vector3(s.x / 2, -s.y / 2, 0));
        return out;
    }
    // Covered area of the mesh's quads, in fill-space units.
    static float QuadArea(const std::vector<engine::Vector3>& v) {
        float area = 0.0f;
        for (std::size_t q = 0; q + 3 < v.size(); q += 4) {
            float twice = 0.0f;
            for (std::size_t i = 0; i < 4; ++i) {
                const auto& a = v[q + i];
                const auto& b = v[q + (i + 1) % 4];
                twice += a.x * b.y - b.x * a.y;
            }
            area += std::fabs(twice) / 2.0f;
        }
        return area;
    }

    std::shared_ptr<OmbrelUI::UIAtlas> atlas;
};

}  // namespace toolkit_test
