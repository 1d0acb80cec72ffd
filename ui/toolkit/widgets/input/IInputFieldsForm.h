// IInputFieldsForm: what a screen asks of a form of input fields.
#pragma once

#include <map>
#include <string>

namespace OmbrelUI {

// Field values by field id.
using InputFieldValues = std::map<std::string, std::string>;

class IInputFieldsForm {
public:
    virtual ~IInputFieldsForm() = default;
    // Each field whose id is a key gets that value as its text.
    virtual void SetFieldValues(const InputFieldValues& values) = 0;
    // Sanitizes every field, then false at the first field one of whose validators fails.
    virtual bool IsInputValid() = 0;
    // The same for the first field with that id; false when no field has it.
    virtual bool IsInputValid(const std::string& id) = 0;
    // One line per failing validator, each ending with a line break; empty when all pass.
    virtual std::string GetErrorMessage() = 0;
    // Each field's shown text (untrimmed) by id; a later field with the same id wins.
    virtual InputFieldValues GetValues() = 0;
};

}  // namespace OmbrelUI
