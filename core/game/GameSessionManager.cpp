// When a game session begins.
#include "core/game/GameSessionManager.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "core/reflection/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/util/time/DateHelper.h"
#include "services/device/info/SystemInfoHelper.h"

namespace game {

using runtime::util::DateHelper;
using runtime::util::DateTime;
using VantrelModules::SystemInfoHelperModule::SystemInfoHelper;

namespace {

// Starts game sessions and keeps, in the preference store, the time the app was last left and the
// version that ran. The engine's callbacks reach the manager through this one slot and do nothing
// while it is empty. CheckNewSession compares the stored time and version with the present ones,
// then overwrites both. Starting a session clears the recipients' marks before raising the event,
// so listeners already find the new session pending.
std::shared_ptr<GameSessionManager>& InstanceSlot() {
    static std::shared_ptr<GameSessionManager> instance;
    return instance;
}

}  // namespace

void GameSessionManager::Describe(core::reflection::Registry& registry) {
    registry.Class<GameSessionManager>().Implements<IGameSessionManager>();
}

std::shared_ptr<GameSessionManager> GameSessionManager::CreateInstance(std::shared_ptr<IGameSessionManagerProvider> provider) {
    if (InstanceSlot()) throw std::logic_error("Instance of GameSessionManager already exsists!");
    // The slot is filled only once the constructor has returned, so a constructor that throws
    // leaves it empty and CreateInstance can be called again.
    InstanceSlot() = std::make_shared<GameSessionManager>(std::move(provider));
    return InstanceSlot();
}

std::shared_ptr<GameSessionManager> GameSessionManager::Instance() { return InstanceSlot(); }

void GameSessionManager::ResetInstance() { InstanceSlot().reset(); }

GameSessionManager::GameSessionManager(std::shared_ptr<IGameSessionManagerProvider> gameSessionManagerProvider) {
    // Checked before the scene object is created, so a refused call leaves no persistent object
    // behind.
    if (!gameSessionManagerProvider)
        throw std::invalid_argument("Value cannot be null. (Parameter 'gameSessionManagerProvider')");
    engine::GameObject* go = engine::GameObject::Create("GameSessionManagerLifecycle");
    go->AddComponent<GameSessionManagerLifecycle>();
    engine::Object::DontDestroyOnLoad(go);
    provider = std::move(gameSessionManagerProvider);
}

int GameSessionManager::SecondsSinceLastMinimise() {
    // Whole seconds, with the fraction cut off: 30.9 s counts as 30 and does not exceed a pause of
    // 30. If the clock was set back an hour the result is about -3600.
    const std::int64_t seconds = (DateTime::UtcNow() - LastMinimise()).Ticks() / runtime::util::TimeSpan::TicksPerSecond;
    return static_cast<int>(std::clamp<std::int64_t>(seconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

DateTime GameSessionManager::LastMinimise() {
    const std::string fallback = DateHelper::DefaultTime.ToString(DATE_TIME_FORMAT);
    const std::string stored = VantrelPrefStore::GetString(PLAYER_PREFS_KEY, fallback);
    try {
        return DateHelper::ParseDateTimeCultureSafe(stored, DATE_TIME_FORMAT);
    } catch (const std::exception&) {
        return DateHelper::DefaultTime;
    }
}

void GameSessionManager::SetLastMinimise(const DateTime& utc) {
    VantrelPrefStore::SetString(PLAYER_PREFS_KEY, utc.ToString(DATE_TIME_FORMAT));
    VantrelPrefStore::Save();
}

std::string GameSessionManager::LastVersion() { return VantrelPrefStore::GetString(LAST_VERSION_KEY, ""); }

void GameSessionManager::SetLastVersion(const std::string& version) {
    VantrelPrefStore::SetString(LAST_VERSION_KEY, version);
    VantrelPrefStore::Save();
}

void GameSessionManager::StartNewSession() {
    hasGottenNewSessionAfterBoot = true;
    consumedSessionsByRecipient.clear();
    newSessionStarted.Invoke();
}

bool GameSessionManager::HasPendingSessionForRecipient(const void* recipient) {
    auto it = consumedSessionsByRecipient.find(recipient);
    // A recipient without an entry gets the shared flag. After one session, A consumes it and
    // reads false while B still reads true; the next session clears the entries and both read
    // true.
    return it != consumedSessionsByRecipient.end() ? it->second : hasGottenNewSessionAfterBoot;
}

void GameSessionManager::CheckNewSession() {
    std::shared_ptr<GameSessionConfig> config = Config();
    // A missing configuration counts as a pause of 0, so one full second away is enough.
    const int pause = config ? config->PlayPauseForNewSession : 0;
    const std::string lastVersion = LastVersion();
    if (SecondsSinceLastMinimise() > pause || !SystemInfoHelper::IsMinorVersionMatch(lastVersion) ||
        !SystemInfoHelper::IsPatchVersionMatch(lastVersion)) {
        StartNewSession();
    }
    // Stored after the session event, so its listeners can still read the previous time and
    // version.
    SetLastMinimise(DateTime::UtcNow());
    SetLastVersion(SystemInfoHelper::BundleShortVersion());
}

void GameSessionManager::GameSessionManagerLifecycle::Start() {
    if (auto manager = Instance()) manager->CheckNewSession();
}

void GameSessionManager::GameSessionManagerLifecycle::OnApplicationFocus(bool focused) {
    // This copy keeps the manager alive to the end of the call, even if a listener resets the
    // instance.
    auto manager = Instance();
    if (!manager) return;
    // Leaving stores the time on or off a map. Returning off a map checks nothing, and the next
    // loss of focus overwrites the time, so that pause is not counted later.
    if (!focused) SetLastMinimise(DateTime::UtcNow());
    else if (manager->IsOnAMap()) manager->CheckNewSession();
}

void GameSessionManager::GameSessionManagerLifecycle::OnApplicationQuit() {
    if (!Instance()) return;
    SetLastMinimise(DateTime::UtcNow());
    SetLastVersion(SystemInfoHelper::BundleShortVersion());
}

}  // namespace game
