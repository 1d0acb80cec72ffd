// The hive's honey, bounce, badge and tap, and the bee-count label.
#include "game/presentation/level/beehive/BeehiveView.h"

#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/toolkit/text/UIFilledSprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <cmath>

namespace beehiveview {

// Draws the hive from an animation name and a track time, which Pose turns into a honey fill and a
// picture scale. UseTemplate binds the scene objects and the tap but poses nothing, so a new
// template shows the state from the next Begin, SetAnimation or SetTrackTime. State is stored
// before a scene object is touched, so the getters answer with no template bound. The click
// handler reads tapped_ at the moment of the tap, so End silences the hive while the subscription
// stays.
void BeehiveView::UseTemplate(engine::Transform* hive) {
    click_.Unsubscribe();
    hive_ = hive ? hive->gameObject() : nullptr;
    picture_ = hive ? hive->Find("Picture") : nullptr;
    engine::Transform* honey = hive ? hive->Find("Honey") : nullptr;
    honey_ = honey ? honey->gameObject()->GetComponent<OmbrelUI::UIFilledSprite>() : nullptr;
    engine::Transform* badge = hive ? hive->Find("TapTarget") : nullptr;
    tapTarget_ = badge ? badge->gameObject() : nullptr;
    if (auto* button = hive ? hive->gameObject()->GetComponent<OmbrelUI::UIButton>() : nullptr)
        click_ = button->Clicked().Subscribe([this](OmbrelUI::UIButton*) {
            if (tapped_) tapped_();
        });
}

void BeehiveView::Begin(std::function<void()> tapped) {
    tapped_ = std::move(tapped);
    animation_ = kFillUp;
    time_ = 0.0f;
    Pose();
    SetVisible(true);
    SetTapTargetVisible(false);
}

void BeehiveView::End() { tapped_ = nullptr; }

void BeehiveView::SetVisible(bool visible) {
    visible_ = visible;
    if (engine::GameObject* hive = hive_.Get()) hive->SetActive(visible);
}

void BeehiveView::SetTapTargetVisible(bool visible) {
    tapTargetVisible_ = visible;
    // Called every frame: the badge's object changes only when the answer does.
    if (engine::GameObject* badge = tapTarget_.Get(); badge && badge->activeSelf() != visible) badge->SetActive(visible);
}

// Naming the animation already on the track still rewinds it to 0. The switch does not blend: a
// fill-up left at 1.875 shows fill 0.5, and "Drop_DOWN" then starts from 1.
void BeehiveView::SetAnimation(std::string_view name) {
    if (name != kFillUp && name != kDropDown) return;
    animation_ = std::string(name);
    time_ = 0.0f;
    Pose();
}

void BeehiveView::SetTrackTime(float time) {
    time_ = time;
    Pose();
}

void BeehiveView::Pose() {
    // The clamp holds the end state for a time past kFilledAt and the start state for a negative
    // one.
    const float filled = engine::Mathf::Clamp01(time_ / kFilledAt);
    fill_ = animation_ == kDropDown ? 1.0f - filled : filled;
    scale_ = 1.0f;
    if (animation_ == kFillUp && time_ > kFilledAt) {
        // Bounces that die away by the animation's end.
        const float t = engine::Mathf::Clamp01((time_ - kFilledAt) / (kFillUpLength - kFilledAt));
        // The absolute value makes each half wave a growth, never a shrink. The first crest of the
        // sine is at t = 1/6, about 4.18 on the track, where the scale is 1 + 0.15 * 5/6 = 1.125;
        // at t = 1 it is back at 1.
        scale_ = 1.0f + kBounce * (1.0f - t) * std::abs(std::sin(engine::Mathf::PI * kBounces * t));
    }
    if (OmbrelUI::UIFilledSprite* honey = honey_.Get()) honey->SetFillAmount(fill_);
    if (engine::Transform* picture = picture_.Get()) picture->SetLocalScale(engine::Vector3(scale_, scale_, 1.0f));
}

void BeeCountLabel::UseTemplate(engine::Transform* label) {
    object_ = label ? label->gameObject() : nullptr;
    label_ = label ? label->gameObject()->GetComponent<OmbrelUI::UILabel>() : nullptr;
}

void BeeCountLabel::Show(const std::string& text) {
    text_ = text;
    shown_ = true;
    if (OmbrelUI::UILabel* label = label_.Get()) label->SetText(text);
    if (engine::GameObject* object = object_.Get()) object->SetActive(true);
}

void BeeCountLabel::Hide() {
    shown_ = false;
    if (engine::GameObject* object = object_.Get()) object->SetActive(false);
}

}  // namespace beehiveview
