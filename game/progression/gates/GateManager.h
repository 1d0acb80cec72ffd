// GateManager: keeps the gate state in the user settings, decides which gate is current, opens
// it on the third key, and keeps the waiting time between two plays of its quest levels.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/reflection/fwd.h"
#include "game/progression/gates/GateConfig.h"
#include "game/progression/gates/GatePersistableState.h"
#include "game/progression/gates/IGateManager.h"
#include "game/progression/gates/IPlayerState.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "services/sync/settings/IUserSettings.h"

namespace VantrelModules::PuzzleGame::Gates {

// Main thread only. Every change is saved to the local user settings at once.
class GateManager : public IGateManager {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.Gates.GateManager";
    static constexpr int GATE_COMPLETE_POINTS = 1337;
    static constexpr int GATE_COMPLETE_STARS = 1;
    static constexpr int KeysToOpen = 3;
    using PersistableState = GatePersistableState;
    using ConfigGetter = VantrelModules::PuzzleGames::Configuration::IConfigGetter<GateConfig>;

    // The main database is read through the getter at every use, so a downloaded database is seen
    // at once. Use Create for the run's one manager.
    GateManager(std::shared_ptr<IPlayerState> playerState, std::shared_ptr<levels::ILevelDatabaseGetter> levelDatabaseGetter,
                std::shared_ptr<ConfigGetter> configGetter, std::shared_ptr<Vantrel::IUserSettings> userSettings);

    // A new manager, made the run's Instance().
    static std::shared_ptr<GateManager> Create(std::shared_ptr<IPlayerState> playerState,
                                               std::shared_ptr<levels::ILevelDatabaseGetter> levelDatabaseGetter,
                                               std::shared_ptr<ConfigGetter> configGetter,
                                               std::shared_ptr<Vantrel::IUserSettings> userSettings);
    // The run's manager; null before Create and after ResetInstance.
    static std::shared_ptr<GateManager> Instance();
    static void ResetInstance();

    int CurrentFriendsGateKeys() override;
    bool CurrentGateComplete() override;
    int CurrentGateKeys() override;
    levels::LevelProxy CurrentGateLevel() override;
    bool HasPendingKey() const override { return hasPendingKey_; }
    void SetHasPendingKey(bool value) override { hasPendingKey_ = value; }
    bool NextPlayReady() override;
    bool PlayerOnGate() override;
    int SecondsUntilNextPlay() override;
    engine::EventView<const levels::LevelProxy&> GateReached() override { return gateReached_; }
    engine::EventView<const levels::LevelProxy&> GateUnlocked() override { return gateUnlocked_; }
    bool AddKey(const std::string& fromUserID) override;
    void Developer_SetTimerNow() override;
    levels::LevelProxy GetCurrentGate() override;
    int GetCurrentGateIndex() override;
    std::string GetFormattedTimeUntilNextPlay() override;
    bool IsUserAlreadyAGateKeyGiver(const std::string& user) override;
    void ResetGateState() override;
    void ResetTimer() override;
    void UnlockGate() override;
    void UnlockGateWithoutNotification() override;
    void UpdateGate() override;

    // The store's "gm" object. Throws std::logic_error when the store has no gate class registered.
    std::shared_ptr<GatePersistableState> GetState();
    void Save();
    static bool IsFirstVisit(int persistedActiveGateId, int currentGateId);
    void StartNewGate(int currentGateId);
    // Writes the opened gate's result on its dot and raises GateUnlocked; nothing off a gate.
    void SaveGateScore();
    void DispatchGateUnlocked();
    float GetPlayInterval();

    static void Describe(core::reflection::Registry& registry);

private:
    // The dot the player stands on, when it is a gate: PlayerOnGate needs no second validity walk.
    std::optional<levels::LevelProxy> CurrentGateDot();

    std::shared_ptr<IPlayerState> playerState_;
    std::shared_ptr<levels::ILevelDatabaseGetter> levelDatabaseGetter_;
    std::shared_ptr<ConfigGetter> configGetter_;
    std::shared_ptr<Vantrel::IUserSettings> userSettings_;
    bool hasPendingKey_ = false;
    engine::Event<const levels::LevelProxy&> gateReached_;
    engine::Event<const levels::LevelProxy&> gateUnlocked_;
};

// "hh:mm:ss" of a count of seconds: each component two digits at least, the hours wrapping at 24,
// every component negative for a negative count ("-01:-02:-03").
std::string FormatHoursMinutesSeconds(long long totalSeconds);

}  // namespace VantrelModules::PuzzleGame::Gates
