// UIFontStyle: the shared look of labels (colours, gradient, shadow and outline, size and typing
// speed), an asset read from its JSON form and applied by UILabel::ApplyStyle.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <string_view>

namespace OmbrelUI {

class UIFontStyle : public engine::Object {
public:
    enum class StyleEffect { None = 0, Shadow = 1, Outline = 2, ShadowAndOutline = 3 };
    enum class Sizing { None = 0, LocalSpace = 1, WorldSpace = 2 };

    bool italic = false;
    bool gradient = false;
    engine::Color startColor = engine::Color::white();
    engine::Color endColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    StyleEffect effect = StyleEffect::None;
    bool applyEffectsToEmbeddedSprites = true;
    engine::Color shadowColor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Vector2 shadowSize{1.0f, 1.0f};
    engine::Color strokeColor{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Vector2 strokeSize{1.0f, 1.0f};
    Sizing sizing = Sizing::None;
    float fontSize = 0.0f;
    float typingSpeed = 30.0f;  // characters revealed per second

    // The fields of a style's JSON object (docs/font-format.md); fields left out keep their
    // defaults. None, with `error` set, for text that is not an object or a field of the wrong kind.
    static std::shared_ptr<UIFontStyle> FromJson(std::string_view json, std::string* error = nullptr);
    // The style at a resource path, loaded once per run; none when missing or broken (logged as an
    // error).
    static std::shared_ptr<UIFontStyle> Load(std::string_view path);
};

}  // namespace OmbrelUI
