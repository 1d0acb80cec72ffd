// The player's lives as the game's features see them: the play flow's checks and charge, the
// regeneration maximum and time, unlimited lives, a raised maximum, and their events.
#pragma once

#include "engine/scene/Event.h"
#include "game/flow/api/ILivesManager.h"

#include <string_view>

namespace Fablewick::Lives {

struct LivesChangedInfo {
    LivesChangedInfo(int currentLives, int maxLives, int lifeRegenerationTime)
        : currentLives(currentLives), maxLives(maxLives), lifeRegenerationTime(lifeRegenerationTime) {}
    int currentLives;
    int maxLives;
    int lifeRegenerationTime;
};

struct MaxLivesChangedInfo {
    int NewCount = 0;
    // The raised maximum was dropped and the configured one restored.
    bool RestoredDefault = false;
};

// The play flow's port is the first part of it, so the play flow composes over this manager.
class ILivesManager : public VantrelModules::PuzzleCore::LevelPlaying::ILivesManager {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGames.Lives.ILivesManager";

    // Every change of "Life".
    virtual engine::EventView<const LivesChangedInfo&> LivesChanged() = 0;
    // The first login filled the lives: the logged-in maximum less the lives held before.
    virtual engine::EventView<int> FilledUpByLoggingIn() = 0;
    virtual engine::EventView<> LifeWasRegenerated() = 0;
    // A fill ran, whether or not it changed the amount.
    virtual engine::EventView<> LivesFilled() = 0;
    // Unlimited lives were granted or extended, or their time ran out.
    virtual engine::EventView<> UnlimitedLivesChanged() = 0;
    virtual engine::EventView<const MaxLivesChangedInfo&> MaxLivesChanged() = 0;

    virtual int LifeRegenerationMaxCount() const = 0;
    // Seconds to the next regenerated life; 0 while none regenerates.
    virtual int GetRegenerationTimeLeft() const = 0;
    // Below the configured maximum restores it; otherwise raises the maximum to newCount and fills.
    virtual void ChangeMaxLives(int newCount) = 0;
};

// The account as the lives follow it: whether an external account is logged in, and its logins
// and logouts.
// Port: filled by game/boot/economy/LivesAdapters.h (AccountLoginState, over the glue's account
// notifier, logged out until a login); stand-in: tests/game/store/lives/LivesFixture.h.
class ILivesAccount {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Lives.ILivesAccount";
    virtual ~ILivesAccount() = default;
    virtual bool IsUserLoggedIn() const = 0;
    virtual engine::EventView<> LoggedIn() = 0;
    virtual engine::EventView<> LoggedOut() = 0;
};

}  // namespace Fablewick::Lives
