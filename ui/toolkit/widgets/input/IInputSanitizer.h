// IInputSanitizer: a behaviour next to an input field that cleans its text before validation.
#pragma once

namespace OmbrelUI {

class IInputSanitizer {
public:
    virtual ~IInputSanitizer() = default;
    virtual void Sanitize() = 0;
};

}  // namespace OmbrelUI
