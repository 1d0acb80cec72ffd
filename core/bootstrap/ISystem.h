// ISystem: the marker of a module's built system, whose members are offered to other modules.
#pragma once

namespace VantrelModules::Foundation {

// The bootstrapper harvests every registered instance field and property of a system's
// run-time class; the system itself has no operations.
class ISystem {
public:
    virtual ~ISystem() = default;
};

} // namespace VantrelModules::Foundation
