// InputValidator: the always-valid base of the validators placed next to an input field.
#pragma once

#include "ui/toolkit/widgets/input/IInputValidator.h"
#include "ui/toolkit/widgets/input/InputFieldAccessorBase.h"

#include <string>
#include <string_view>

namespace OmbrelUI {

class InputValidator : public InputFieldAccessorBase, public IInputValidator {
public:
    static constexpr std::string_view ClassName = "InputValidator";
    bool IsValid() override { return true; }
    std::string GetErrorMessage() override { return std::string(); }
};

}  // namespace OmbrelUI
