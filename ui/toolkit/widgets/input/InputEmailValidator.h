// InputEmailValidator: a field's text must look like an e-mail address.
#pragma once

#include "ui/toolkit/widgets/input/InputValidator.h"

#include <string>
#include <string_view>

namespace OmbrelUI {

// Passes a text holding an "@" and a "." anywhere, in either order: a guard against typing
// mistakes, not a full check of the address.
class InputEmailValidator : public InputValidator {
public:
    static constexpr std::string_view ClassName = "InputEmailValidator";
    static constexpr const char* kNotAnEmail = "Is not a valid email address";
    bool IsValid() override;
    std::string GetErrorMessage() override;
};

}  // namespace OmbrelUI
