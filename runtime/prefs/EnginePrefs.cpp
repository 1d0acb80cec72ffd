// The few engine and build facilities the preference store stands on, in one place.
#include "runtime/prefs/EnginePrefs.h"

#include <stdexcept>

#include "core/reflection/Registry.h"
#include "core/reflection/TypeInfo.h"
#include "engine/console/Debug.h"
#include "engine/device/Time.h"
#include "engine/encoding/Hashes.h"
#include "engine/scene/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "runtime/prefs/VantrelPrefStoreLifecycle.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"

namespace VantrelModules::VantrelPrefs::EnginePrefs {

// Thin forwarding layer between the preference store and the engine: preference access, clock,
// console and hashes pass straight through. The lifecycle functions and the secret lookup hold the
// only logic, and both look up the current engine or registry afresh on each call, so no state is
// kept here.
bool HasKey(const std::string& key) { return engine::PlayerPrefs::HasKey(key); }
void DeleteKey(const std::string& key) { engine::PlayerPrefs::DeleteKey(key); }
int GetInt(const std::string& key, int defaultValue) { return engine::PlayerPrefs::GetInt(key, defaultValue); }
void SetInt(const std::string& key, int value) { engine::PlayerPrefs::SetInt(key, value); }
float GetFloat(const std::string& key, float defaultValue) { return engine::PlayerPrefs::GetFloat(key, defaultValue); }
void SetFloat(const std::string& key, float value) { engine::PlayerPrefs::SetFloat(key, value); }
std::string GetString(const std::string& key, const std::string& defaultValue) {
    return engine::PlayerPrefs::GetString(key, defaultValue);
}
void SetString(const std::string& key, const std::string& value) { engine::PlayerPrefs::SetString(key, value); }
void WriteAll() { engine::PlayerPrefs::Save(); }

double UnscaledNow() { return engine::Time::realtimeSinceStartupAsDouble(); }

void LogToConsole(const std::string& line) { engine::Debug::Log(line); }
void LogWarningToConsole(const std::string& line) { engine::Debug::LogWarning(line); }

// False covers two cases, no running engine and an engine without the object, so a caller can't
// tell them apart from this result.
bool HasLifecycleObject() {
    engine::Engine* running = engine::Engine::TryCurrent();
    return running && running->FindObjectOfType<VantrelPrefStoreLifecycle>(true) != nullptr;
}

// Looks before it creates, so repeated calls on one engine don't add a second object. False means
// that nothing was made, either because the object is there or because no engine runs; it isn't a
// sign of failure.
bool EnsureLifecycleObject() {
    engine::Engine* running = engine::Engine::TryCurrent();
    if (!running || running->FindObjectOfType<VantrelPrefStoreLifecycle>(true)) return false;
    engine::GameObject* object = running->CreateGameObject(VantrelPrefStoreLifecycle::ObjectName);
    object->AddComponent<VantrelPrefStoreLifecycle>();
    // Keeps the object across scene loads; without it the next scene change would destroy the
    // object along with its component.
    running->DontDestroyOnLoad(object);
    return true;
}

std::string Md5LowerHex(std::string_view text) { return engine::Hashes::Md5Hex(text); }

std::vector<std::uint8_t> Sha1(const std::vector<std::uint8_t>& bytes) { return engine::Hashes::Sha1(bytes); }

std::string HmacSha256LowerHex(std::string_view key, std::string_view message) {
    return engine::Hashes::HmacSha256Hex(key, message);
}

// Found by name in the type registry, as the build constants are published there.
std::string BuildConstantsGameSecret() {
    // The lookup goes from class to field to value, and each step that finds nothing throws
    // std::runtime_error with its own message, so the text tells which step failed. Callers get
    // either a non-empty secret or an exception.
    const core::reflection::TypeInfo* constants = core::reflection::Registry::Current().FindByFullName("Constants");
    if (!constants) throw std::runtime_error(VantrelPrefsExtensions::MissingConstantsMessage);
    const core::reflection::FieldInfo* field = constants->GetField("SHARED_GAME_SECRET");
    if (!field) throw std::runtime_error(VantrelPrefsExtensions::MissingSecretMessage);
    // Read for every signature: the boxed copy is moved out, not copied again.
    std::string secret = field->GetValue(core::reflection::Value()).TakeAs<std::string>();
    // Signing with an empty key would make every entry unreadable once the real secret is loaded.
    if (secret.empty()) throw std::runtime_error(VantrelPrefsExtensions::SecretNotLoadedMessage);
    return secret;
}

}  // namespace VantrelModules::VantrelPrefs::EnginePrefs
