// The two callbacks the game hands the store: a new player's defaults and the version converter.
#pragma once

#include <functional>

#include "runtime/json/JsonValue.h"

namespace Vantrel {

class UserSettingsManager;

// Port: filled by the game's user-settings initialisation (game/boot/glue, UserSettingsInitializationSystemBuilder);
// stand-in: tests/services/sync/settings/UserSettingsStoreTests.cpp (StoreTest::Boot).
struct UserSettingsInitializationData {
    // Runs once when a new player's objects have been made; it changes them and does not save.
    using DefaultSettingsHandler = std::function<void(UserSettingsManager& store)>;
    // Upgrades older data in place: the private and the public table, either of which may be null.
    // Runs on the local tables as they are loaded and on every cloud record before it is merged;
    // restores, foreign data and friends' data never pass through it.
    using VersionConverter = std::function<void(const VantrelModules::JSON::HashtablePtr& privateSettings,
                                                const VantrelModules::JSON::HashtablePtr& publicSettings)>;

    DefaultSettingsHandler defaultSettingsHandler;
    VersionConverter versionConverter;
};

}  // namespace Vantrel
