// The configuration section "LivesConfig": regeneration, unlimited lives and the lives maximum by log-in state.
#pragma once

namespace game {

// What the lives manager answers about the player's account; it registers itself in the manager
// repository under this interface.
// Port: filled by the lives manager of game/flow (not built yet); stand-in: tests/core/game/GameConfigSectionsTests.cpp.
class IExternalAccountLoginState {
public:
    virtual ~IExternalAccountLoginState() = default;
    virtual bool IsLoggedInToExternalAccount() const = 0;
};

struct LivesConfig {
    virtual ~LivesConfig() = default;
    int LifeRegenerationTime = 0;  // seconds per life
    int InfiniteLivesDurationInSeconds = 0;
    int InfiniteLivesPopupInterval = 0;
    int LevelRequiredForInfiniteLivesPopup = 0;
    int MinSecondsBetweenShowSendLivesAtStart = 0;  // below 1 switches the send-lives offer off
    int NotLoggedInMaxlives = 0;
    int LoggedInMaxlives = 0;

    // Asked on every read, so it follows log-ins and log-outs at once; not serialized. Without a
    // registered log-in state the player counts as not logged in.
    int LifeRegenerationMaxCount() const;
};

}  // namespace game
