// The lives exchange's model: two cooldowns, the send-lives progression with its cycling rewards,
// the inbox and whether the player's lives are full for the life type being claimed. It keeps no
// copy of the state: every operation reads "leps" from the settings store anew.
#pragma once

#include "engine/scene/Event.h"
#include "game/sidefeatures/livesexchange/model/LivesExchangeConfig.h"
#include "game/sidefeatures/livesexchange/model/LivesExchangeInbox.h"
#include "game/sidefeatures/livesexchange/model/LivesExchangeState.h"
#include "runtime/util/time/TimeSpan.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel {
class IUserSettings;
}
namespace Fablewick::Lives {
class ILivesManager;
}
namespace economy {
class IInventoryManager;
}

namespace VantrelModules::LivesExchange {

inline constexpr std::string_view kLife = "Life";
inline constexpr std::string_view kTournamentLife = "TournamentLife";

// The tournament's lives maximum.
// Port: filled by game/boot/liveevents/LivesExchangeAdapters.h (over the ranked tournament);
// stand-in: tests/game/sidefeatures/livesexchange/LivesExchangeFakes.h.
class ILivesExchangeTournament {
public:
    virtual ~ILivesExchangeTournament() = default;
    virtual int LifeRegenerationMaxCount() const = 0;
};

class ILivesExchangeManager {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.LivesExchange.ILivesExchangeManager";
    virtual ~ILivesExchangeManager() = default;

    virtual engine::EventView<const LivesExchangeInboxItemData&> InboxItemChanged() = 0;
    virtual bool HasSeenTutorial() = 0;
    virtual void SetHasSeenTutorial(bool seen) = 0;
    virtual void ActivateSendLivesCooldown() = 0;
    virtual void ActivateRequestLivesCooldown() = 0;
    virtual void ResetSendLivesCooldown() = 0;
    virtual void ResetRequestLivesCooldown() = 0;
    // Active up to and including the stored date.
    virtual bool IsSendLivesCooldownActive() = 0;
    virtual bool IsRequestLivesCooldownActive() = 0;
    // Negative once the date has passed.
    virtual runtime::util::TimeSpan GetSendLivesCooldownTime() = 0;
    virtual runtime::util::TimeSpan GetRequestLivesCooldownTime() = 0;
    // Held within 0 and the current reward's requirement (0 without a usable reward).
    virtual void SetSendLivesProgression(int progression) = 0;
    virtual int GetSendLivesProgression() = 0;
    virtual void SetSendLivesRewardIndex(int index) = 0;
    // An index past the rewards starts the cycle again at 0 (and is saved so).
    virtual int GetSendLivesRewardIndex() = 0;
    // The reward at the current index; none when the section lists no reward.
    virtual std::optional<LivesExchangeConfig::Reward> GetCurrentSendLivesReward() = 0;
    virtual void AddItemToInbox(const std::string& item, int amount, ObtainType type) = 0;
    virtual void UseInboxItem(const std::string& item, int amount, ObtainType type) = 0;
    virtual int GetLivesInboxCapacity() = 0;
    virtual bool IsLivesInboxFull() = 0;
    virtual int GetItemAmountInInbox(const std::string& item) = 0;
    virtual std::vector<LivesExchangeInboxItemData> GetAllInboxItems() = 0;
    virtual bool HasFullLives() = 0;
    virtual std::string GetCurrentClaimLifeType() = 0;
    // "Life" or "TournamentLife"; std::invalid_argument "`{0}` is not a life." otherwise.
    virtual void SetCurrentClaimLifeType(const std::string& item) = 0;
};

struct LivesExchangeServices {
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    // Read once at composition and kept for the run; none reads as an empty section.
    std::shared_ptr<LivesExchangeConfig> config;
    std::shared_ptr<Fablewick::Lives::ILivesManager> lives;
    std::shared_ptr<economy::IInventoryManager> inventory;
    std::shared_ptr<ILivesExchangeTournament> tournament;
    // (error name, detail); none: the engine log.
    std::function<void(const std::string&, const std::string&)> clientError;
};

class LivesExchangeManager final : public ILivesExchangeManager {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.LivesExchange.LivesExchangeManager";
    // std::invalid_argument without the settings store, the lives or the inventory.
    explicit LivesExchangeManager(LivesExchangeServices services);

    engine::EventView<const LivesExchangeInboxItemData&> InboxItemChanged() override { return inboxItemChanged_; }
    bool HasSeenTutorial() override;
    void SetHasSeenTutorial(bool seen) override;
    void ActivateSendLivesCooldown() override;
    void ActivateRequestLivesCooldown() override;
    void ResetSendLivesCooldown() override;
    void ResetRequestLivesCooldown() override;
    bool IsSendLivesCooldownActive() override;
    bool IsRequestLivesCooldownActive() override;
    runtime::util::TimeSpan GetSendLivesCooldownTime() override;
    runtime::util::TimeSpan GetRequestLivesCooldownTime() override;
    void SetSendLivesProgression(int progression) override;
    int GetSendLivesProgression() override;
    void SetSendLivesRewardIndex(int index) override;
    int GetSendLivesRewardIndex() override;
    std::optional<LivesExchangeConfig::Reward> GetCurrentSendLivesReward() override;
    void AddItemToInbox(const std::string& item, int amount, ObtainType type) override;
    void UseInboxItem(const std::string& item, int amount, ObtainType type) override;
    int GetLivesInboxCapacity() override;
    bool IsLivesInboxFull() override;
    int GetItemAmountInInbox(const std::string& item) override;
    std::vector<LivesExchangeInboxItemData> GetAllInboxItems() override;
    bool HasFullLives() override;
    std::string GetCurrentClaimLifeType() override { return claimLifeType_; }
    void SetCurrentClaimLifeType(const std::string& item) override;

    const LivesExchangeConfig& Config() const { return *config_; }

private:
    // The store's object (or the run's own while the store has none), with the inbox's events
    // forwarded and dropped keys reported.
    LivesExchangePersistableState& State();
    // The stored maximum of the claim life type.
    int LifeMaximum() const;
    void Save();

    LivesExchangeServices services_;
    std::shared_ptr<LivesExchangeConfig> config_;
    std::shared_ptr<LivesExchangePersistableState> ownState_;
    std::shared_ptr<LivesExchangePersistableState> subscribedState_;
    engine::Subscription inboxSubscription_;
    std::string claimLifeType_{kLife};
    engine::Event<const LivesExchangeInboxItemData&> inboxItemChanged_;
};

}  // namespace VantrelModules::LivesExchange
