// The configuration section "LivesConfig": regeneration, unlimited lives and the lives maximum by log-in state.
#pragma once

#include <string_view>

#include "core/reflection/fwd.h"

namespace game {

// What the lives manager answers about the player's account; the boot registers the lives manager
// in the manager repository under this interface.
// Port: filled by game/store/lives/LivesManager.h (registered by the boot); stand-in: tests/core/game/GameConfigSectionsTests.cpp.
class IExternalAccountLoginState {
public:
    static constexpr std::string_view QualifiedName = "Game.IExternalAccountLoginState";
    virtual ~IExternalAccountLoginState() = default;
    virtual bool IsLoggedInToExternalAccount() const = 0;
};

struct LivesConfig {
    static constexpr std::string_view QualifiedName = "Game.LivesConfig";
    // Its JSON names are its property names; LifeRegenerationMaxCount is read-only and not serialized.
    static void Describe(core::reflection::Registry& registry);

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
