// IManager: a registered manager that is told once that every manager exists.
#pragma once

#include <string_view>

namespace VantrelModules::Foundation {

class IManager {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Foundation.IManager";
    virtual ~IManager() = default;
    virtual void ManagersConstructed() = 0;
};

} // namespace VantrelModules::Foundation
