// Buttons with a title: one title, a title and a subtitle, and the on/off toggle.
#pragma once

#include "engine/scene/Object.h"
#include "game/screens/widgets/buttons/AnimatedButton.h"

#include <string>

namespace OmbrelUI {
class UILabel;
class UISprite;
}  // namespace OmbrelUI

namespace widgets {

// The title is translated when the button starts.
class ButtonWithTitle : public AnimatedButton {
public:
    static constexpr std::string_view ClassName = "ButtonWithTitle";

    engine::Ref<OmbrelUI::UILabel> title;

    // "" without a label; setting it re-applies the state.
    virtual std::string Title() const;
    virtual void SetTitle(const std::string& text);
    // The label's local x (0 without one).
    virtual float TitleOffsetX() const;
    virtual void SetTitleOffsetX(float x);

protected:
    // Translates the template's title, unless code set one before: that one is shown as given.
    void Start() override;

private:
    bool titleSet_ = false;
};

class ButtonWithTwoTitles : public ButtonWithTitle {
public:
    static constexpr std::string_view ClassName = "ButtonWithTwoTitles";

    engine::Ref<OmbrelUI::UILabel> subTitle;
    // The element that holds both titles: what TitleOffsetX moves.
    engine::Ref<engine::GameObject> titlesPivot;

    std::string SubTitle() const;
    void SetSubTitle(const std::string& text);
    float TitleOffsetX() const override;
    void SetTitleOffsetX(float x) override;

protected:
    void Start() override;
};

// A click flips isOn and re-applies the state before the view's receiver runs, so the receiver
// reads the new value. On shows onPivot; off, or disabled, shows offPivot.
class ButtonToggle : public ButtonWithTitle {
public:
    static constexpr std::string_view ClassName = "ButtonToggle";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    bool isOn = false;
    engine::Ref<OmbrelUI::UISprite> icon;
    engine::Ref<engine::GameObject> onPivot;
    engine::Ref<engine::GameObject> offPivot;
    engine::Ref<OmbrelUI::UILabel> offLabel;
    engine::Ref<OmbrelUI::UISprite> offIcon;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool on);
    // Sets the sprite of both the on and the off icon.
    void SetIcon(const std::string& spriteName);
    void SetTitle(const std::string& text) override;
    void SetTitleOffsetX(float x) override;

    void HandleButtonClicked(OmbrelUI::UIButton* button) override;
    void ReflectState() override;

protected:
    void Awake() override;
};

}  // namespace widgets
