// The boot-session record: whether the previous run and the running one completed their boot.
#pragma once

#include <string_view>

#include "core/reflection/Registry.h"
#include "runtime/json/JsonAttributes.h"

namespace VantrelModules::Configuration::Recovery {

// Carries two boot flags from one run to the next. The store shifts the current flag into the last
// one at start-up and clears it, then sets it again when boot completes.
struct SessionDto {
    static constexpr std::string_view QualifiedName = "VantrelModules.Configuration.Recovery.SessionDto";
    static void Describe(core::reflection::Registry& registry);

    bool LastSessionCompletedBoot = false;
    // A run that ends before boot completes leaves this false, so the next run's transfer makes
    // the last flag false.
    bool CurrentSessionCompletedBoot = false;

    bool operator==(const SessionDto&) const = default;
};

inline void SessionDto::Describe(core::reflection::Registry& registry) {
    registry.Class<SessionDto>()
        .Constructor<>()
        .BUBBLES_JSON_PROPERTY(SessionDto, LastSessionCompletedBoot)
        .BUBBLES_JSON_PROPERTY(SessionDto, CurrentSessionCompletedBoot);
}

}  // namespace VantrelModules::Configuration::Recovery
