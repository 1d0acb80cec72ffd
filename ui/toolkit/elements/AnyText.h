// AnyText: the text of a value passed around as std::any (view parameters, button payloads), in the invariant culture.
#pragma once

#include <any>
#include <optional>
#include <string>

namespace OmbrelUI {

// None for an empty value. Texts as they are; whole numbers in decimal; float and double in the
// shared general format; bools "True" and "False"; any other value its class name.
std::optional<std::string> AnyText(const std::any& value);

}  // namespace OmbrelUI
