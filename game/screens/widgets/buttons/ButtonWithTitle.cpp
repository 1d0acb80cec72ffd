// Titles, subtitles and the toggle's two faces.
#include "game/screens/widgets/buttons/ButtonWithTitle.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/widgets/setup/WidgetServices.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace widgets {

namespace {
// Sets titles and their horizontal offsets, and switches the toggle between its on and off faces.
// Setters store their value and then call the virtual ReflectState, so a derived button can bring
// its other parts up to date; the toggle uses this to copy the title to its off label. Start
// translates template text through the same setter.
void SetLocalX(engine::Transform* t, float x) {
    engine::Vector3 p = t->localPosition();
    p.x = x;
    t->SetLocalPosition(p);
}
void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}
}  // namespace

std::string ButtonWithTitle::Title() const { return title ? title->Text() : std::string(); }

void ButtonWithTitle::SetTitle(const std::string& text) {
    // Recorded even without a label and before Start, which then leaves the title untranslated.
    titleSet_ = true;
    if (title) title->SetText(text);
    ReflectState();
}

float ButtonWithTitle::TitleOffsetX() const { return title ? title->transform()->localPosition().x : 0.0f; }

void ButtonWithTitle::SetTitleOffsetX(float x) {
    if (title) SetLocalX(title->transform(), x);
}

void ButtonWithTitle::Start() {
    // Through the setter, so that what repeats the title (a toggle's off label) shows the translation.
    if (title && !titleSet_) SetTitle(Translate(title->Text()));
}

std::string ButtonWithTwoTitles::SubTitle() const { return subTitle ? subTitle->Text() : std::string(); }

void ButtonWithTwoTitles::SetSubTitle(const std::string& text) {
    if (subTitle) subTitle->SetText(text);
    ReflectState();
}

// Reads the pivot, not the title label, to match the setter: the title and subtitle move as one
// and keep their spacing.
float ButtonWithTwoTitles::TitleOffsetX() const { return titlesPivot ? titlesPivot->transform()->localPosition().x : 0.0f; }

void ButtonWithTwoTitles::SetTitleOffsetX(float x) {
    if (titlesPivot) SetLocalX(titlesPivot->transform(), x);
}

void ButtonWithTwoTitles::Start() {
    ButtonWithTitle::Start();
    if (subTitle) subTitle->SetText(Translate(subTitle->Text()));
}

void ButtonToggle::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    AnimatedButton::DescribeFields(registry, className);
    registry.RegisterField(className, "isOn", &ButtonToggle::isOn);
}

void ButtonToggle::Awake() {
    AnimatedButton::Awake();
    // Applies the isOn value the toggle was loaded with, so the right face shows before any click
    // or setter call.
    ReflectState();
}

void ButtonToggle::SetIsOn(bool on) {
    isOn = on;
    ReflectState();
}

void ButtonToggle::SetIcon(const std::string& spriteName) {
    if (icon) icon->SetSpriteName(spriteName);
    if (offIcon) offIcon->SetSpriteName(spriteName);
}

void ButtonToggle::SetTitle(const std::string& text) {
    if (offLabel) offLabel->SetText(text);
    ButtonWithTitle::SetTitle(text);
}

void ButtonToggle::SetTitleOffsetX(float x) {
    ButtonWithTitle::SetTitleOffsetX(x);
    // Copies the world position, not the local one, because the two labels can have different
    // parents; the off title then sits exactly where the on title does.
    if (offLabel && title) offLabel->transform()->SetPosition(title->transform()->position());
}

void ButtonToggle::HandleButtonClicked(OmbrelUI::UIButton* /*button*/) {
    isOn = !isOn;
    ReflectState();
    // Comes last, after the flag and the faces have changed, so whatever the base click runs sees
    // the toggle's new state.
    RunBaseClick();
}

void ButtonToggle::ReflectState() {
    AnimatedButton::ReflectState();
    const bool enabled = !Disabled();
    SetActive(onPivot, enabled && isOn);
    // The exact opposite of the line above, so one pivot is active at a time. With isOn true and
    // the button disabled, the off pivot shows but isOn stays true, and enabling brings the on
    // face back at the next ReflectState.
    SetActive(offPivot, !enabled || !isOn);
    if (offLabel) offLabel->SetText(Title());
}

}  // namespace widgets
