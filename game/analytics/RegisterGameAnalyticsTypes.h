// The registration function of the game_analytics library.
#pragma once

namespace core::reflection {
class Registry;
}

namespace Fablewick {

// The front as a single instance and its event classes. Needs the analytics events' and the
// level events' registrations first (their bases).
void RegisterGameAnalyticsTypes(core::reflection::Registry& registry);

}  // namespace Fablewick
