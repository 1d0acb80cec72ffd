// Annotations on settings properties, for tools that show settings; nothing in the game reads them.
#pragma once

#include <string>

namespace Vantrel {

// A display category: .Property("IsPayingUser", ..., CategoryAttribute{"Misc"}).
struct CategoryAttribute {
    std::string name;
};

enum class VisibilityState { Hidden = 0, Advanced = 1, Always = 2 };

struct VisibilityAttribute {
    VisibilityState visibilityState = VisibilityState::Hidden;
};

}  // namespace Vantrel
