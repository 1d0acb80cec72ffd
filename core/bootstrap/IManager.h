// IManager: a registered manager that is told once that every manager exists.
#pragma once

namespace VantrelModules::Foundation {

class IManager {
public:
    virtual ~IManager() = default;
    virtual void ManagersConstructed() = 0;
};

} // namespace VantrelModules::Foundation
