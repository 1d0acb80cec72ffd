// The dizzy-star ring.
#include "ui/toolkit/elements/animators/DizzyStars.h"

#include "engine/device/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/text/UISprite.h"

#include <cmath>

namespace OmbrelUI {

// Builds a set of sprite children once and then moves them round an ellipse. Initialize must run
// first, since Update only walks the handles it stored; each call adds another numStars sprites to
// that list. Positions come from the scene clock and the index in the list, so no angle is carried
// from frame to frame.
void DizzyStars::Initialize() {
    element = GetComponent<UIElement>();
    std::shared_ptr<UIAtlas> source = atlas ? atlas : UIAtlas::Default();
    for (int i = 0; i < numStars; ++i) {
        engine::GameObject* star = engine().CreateGameObject(std::to_string(i));
        star->SetLayer(gameObject()->layer());
        star->transform()->SetParent(transform(), false);
        auto* sprite = star->AddComponent<UISprite>();
        sprite->SetAtlas(source);
        sprite->SetSpriteName(spriteName);
        sprites.emplace_back(sprite);
    }
}

void DizzyStars::Update() {
    // Without an element the size is zero, so the stars gather on the centre and differ only in
    // depth.
    const engine::Vector2 size = element ? element->Size() : engine::Vector2(0.0f, 0.0f);
    radius = {size.x / 2.0f, size.y / 2.0f, 0.1f};
    const float n = static_cast<float>(sprites.size());
    const float now = engine::Time::timeSinceLevelLoad();
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        // A star that is gone is skipped but still counted in n, so the others keep their places
        // and leave a gap.
        UISprite* sprite = sprites[i].Get();
        if (!sprite) continue;
        engine::Transform* t = sprite->transform();
        t->SetLocalScale({spriteSize, spriteSize, spriteSize});
        // Index over count spreads the stars over a full turn: of four, star 1 runs a quarter turn
        // ahead of star 0. Angle 0 is the top of the ellipse, where the sine is 0 and the cosine
        // 1.
        const float a = speed * now + static_cast<float>(i) / n * 2.0f * engine::Mathf::PI;
        t->SetLocalPosition({std::sin(a) * radius.x, std::cos(a) * radius.y, std::cos(a) * radius.z});
    }
}

namespace {
// An empty path gives null, which Initialize replaces with the default atlas.
std::shared_ptr<UIAtlas> AtlasAt(const std::string& path) { return path.empty() ? nullptr : UIAtlas::Load(path); }
}  // namespace

void DizzyStars::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "speed", &DizzyStars::speed);
    registry.RegisterField(className, "spriteName", &DizzyStars::spriteName);
    registry.RegisterSetter<DizzyStars, std::string>(className, "atlas", [](DizzyStars& d, const std::string& p) { d.atlas = AtlasAt(p); });
    registry.RegisterField(className, "yFactor", &DizzyStars::yFactor);
    registry.RegisterField(className, "numStars", &DizzyStars::numStars);
    registry.RegisterField(className, "spriteSize", &DizzyStars::spriteSize);
}

}  // namespace OmbrelUI
