// InputDefaultOrEmptyValidator: a field's text must be neither empty nor its placeholder.
#pragma once

#include "ui/toolkit/widgets/input/InputValidator.h"

#include <string>
#include <string_view>

namespace OmbrelUI {

// Fails an empty (or white-space) text and one that is still the placeholder; the message is the
// placeholder followed by the localised " cannot be empty".
class InputDefaultOrEmptyValidator : public InputValidator {
public:
    static constexpr std::string_view ClassName = "InputDefaultOrEmptyValidator";
    static constexpr const char* kCannotBeEmpty = " cannot be empty";
    bool IsValid() override;
    std::string GetErrorMessage() override;
};

}  // namespace OmbrelUI
