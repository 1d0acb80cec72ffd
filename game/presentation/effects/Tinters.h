// The in-level tinters: components that give UI quads, sprites and skeletons the level's tint colours.
#pragma once

#include <string_view>

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"

namespace effects {

// The level's tint colours, filled by the level screen from the level tuning asset (which lives
// above this library); white until then. One holder per run, so tests and replays start clean.
struct LevelTintColors {
    engine::Color GameUITintColor = engine::Color::white();
    engine::Color GameSpineTintColor = engine::Color::white();

    static LevelTintColors& Current();
    static void Reset() { Current() = LevelTintColors{}; }
};

// Sets its object's UIResourceQuad colour to the level's UI tint when enabled.
class UIResourceQuadTinter : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "UIResourceQuadTinter";

protected:
    void OnEnable() override;
};

// Sets its object's UISprite colour to the level's UI tint when enabled.
class UISpriteTinter : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "UISpriteTinter";

protected:
    void OnEnable() override;
};

// Sets the skeleton colour of its object's SkeletonAnimation to the level's skeleton tint when enabled.
class UISpineTinter : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "UISpineTinter";

protected:
    void OnEnable() override;
};

}  // namespace effects
