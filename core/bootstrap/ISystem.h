// ISystem: the marker of a module's built system, whose members are offered to other modules.
#pragma once

#include <string_view>

namespace VantrelModules::Foundation {

// The bootstrapper harvests every registered instance field and property of a system's
// run-time class; the system itself has no operations.
class ISystem {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Foundation.ISystem";
    virtual ~ISystem() = default;
};

} // namespace VantrelModules::Foundation
