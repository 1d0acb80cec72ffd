/*
 * Runs the gates on the main map from two inputs: the player's farthest unlocked dot, which
 * decides whether there is a current gate, and the stored gate state, which holds its keys, givers
 * and next play time. UpdateGate reconciles the two after progress, starting a new gate or
 * clearing the state of one left behind. AddKey and UnlockGate raise the key count, and
 * SaveGateScore then writes the result on the dot and raises the unlocked event. State changes go
 * through GetState and are followed by Save, so the stored object is the one copy of the progress.
 */
#include "game/progression/gates/GateManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "core/reflection/Registry.h"
#include "engine/scene/ObjectCast.h"
#include "game/levels/LevelCollection.h"
#include "game/levels/LevelMetaData.h"

namespace VantrelModules::PuzzleGame::Gates {

using levels::LevelProxy;
using runtime::util::DateTime;

namespace {

// Returned by reference so that Create and ResetInstance can replace the pointer itself.
std::shared_ptr<GateManager>& InstanceSlot() {
    static std::shared_ptr<GateManager> instance;
    return instance;
}

// The sign is set aside before padding, so it doesn't count as a digit: 5 gives "05" and -5 gives
// "-05".
std::string TwoDigits(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < 2) digits.insert(0, 1, '0');
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

GateManager::GateManager(std::shared_ptr<IPlayerState> playerState, std::shared_ptr<levels::ILevelDatabaseGetter> levelDatabaseGetter,
                         std::shared_ptr<ConfigGetter> configGetter, std::shared_ptr<Vantrel::IUserSettings> userSettings)
    : playerState_(std::move(playerState)),
      levelDatabaseGetter_(std::move(levelDatabaseGetter)),
      configGetter_(std::move(configGetter)),
      userSettings_(std::move(userSettings)) {}

std::shared_ptr<GateManager> GateManager::Create(std::shared_ptr<IPlayerState> playerState,
                                                 std::shared_ptr<levels::ILevelDatabaseGetter> levelDatabaseGetter,
                                                 std::shared_ptr<ConfigGetter> configGetter,
                                                 std::shared_ptr<Vantrel::IUserSettings> userSettings) {
    auto manager = std::make_shared<GateManager>(std::move(playerState), std::move(levelDatabaseGetter), std::move(configGetter),
                                                 std::move(userSettings));
    // A second Create replaces the instance; the earlier manager lives on only while someone else
    // holds it.
    InstanceSlot() = manager;
    return manager;
}

std::shared_ptr<GateManager> GateManager::Instance() { return InstanceSlot(); }
void GateManager::ResetInstance() { InstanceSlot().reset(); }

std::shared_ptr<GatePersistableState> GateManager::GetState() {
    std::shared_ptr<GatePersistableState> state = userSettings_ ? userSettings_->GetSettings<GatePersistableState>() : nullptr;
    if (!state) throw std::logic_error("The user settings hold no gate state: register the \"gm\" class before the store is made");
    return state;
}

void GateManager::Save() {
    if (userSettings_) userSettings_->SaveLocalSettings();
}

// Counts friends' keys only: AddKey stores no id for the player's own key, so this can be lower
// than CurrentGateKeys.
int GateManager::CurrentFriendsGateKeys() { return static_cast<int>(GetState()->FacebookIDs.size()); }
// At least, not exactly, three: AddKey doesn't cap the count.
bool GateManager::CurrentGateComplete() { return GetState()->NumberOfKeys >= KeysToOpen; }
int GateManager::CurrentGateKeys() { return GetState()->NumberOfKeys; }

LevelProxy GateManager::CurrentGateLevel() {
    if (!PlayerOnGate()) throw std::logic_error("Trying to get current gate level when player isn't on a gate.");
    const LevelProxy gate = GetCurrentGate();
    if (!engine::ObjectCast<levels::GateMetaData>(gate.GetLevelMetaData().get())) return LevelProxy::Invalid();
    // The key count doubles as the child's index: with no keys the player gets child 0, with two
    // keys child 2.
    return gate.CreateChildProxy(GetState()->NumberOfKeys);
}

// Strictly below zero, so a rounded 0 still waits: 0.4 seconds past the stored time rounds to 0
// and isn't ready, 0.6 seconds past rounds to -1 and is.
bool GateManager::NextPlayReady() { return SecondsUntilNextPlay() < 0; }
bool GateManager::PlayerOnGate() { return CurrentGateDot().has_value(); }

int GateManager::SecondsUntilNextPlay() {
    const double seconds = std::nearbyint((GetState()->NextPlay - DateTime::UtcNow()).TotalSeconds());
    // A stored date decades away (a damaged or edited "np") does not fit an int: converting it
    // would be undefined, so the wait is held at the int's ends.
    return static_cast<int>(std::clamp(seconds, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

// Empty when there is no database or player state, when the collection refuses the index, or when
// the dot's metadata is not a gate's. The other gate queries rest on this one test.
std::optional<LevelProxy> GateManager::CurrentGateDot() {
    const std::shared_ptr<levels::LevelDatabase> database = levelDatabaseGetter_ ? levelDatabaseGetter_->Get() : nullptr;
    if (!database || !playerState_) return std::nullopt;
    LevelProxy dot = database->GetLevel(playerState_->FarthestUnlockedLevelIndex());
    // One walk to the dot's collection serves the validity test and the metadata read.
    const std::shared_ptr<levels::ILevelCollection> collection = dot.LevelCollection();
    if (!collection || !collection->ValidateLevelIndex(dot.Index())) return std::nullopt;
    // Asked on many frames: ObjectCast answers from earlier casts of the metadata's class.
    if (!engine::ObjectCast<levels::GateMetaData>(levels::GetLevelMetaData(*collection, dot.Index()).get())) return std::nullopt;
    return dot;
}

LevelProxy GateManager::GetCurrentGate() {
    std::optional<LevelProxy> gate = CurrentGateDot();
    return gate ? std::move(*gate) : LevelProxy::Invalid();
}

int GateManager::GetCurrentGateIndex() {
    const LevelProxy gate = GetCurrentGate();
    if (!gate.IsValid()) return -1;
    // The getter needs no null check here: a valid gate can only have come from a database that
    // CurrentGateDot has just read through it.
    return levelDatabaseGetter_->Get()->GetGateIndex(gate.Index());
}

std::string GateManager::GetFormattedTimeUntilNextPlay() { return FormatHoursMinutesSeconds(SecondsUntilNextPlay()); }

// Whole days drop out of the result: 90061 seconds are 25 hours, 1 minute and 1 second, and give
// "01:01:01".
std::string FormatHoursMinutesSeconds(long long totalSeconds) {
    // Truncating division gives every component the sign of the count, as a time span's do.
    const long long hours = (totalSeconds / 3600) % 24;
    const long long minutes = (totalSeconds / 60) % 60;
    const long long seconds = totalSeconds % 60;
    return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

bool GateManager::IsUserAlreadyAGateKeyGiver(const std::string& user) {
    const auto& ids = GetState()->FacebookIDs;
    return std::find(ids.begin(), ids.end(), user) != ids.end();
}

// The givers' list is checked before anything changes, so a refused key leaves both the list and
// the count as they were. An empty id skips that check, so the player can add several keys of
// their own.
bool GateManager::AddKey(const std::string& fromUserID) {
    if (!PlayerOnGate()) return false;
    const std::shared_ptr<GatePersistableState> state = GetState();
    if (!fromUserID.empty()) {
        if (IsUserAlreadyAGateKeyGiver(fromUserID)) return false;
        state->FacebookIDs.push_back(fromUserID);
    }
    ++state->NumberOfKeys;
    // Held in memory only, not in the saved state. Within this class it goes back to false only
    // through SetHasPendingKey.
    hasPendingKey_ = true;
    // Reached with the count already raised, so listeners to GateUnlocked see the gate as
    // complete.
    if (state->NumberOfKeys >= KeysToOpen) SaveGateScore();
    Save();
    return true;
}

void GateManager::Developer_SetTimerNow() {
    GetState()->NextPlay = DateTime::UtcNow();
    Save();
}

void GateManager::ResetGateState() {
    GetState()->Reset();
    Save();
}

// The wait runs from now, not from the previous next-play time. Without a configuration it is
// zero.
void GateManager::ResetTimer() {
    const std::shared_ptr<GateConfig> config = configGetter_ ? configGetter_->Get() : nullptr;
    const int wait = config ? config->QuestRegenerationTime : 0;
    GetState()->NextPlay = DateTime::UtcNow().AddSeconds(wait);
    Save();
}

// Sets the count to three whatever it was and adds no giver. Off a gate SaveGateScore returns
// early, so the Save here is what stores the count.
void GateManager::UnlockGate() {
    GetState()->NumberOfKeys = KeysToOpen;
    SaveGateScore();
    Save();
}

void GateManager::UnlockGateWithoutNotification() { UnlockGate(); }

// An index of -1 means no gate on either side. Stored 3 and current 4 is a first visit, stored 4
// and current 4 is not, and a current -1 never is.
bool GateManager::IsFirstVisit(int persistedActiveGateId, int currentGateId) {
    if (currentGateId == -1) return false;
    return persistedActiveGateId == -1 || persistedActiveGateId != currentGateId;
}

void GateManager::StartNewGate(int currentGateId) {
    const std::shared_ptr<GatePersistableState> state = GetState();
    state->Reset();
    // Must follow Reset, which puts the identifier back to -1; otherwise the next UpdateGate would
    // take the same gate for a new one and wipe its keys.
    state->GateIdentifier = currentGateId;
    Save();
    // Raised after the save, so listeners find the new gate's state already in place.
    gateReached_.Invoke(GetCurrentGate());
}

void GateManager::UpdateGate() {
    const std::shared_ptr<levels::LevelDatabase> database = levelDatabaseGetter_ ? levelDatabaseGetter_->Get() : nullptr;
    if (!database || !playerState_) return;
    // Past the last available level there is no dot to judge, so the stored state is left
    // untouched rather than reset.
    if (playerState_->FarthestUnlockedLevelIndex() >= database->NumberOfAvailableLevels()) return;
    const int gateIndex = GetCurrentGateIndex();
    const std::shared_ptr<GatePersistableState> state = GetState();
    if (gateIndex == -1) {
        // Every saved result off a gate comes here: a state reset already is left alone rather
        // than saved again (only its next-play time would move, which counts on a gate only, and
        // a new gate sets it afresh).
        if (state->GateIdentifier != -1 || state->NumberOfKeys != 0 || !state->FacebookIDs.empty()) ResetGateState();
        return;
    }
    if (IsFirstVisit(state->GateIdentifier, gateIndex)) StartNewGate(gateIndex);
    // Also catches a gate whose three keys were already in the stored state. While the player
    // still stands on it, each update writes the result and raises GateUnlocked again.
    if (state->NumberOfKeys >= KeysToOpen) SaveGateScore();
}

void GateManager::SaveGateScore() {
    const LevelProxy gate = GetCurrentGate();
    if (!gate.IsValid()) return;
    // With no level data to write to, the state is still saved and the event still raised.
    if (const std::shared_ptr<levels::ILevelAccomplishment> data = gate.GetLevelData(true)) {
        data->SetPoints(GATE_COMPLETE_POINTS);
        data->SetStars(GATE_COMPLETE_STARS);
    }
    Save();
    gateUnlocked_.Invoke(gate);
}

// Raises the event alone: no result is written and nothing is saved.
void GateManager::DispatchGateUnlocked() {
    const LevelProxy gate = GetCurrentGate();
    if (gate.IsValid()) gateUnlocked_.Invoke(gate);
}

// The configured wait in seconds, the same value ResetTimer adds, or 0 without a configuration.
float GateManager::GetPlayInterval() {
    const std::shared_ptr<GateConfig> config = configGetter_ ? configGetter_->Get() : nullptr;
    return config ? static_cast<float>(config->QuestRegenerationTime) : 0.0f;
}

void GateManager::Describe(core::reflection::Registry& registry) {
    registry.Interface<IGateManager>();
    registry.Interface<IPlayerState>();
    registry.Class<GateManager>().Implements<IGateManager>();
}

}  // namespace VantrelModules::PuzzleGame::Gates
