// The boot-session record: whether the previous run and the running one completed their boot.
#pragma once

namespace VantrelModules::Configuration::Recovery {

struct SessionDto {
    bool LastSessionCompletedBoot = false;
    bool CurrentSessionCompletedBoot = false;

    bool operator==(const SessionDto&) const = default;
};

}  // namespace VantrelModules::Configuration::Recovery
