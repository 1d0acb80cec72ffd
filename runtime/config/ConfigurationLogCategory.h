// The configuration system's log category, "Configuration".
#pragma once

#include "core/logging/ILogCategory.h"

namespace VantrelModules::Configuration::Logging {

class LogCategory : public VantrelLogging::ILogCategory {
public:
    static const LogCategory Instance;
    std::string_view CategoryName() const override { return "Configuration"; }
};

// Defined outside the class because the type is incomplete inside it; inline lets every including
// source file share one object.
inline const LogCategory LogCategory::Instance{};

}  // namespace VantrelModules::Configuration::Logging
