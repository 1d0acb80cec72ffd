// ILogCategory: a module's named log category.
#pragma once

#include <string_view>

namespace VantrelModules::VantrelLogging {

class ILogCategory {
public:
    virtual ~ILogCategory() = default;
    virtual std::string_view CategoryName() const = 0;
};

// A category with a fixed name, for modules that need nothing more.
class NamedLogCategory : public ILogCategory {
public:
    constexpr explicit NamedLogCategory(std::string_view name) : name_(name) {}
    std::string_view CategoryName() const override { return name_; }

private:
    std::string_view name_;
};

} // namespace VantrelModules::VantrelLogging
