// Stored preferences under MD5-hashed names, with signed string values that detect outside edits.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Every name is stored as the lower-case hex MD5 of its UTF-8 bytes. Main thread only.
//
// Signed entries: the stored text is the value followed by 64 hex digits of
// VantrelPrefsExtensions::SignedEntryHash(value, name), which binds the value to its one name.
// Entries of the older form (VantrelPrefStoreHash over value + name run together) still read, and are
// re-signed in the current form the first time they are read. Builds before the current form
// discard its entries as tampered, so going back to one loses the signed entries this build wrote.
// What the signature detects: an edited value, an edited or re-cased signature, a text signed under
// another name or another secret; such an entry is deleted (a text shorter than a signature reads as
// the default and is kept).
// What it does not detect:
// - a replay: an older signed text of the same name, written back over a newer one, reads as valid,
//   because nothing under the signature (no counter, no time) orders two texts of one name;
// - a deletion: a removed entry reads as missing, its default;
// - an entry still in the older form, or one copied from a file of a build that wrote it, can be moved
//   to a name that it, run together with its value, also spells (a stored "Score" = "5High" read as
//   "HighScore" = "5"); this build never writes that form, and reading an entry rewrites it.
// Anyone holding the game secret can sign anything.
//
// Flushing: setters only change the engine's preferences in memory. Save() asks for a deferred write,
// which the lifecycle object (made by Configure) performs after the frame's updates, at most once per
// minimumSecondsBetweenSaves of unscaled engine time. SaveNow() writes at once, for records that must
// survive a crash (the boot-session record). Pause and quit write at once as well.
class VantrelPrefStore {
public:
    using PauseSave = std::function<bool()>;

    // Stores both values and, once per engine, creates the persistent object "VantrelPrefStoreLifecycle"
    // that runs the deferred flush and writes on pause and quit.
    static void Configure(PauseSave pauseSave, int minimumSecondsBetweenSaves);
    // Configure(none, 10) unless the running engine already has the lifecycle object.
    static void EnsureConfigured();
    static bool IsConfigured();

    // Requests a deferred write; writes nothing by itself.
    static void Save();
    // Writes every stored preference to persistent storage now.
    static void SaveNow();
    static bool SavePending();

    // Valid until ResetForNewRun.
    static const std::string& HashName(const std::string& name);

    static void SetBool(const std::string& name, bool value);
    // True only when the stored integer is exactly 1.
    static bool GetBool(const std::string& name);
    static bool GetBool(const std::string& name, bool defaultValue);
    static void SetInt(const std::string& name, int value);
    static int GetInt(const std::string& name);
    static int GetInt(const std::string& name, int defaultValue);
    static void SetFloat(const std::string& name, float value);
    static float GetFloat(const std::string& name);
    static float GetFloat(const std::string& name, float defaultValue);
    static void SetString(const std::string& name, const std::string& value);
    static std::string GetString(const std::string& name);
    static std::string GetString(const std::string& name, const std::string& defaultValue);

    // Stores value followed by its 64-digit SignedEntryHash(value, name).
    static void SetSignedString(const std::string& name, const std::string& value);
    // The value when its signature holds; otherwise the default, deleting an entry whose signature is
    // wrong with a console warning that names the entry (never its value); a stored text shorter
    // than a signature is left in place. An entry signed in the older form reads as well, and is
    // stored again in the current form (asking for a deferred flush).
    static std::string GetSignedString(const std::string& name, const std::string& defaultValue);
    static void SetSecuredString(const std::string& name, const std::string& value) { SetSignedString(name, value); }
    static std::string GetSecuredString(const std::string& name, const std::string& defaultValue) {
        return GetSignedString(name, defaultValue);
    }

    static bool HasKey(const std::string& name);
    static void DeleteKey(const std::string& name);

    static bool IsBase64(const std::string& s);
    static std::string BytesToHex(const std::vector<std::uint8_t>& bytes);
    // Nothing for an odd length or a character that is not a hex digit (either case).
    static std::optional<std::vector<std::uint8_t>> HexToBytes(const std::string& hex);
    // 0-15 for a hex digit of either case, -1 otherwise.
    static int GetHexVal(char c);

    // Called by the lifecycle object.
    static void LateUpdateFlush();
    static void WriteOnPause();
    static void WriteOnQuit();

    // Forgets the flush state and the name memo, as at a new process start.
    static void ResetForNewRun();

    static constexpr int DefaultMinimumSecondsBetweenSaves = 10;
    static constexpr std::size_t SignatureLength = 64;
};
