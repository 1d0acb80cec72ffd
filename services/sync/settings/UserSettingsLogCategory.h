// The user settings' log category, "UserSettings".
#pragma once

#include "core/logging/ILogCategory.h"

namespace Vantrel {

struct UserSettingsLogCategory {
    static inline const VantrelModules::VantrelLogging::NamedLogCategory Instance{"UserSettings"};
};

}  // namespace Vantrel
