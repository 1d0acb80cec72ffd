// BeehiveView: the hive's picture beside the cannon, whose honey rises and falls as the hive scrubs
// its animations, and the "+" badge shown while a refill may be bought; BeeCountLabel: the label
// beside it with the predicted bee count.
#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/powers/beehive/BeehivePorts.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace OmbrelUI {
class UIFilledSprite;
class UILabel;
}  // namespace OmbrelUI

namespace beehiveview {

// The hive has no skeleton: its two animations are drawn by the honey's fill and a bounce of the
// picture, both read from the track's time. "Filling_UP_Complete" fills the honey up to kFilledAt
// and bounces the full hive from there to kFillUpLength; "Drop_DOWN" drains it over
// [0, kFilledAt]. Other names leave the track as it was.
// Main thread only. The template's objects belong to the view that shows them; a gone one reads as
// unset, and every call then changes only what the view reports.
class BeehiveView final : public powers::IBeehiveView {
public:
    static constexpr std::string_view kFillUp = "Filling_UP_Complete";
    static constexpr std::string_view kDropDown = "Drop_DOWN";
    static constexpr float kFilledAt = 3.75f;
    static constexpr float kFillUpLength = 6.33f;
    // Largest growth of the picture while the full hive bounces.
    static constexpr float kBounce = 0.15f;
    static constexpr int kBounces = 3;

    // The hive's object: its own UIButton is the tap, "Picture" bounces, "Honey" (a UIFilledSprite)
    // fills and "TapTarget" is the badge. None clears them.
    void UseTemplate(engine::Transform* hive);
    // Each level starts shown, empty, without the badge and with the fill-up on the track; a tap
    // on the hive calls `tapped` (none: nothing).
    void Begin(std::function<void()> tapped);
    void End();

    // powers::IBeehiveView
    void SetVisible(bool visible) override;
    void SetTapTargetVisible(bool visible) override;
    void SetAnimation(std::string_view name) override;
    void SetTrackTime(float time) override;

    // The template's hive object it draws on; none when unset or gone.
    engine::GameObject* Hive() const { return hive_.Get(); }
    bool Visible() const { return visible_; }
    bool TapTargetVisible() const { return tapTargetVisible_; }
    const std::string& Animation() const { return animation_; }
    float TrackTime() const { return time_; }
    // The honey's fill (0 empty, 1 full) and the picture's scale the track's time gives.
    float Fill() const { return fill_; }
    float PictureScale() const { return scale_; }

private:
    void Pose();

    engine::Ref<engine::GameObject> hive_;
    engine::Ref<engine::Transform> picture_;
    engine::Ref<OmbrelUI::UIFilledSprite> honey_;
    engine::Ref<engine::GameObject> tapTarget_;
    engine::Subscription click_;
    std::function<void()> tapped_;
    std::string animation_{kFillUp};
    float time_ = 0.0f;
    float fill_ = 0.0f;
    float scale_ = 1.0f;
    bool visible_ = true;
    bool tapTargetVisible_ = false;
};

// The label's object is shown with the text and hidden without it.
class BeeCountLabel final : public powers::IBeeCountLabel {
public:
    // The object carrying a UILabel; none clears it.
    void UseTemplate(engine::Transform* label);

    // powers::IBeeCountLabel
    void Show(const std::string& text) override;
    void Hide() override;

    bool Shown() const { return shown_; }
    const std::string& Text() const { return text_; }

private:
    engine::Ref<engine::GameObject> object_;
    engine::Ref<OmbrelUI::UILabel> label_;
    std::string text_;
    bool shown_ = false;
};

}  // namespace beehiveview
