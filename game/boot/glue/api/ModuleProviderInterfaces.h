// What the ads, inventory, tournament, account and lives modules ask of the game, each as a
// small provider interface (the age gate's is its own, services/consent/agegate). The modules take these at construction, and
// the game's answers live in game/boot/glue.
#pragma once

#include "engine/scene/Event.h"
#include "runtime/util/time/DateTime.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Fablewick {

// Port: filled by game/boot/glue (ExternalAdsAvailabilityProvider); stand-in: none, tests use the real one.
class IAdAvailabilityProvider {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.IAdAvailabilityProvider";
    virtual ~IAdAvailabilityProvider() = default;
    virtual bool AreAdsEnabled() = 0;
};

// Port: filled by game/boot/glue (CrossPromotionAdAvailabilityProvider); stand-in: none, tests use the real one.
class ICrossPromotionAdAvailabilityProvider {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.ICrossPromotionAdAvailabilityProvider";
    virtual ~ICrossPromotionAdAvailabilityProvider() = default;
    virtual bool AreCrossPromotionAdsEnabled() = 0;
};

// Port: filled by game/boot/glue (MusicControlProvider, over the audio manager); stand-in: none, tests use the real one.
class IMusicControlProvider {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.IMusicControlProvider";
    virtual ~IMusicControlProvider() = default;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
};

// Item ids are texts ("BoosterShield", "BoosterShield_Unlimited").
// Port: filled by game/boot/glue (UnlimitedItemsProvider); stand-in: none, tests use the real one.
class IUnlimitedItemsProvider {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.IUnlimitedItemsProvider";
    virtual ~IUnlimitedItemsProvider() = default;
    virtual bool IsUnlimitedType(const std::string& item) = 0;
    // The item itself when it has no plain counterpart.
    virtual std::string GetCorrespondingNonUnlimitedItem(const std::string& item) = 0;
    // The provider's own list, alive as long as the provider.
    virtual const std::vector<std::string>& GetItemsThatCouldBeUnlimited() = 0;
};

// The tournament's lives, regenerating on the game's timers. Initialize comes first; before it the
// other two do nothing and answer 0.
// Port: filled by game/boot/glue (TournamentLivesRegenerationAdapter); stand-in: none, tests use the real one.
class ITournamentLivesRegenerationAdapter {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.ITournamentLivesRegenerationAdapter";
    virtual ~ITournamentLivesRegenerationAdapter() = default;
    // regenerationTime in seconds per life.
    virtual void Initialize(int maxLivesCount, int regenerationTime) = 0;
    virtual void ChangeMaxLives(int newMaxLivesCount) = 0;
    virtual int GetSecondsLeftForRegeneration() = 0;
};

// Port: filled by game/boot/glue (AccountNotifier); stand-in: none, tests use the real one.
class IAccountEventsInvoker {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.IAccountEventsInvoker";
    virtual ~IAccountEventsInvoker() = default;
    virtual void OnLoggedIn() = 0;
    virtual void OnLoggedOut() = 0;
};

// Port: filled by game/boot/glue (AccountNotifier); stand-in: none, tests use the real one.
class IAccountEventsListener {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.IAccountEventsListener";
    virtual ~IAccountEventsListener() = default;
    virtual engine::EventView<> LoggedIn() = 0;
    virtual engine::EventView<> LoggedOut() = 0;
};

// When the start of a level may offer to send lives again.
// Port: filled by game/boot/glue (SendLivesAtStartManager); stand-in: none, tests use the real one.
class ISendLivesAtStartManager {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.ISendLivesAtStartManager";
    virtual ~ISendLivesAtStartManager() = default;
    virtual bool CanShowSendLivesAtStart() = 0;
    // Negative once the offer is due.
    virtual runtime::util::TimeSpan GetTimeToNextSendLives() = 0;
    virtual void ResetTimer() = 0;
};

}  // namespace Fablewick
