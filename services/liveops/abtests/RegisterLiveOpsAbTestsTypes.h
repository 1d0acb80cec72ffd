// The registration functions of the liveops_abtests library.
#pragma once

#include "core/reflection/fwd.h"

namespace Vantrel {
class SettingsRegistry;
}

namespace VantrelModules::AbTesting {

// The records, the metadata base, the stored state and "atps", and the events, in that order.
// Needs the analytics events' registration first (the events derive from BasicEvent).
void RegisterLiveOpsAbTestsTypes(core::reflection::Registry& registry);
// Puts "atps" in place of its raw holder, keeping its position; call it before the store is made.
void RegisterLiveOpsAbTestsSettings(Vantrel::SettingsRegistry& settings);

}  // namespace VantrelModules::AbTesting
