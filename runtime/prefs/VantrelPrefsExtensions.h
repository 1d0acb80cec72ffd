// Signatures of stored values and the shared game secret that keys them.
#pragma once

#include <functional>
#include <string>

class VantrelPrefsExtensions {
public:
    // 64 lower-case hex digits of HMAC-SHA256(key = game secret, message = value + salt).
    static std::string VantrelPrefStoreHash(const std::string& value, const std::string& salt);

    // The shared game secret, asked of the source on every call. Raises std::runtime_error
    // "Could not find Constants!" when no constants are available, or the missing-field message when
    // they lack SHARED_GAME_SECRET, or SecretNotLoadedMessage while the secret is still empty.
    static std::string GetGameSecret();

    // Where the secret comes from: by default the build constants' SHARED_GAME_SECRET. A source
    // raises the errors above itself; an empty source restores the default.
    using GameSecretSource = std::function<std::string()>;
    static void SetGameSecretSource(GameSecretSource source);

    static constexpr const char* MissingConstantsMessage = "Could not find Constants!";
    static constexpr const char* MissingSecretMessage =
        "Could not find the field SHARED_GAME_SECRET in Constants! This field is required for VantrelPrefs to work.";
    static constexpr const char* SecretNotLoadedMessage =
        "SHARED_GAME_SECRET in Constants is empty: the constants settings were not loaded.";
};
