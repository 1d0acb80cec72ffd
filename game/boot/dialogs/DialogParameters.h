// The parameter lists of the two standard dialogs as the game's controllers pass them.
#pragma once

#include "ui/toolkit/views/IUIView.h"

#include <optional>
#include <string>

namespace VantrelModules::FrameworkImplementation {

// A text that is none becomes the empty value, which the views read as "not given".
inline std::any TextOrNothing(const std::optional<std::string>& text) { return text ? std::any(*text) : std::any(); }

// Title, message, first and second button titles; no icon.
inline OmbrelUI::ViewParameters MessageBoxParameters(const std::optional<std::string>& title, const std::optional<std::string>& message,
                                                     const std::optional<std::string>& button0, const std::optional<std::string>& button1) {
    return {TextOrNothing(title), TextOrNothing(message), TextOrNothing(button0), TextOrNothing(button1)};
}

// The message as the only parameter.
inline OmbrelUI::ViewParameters ProgressParameters(const std::optional<std::string>& message) { return {TextOrNothing(message)}; }

}  // namespace VantrelModules::FrameworkImplementation
