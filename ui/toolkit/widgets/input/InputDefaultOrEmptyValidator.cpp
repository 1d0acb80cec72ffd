// The empty-or-placeholder validator.
#include "ui/toolkit/widgets/input/InputDefaultOrEmptyValidator.h"

#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/widgets/input/InputField.h"

namespace OmbrelUI {

namespace {
// Compares the field's trimmed text with the placeholder that the field took from its label.
// Without a field both are empty, so validation fails.
std::string Placeholder(InputFieldAccessorBase& accessor) {
    InputField* field = accessor.GetInputField();
    return field ? field->DefaultValue() : std::string();
}
}  // namespace

bool InputDefaultOrEmptyValidator::IsValid() {
    const std::string input = Input();
    return !input.empty() && input != Placeholder(*this);
}

// A placeholder of "Name" gives "Name cannot be empty" when the phrase is left untranslated.
std::string InputDefaultOrEmptyValidator::GetErrorMessage() { return Placeholder(*this) + UIViewManager::Localize(kCannotBeEmpty); }

}  // namespace OmbrelUI
