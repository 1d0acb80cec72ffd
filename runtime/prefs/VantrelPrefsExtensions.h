// Signatures of stored values and the shared game secret that keys them.
#pragma once

#include <functional>
#include <string>

class VantrelPrefsExtensions {
public:
    // The signature of a signed entry: 64 lower-case hex digits of HMAC-SHA256 keyed by
    // EntryKey(game secret), over the name's byte length in decimal, ':', the name, then the value.
    // The length fixes where the name ends, so no text signed under one name verifies under another.
    static std::string SignedEntryHash(const std::string& value, const std::string& name);
    // The key of SignedEntryHash: the hex HMAC-SHA256 of EntryKeyLabel under the secret, so that no
    // signature of the older form below can be taken for one of this form, whatever the value.
    static std::string EntryKey(const std::string& secret);
    static constexpr const char* EntryKeyLabel = "VantrelPrefStore signed entry v2";

    // The older form, kept to read entries written before SignedEntryHash: 64 lower-case hex digits of
    // HMAC-SHA256(key = game secret, message = value + salt). Value and name run together, so it does
    // not say where the name starts; nothing signs with it any more.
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
