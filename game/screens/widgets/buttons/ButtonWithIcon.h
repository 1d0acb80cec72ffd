// Buttons with an icon: a plain icon, an icon in a layout, and an icon with a badge.
#pragma once

#include "engine/scene/Object.h"
#include "game/screens/widgets/buttons/AnimatedButton.h"

#include <string>

namespace OmbrelUI {
class UILabel;
class UISprite;
}  // namespace OmbrelUI

namespace widgets {

class ButtonWithIcon : public AnimatedButton {
public:
    static constexpr std::string_view ClassName = "ButtonWithIcon";

    engine::Ref<OmbrelUI::UISprite> icon;

    // The sprite's name; "" without a sprite.
    std::string Icon() const;
    void SetIcon(const std::string& spriteName);
    // The sprite's local position (0 without one).
    float IconOffsetX() const;
    void SetIconOffsetX(float x);
    float IconOffsetY() const;
    void SetIconOffsetY(float y);
};

class ButtonWithLayoutIcon : public AnimatedButton {
public:
    static constexpr std::string_view ClassName = "ButtonWithLayoutIcon";

    engine::Ref<OmbrelUI::UISprite> icon;

    std::string Icon() const;
    void SetIcon(const std::string& spriteName);
};

// The badge shows exactly while its text is not empty.
class ButtonWithBadge : public AnimatedButton {
public:
    static constexpr std::string_view ClassName = "ButtonWithBadge";

    engine::Ref<engine::GameObject> badge;
    engine::Ref<OmbrelUI::UILabel> badgeLabel;
    engine::Ref<OmbrelUI::UISprite> icon;

    std::string BadgeText() const;
    void SetBadgeText(const std::string& text);
    std::string IconSpriteName() const;
    void SetIconSpriteName(const std::string& spriteName);
};

}  // namespace widgets
