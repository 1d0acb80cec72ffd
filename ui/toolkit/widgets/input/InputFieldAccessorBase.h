// InputFieldAccessorBase: the base of the behaviours that read and write the input field on their object.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

#include <string>
#include <string_view>

namespace OmbrelUI {

class InputField;

class InputFieldAccessorBase : public engine::Behaviour {
public:
    // The field set, else the one on this object; none when there is neither.
    InputField* GetInputField();
    void SetInputField(InputField* field);
    // The field's shown text with white space taken off both ends; empty without a field.
    std::string Input();
    // Shown on the field (cut to its limit) and the label rebuilt.
    void SetInput(const std::string& value);

    // `text` without the white space at both ends: ASCII and the Unicode space characters.
    static std::string_view Trim(std::string_view text);

private:
    engine::Ref<InputField> inputField;
};

}  // namespace OmbrelUI
