// The e-mail validator.
#include "ui/toolkit/widgets/input/InputEmailValidator.h"

#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace OmbrelUI {

bool InputEmailValidator::IsValid() {
    const std::string input = Input();
    return input.find('@') != std::string::npos && input.find('.') != std::string::npos;
}

std::string InputEmailValidator::GetErrorMessage() { return "'" + Input() + "' " + UIViewManager::Localize(kNotAnEmail); }

}  // namespace OmbrelUI
