// The spinner button's faces.
#include "game/screens/widgets/buttons/ButtonWithSpinner.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace widgets {

// Keeps the button's faces in step with two independent inputs: the disabled state of the base
// button and the isSpinning flag. Changes go through ReflectState, which derives the visible
// objects again from both, while the titles are written straight to their labels.
void ButtonWithSpinner::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    AnimatedButton::DescribeFields(registry, className);
    registry.RegisterField(className, "isSpinning", &ButtonWithSpinner::isSpinning);
}

void ButtonWithSpinner::SetSpinning(bool spinning) {
    // Stored first, because ReflectState reads the field.
    isSpinning = spinning;
    ReflectState();
}

std::string ButtonWithSpinner::PrimaryTitle() const { return primaryButtonLabel ? primaryButtonLabel->Text() : std::string(); }
void ButtonWithSpinner::SetPrimaryTitle(const std::string& text) {
    if (primaryButtonLabel) primaryButtonLabel->SetText(text);
}
std::string ButtonWithSpinner::LoadingTitle() const { return loadingButtonLabel ? loadingButtonLabel->Text() : std::string(); }
void ButtonWithSpinner::SetLoadingTitle(const std::string& text) {
    if (loadingButtonLabel) loadingButtonLabel->SetText(text);
}

void ButtonWithSpinner::ReflectState() {
    AnimatedButton::ReflectState();
    const bool enabled = !Disabled();
    if (primaryButton) primaryButton->SetActive(enabled);
    if (loadingButton) loadingButton->SetActive(!enabled);
    // Does not depend on the face: an enabled button that spins shows its primary face and the
    // spinner together.
    if (spinner) spinner->SetActive(isSpinning);
}

}  // namespace widgets
