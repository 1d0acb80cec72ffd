// The e-mail validator.
#include "ui/toolkit/widgets/input/InputEmailValidator.h"

#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace OmbrelUI {

// Searches the trimmed text for the two characters and quotes that same text in the message.
bool InputEmailValidator::IsValid() {
    const std::string input = Input();
    // "a.b@c" passes, while "user@host" fails for want of a dot.
    return input.find('@') != std::string::npos && input.find('.') != std::string::npos;
}

std::string InputEmailValidator::GetErrorMessage() {
    std::string message = "'";
    message += Input();
    message += "' ";
    message += UIViewManager::Localize(kNotAnEmail);
    return message;
}

}  // namespace OmbrelUI
