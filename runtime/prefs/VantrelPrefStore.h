// Stored preferences under MD5-hashed names, with signed string values that detect outside edits.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Every name is stored as the lower-case hex MD5 of its UTF-8 bytes. Main thread only.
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

    static std::string HashName(const std::string& name);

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

    // Stores value followed by its 64-digit signature over value + name.
    static void SetSignedString(const std::string& name, const std::string& value);
    // The value when its signature holds; otherwise the default, deleting an entry whose signature is
    // wrong with a console warning that names the entry (never its value); a stored text shorter
    // than a signature is left in place.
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
