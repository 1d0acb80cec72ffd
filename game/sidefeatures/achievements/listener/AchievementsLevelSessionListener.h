// Turns what happens in a played level into game events for the achievements: shots, swaps,
// cleared pieces, powers, points, settled turns, wins, first completions, fails in a row and the
// balls left after the level. It also keeps, on the device, the count of consecutive fails of one
// level ("AchievementsFailedLevelId", "AchievementsFailsForSameLevel"). Events of a level (5, 18)
// carry the map's levels::LevelProxy, or the session's board::ILevelProxy pointer for a level
// that no map database holds.
#pragma once

#include "engine/scene/Event.h"
#include "game/presentation/level/view/GameViewServices.h"
#include "game/sidefeatures/gameevents/GameEventsFwd.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>

namespace board {
class ISessionPrefs;
class ILevelProxy;
}

namespace VantrelModules::Achievements {

struct AchievementsListenerServices {
    // The bus; the run's one (GameEventManager::Instance) when empty.
    std::shared_ptr<GameEvents::IGameEventManager> bus;
    // The two counters' home; the device's stored preferences (plain entries) when empty.
    std::shared_ptr<board::ISessionPrefs> prefs;
    // The stars earned in the main progression; 0 when empty.
    std::function<int()> totalEarnedStars;
};

class AchievementsLevelSessionListener final : public gameview::IAchievementsListener {
public:
    static constexpr const char* kFailedLevelIdKey = "AchievementsFailedLevelId";
    static constexpr const char* kFailsForSameLevelKey = "AchievementsFailsForSameLevel";

    explicit AchievementsLevelSessionListener(AchievementsListenerServices services) : services_(std::move(services)) {}

    // Listens to one session: a second call for the same session changes nothing (a view that
    // appears again would count every event twice), one for another session lets go of the first.
    // The subscriptions end with the listener, and each also when its source goes.
    void Initialize(board::LevelSession& session) override;
    void ResetLevelFailCounter();

    // The level's identity for the fail count: the same for one level in every run.
    static std::int32_t LevelIdentity(const board::ILevelProxy& level);
    // The number the player sees.
    static int HumanNumber(const board::ILevelProxy& level);

private:
    void LevelSession_StateChanged(board::LevelSession& session);
    void TryEmitLevelFailed(board::LevelSession& session);
    void Emit(std::int32_t id, std::any context = {}, std::int32_t value = 1);
    int GetInt(const char* key, int defaultValue);
    void SetInt(const char* key, int value);

    AchievementsListenerServices services_;
    board::LevelSession* session_ = nullptr;
    engine::Subscription stateSubscription_;
    engine::Subscriptions subscriptions_;
};

}  // namespace VantrelModules::Achievements
