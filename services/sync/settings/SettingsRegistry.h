// SettingsRegistry: the ordered table of settings classes. Every pass of the store over its objects
// (loading, saving, merging, restoring) follows this order.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "services/sync/settings/SettingsDescriptor.h"

namespace Vantrel {

// Filled at start-up, before the store is made: most settings classes live in libraries above
// this one. Keys are unique. The boot hands the game's table to the composition as an
// initialisation object.
class SettingsRegistry {
public:
    static constexpr std::string_view QualifiedName = "Vantrel.SettingsRegistry";

    // The game's 23 keys in the game's order, three of them public ("commonPublic", "dqPublic",
    // "lePublic"): PublicUserSettings under "commonPublic", a RawJsonSettings under every other
    // key until its owner puts its class in with Replace.
    static SettingsRegistry Game();

    // Appends; throws std::invalid_argument when the key is taken.
    void Add(SettingsDescriptor descriptor);
    // Puts `descriptor` in place of the one with the same key, keeping its position. Throws
    // std::invalid_argument when no descriptor has that key, or when it would move the key to the
    // other table (what the player has stored under it would be left behind).
    void Replace(SettingsDescriptor descriptor);

    // Lets the class registered as `settingsClass` merge after `dependency` as well (once, however
    // often asked). Throws std::invalid_argument when `settingsClass` is not registered or
    // `dependency` is no settings class.
    void AddMergeDependency(const SettingsClassId& settingsClass, const SettingsClassId& dependency);

    const std::vector<SettingsDescriptor>& Descriptors() const { return descriptors_; }
    std::size_t size() const { return descriptors_.size(); }
    // Null when no descriptor has the key.
    const SettingsDescriptor* FindByKey(std::string_view key) const;

private:
    std::vector<SettingsDescriptor> descriptors_;
};

}  // namespace Vantrel
