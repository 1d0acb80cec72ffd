// The few engine and build facilities the preference store stands on, in one place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace VantrelModules::VantrelPrefs::EnginePrefs {

bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
int GetInt(const std::string& key, int defaultValue);
void SetInt(const std::string& key, int value);
float GetFloat(const std::string& key, float defaultValue);
void SetFloat(const std::string& key, float value);
std::string GetString(const std::string& key, const std::string& defaultValue);
void SetString(const std::string& key, const std::string& value);
// Writes every stored preference to persistent storage.
void WriteAll();

// Unscaled seconds of the running engine, the clock of deferred flushes.
double UnscaledNow();
void LogToConsole(const std::string& line);
void LogWarningToConsole(const std::string& line);

// The persistent lifecycle object of the running engine.
bool HasLifecycleObject();
// True when it had to be made (a new engine, whose clock starts afresh).
bool EnsureLifecycleObject();

std::string Md5LowerHex(std::string_view text);
std::vector<std::uint8_t> Sha1(const std::vector<std::uint8_t>& bytes);
std::string HmacSha256LowerHex(std::string_view key, std::string_view message);
// SHARED_GAME_SECRET of the build constants, or the errors of VantrelPrefsExtensions::GetGameSecret.
std::string BuildConstantsGameSecret();

}  // namespace VantrelModules::VantrelPrefs::EnginePrefs
