// InputSanitizer: the do-nothing base of the sanitizers placed next to an input field.
#pragma once

#include "ui/toolkit/widgets/input/IInputSanitizer.h"
#include "ui/toolkit/widgets/input/InputFieldAccessorBase.h"

#include <string_view>

namespace OmbrelUI {

class InputSanitizer : public InputFieldAccessorBase, public IInputSanitizer {
public:
    static constexpr std::string_view ClassName = "InputSanitizer";
    void Sanitize() override {}
};

}  // namespace OmbrelUI
