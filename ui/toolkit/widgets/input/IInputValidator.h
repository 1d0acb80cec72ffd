// IInputValidator: a behaviour next to an input field that judges its text and says what is wrong.
#pragma once

#include <string>

namespace OmbrelUI {

class IInputValidator {
public:
    virtual ~IInputValidator() = default;
    virtual bool IsValid() = 0;
    // The message shown when IsValid is false.
    virtual std::string GetErrorMessage() = 0;
};

}  // namespace OmbrelUI
