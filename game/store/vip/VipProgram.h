// The VIP program: a retired 30-day subscription. Right after the purchase a start reward is
// owed; from the next calendar day one day bonus a day, piling up until claimed; when 30 days
// are claimed the player stops being VIP. Everything is counted in day ids (whole local days from
// 2014-01-01), so a day changes at local midnight.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/game/ItemAmount.h"
#include "core/reflection/fwd.h"
#include "engine/scene/Event.h"
#include "game/inventory/items/GameItems.h"
#include "services/sync/settings/IPersistableState.h"
#include "services/sync/settings/SettingsDescriptor.h"
#include "services/sync/settings/SettingsProviderAttribute.h"

namespace VantrelModules::Analytics {
class IAnalytics;
}
namespace Vantrel {
class IUserSettings;
}

namespace Fablewick::Vip {

struct VipProgramConfigDailyReward {
    static constexpr std::string_view QualifiedName = "Fablewick.Vip.VipProgramConfigDailyReward";
    std::vector<game::ItemAmount> Rewards;
};

// The section "VipProgramConfig". The shipped configuration keeps the program retired
// ("LevelRequiredForVip" 0).
struct VipProgramConfig {
    static constexpr std::string_view QualifiedName = "Fablewick.Vip.VipProgramConfig";
    virtual ~VipProgramConfig() = default;
    int LevelRequiredForVip = 0;  // a human level number; above 0, the program is in use
    VipProgramConfigDailyReward StartReward;
    std::vector<VipProgramConfigDailyReward> DailyRewards;  // used in turn
};

// The settings object "vi". A new object is a player who is not VIP.
class VipPersistableState : public Vantrel::IPersistableState<VipPersistableState> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Vip.VipManager+PersistableState";
    static Vantrel::SettingsProviderAttribute SettingsProvider() { return {"vi", false}; }
    static void Describe(core::reflection::Registry& registry);
    static Vantrel::SettingsDescriptor Descriptor() { return Vantrel::SettingsDescriptor::For<VipPersistableState>(); }

    void Reset();
    // The later subscription wins, with its own claims and its owed start reward; for the same
    // subscription the start reward stays owed when either copy owes it. The last cloud copy is
    // not consulted.
    void MergeFromOther(const VipPersistableState& newest, const VipPersistableState* last) override;
    std::string GetDebugInfo() const;

    int StartDayId = -1;                // "sdi": the purchase's day; -1 when not VIP
    int LatestConsumedBonusDayId = -1;  // "lcrdi": the last claim's day (the purchase day at first)
    // "ibp": the start reward is owed. Stored, so that a restart between the purchase and the first
    // claim does not lose it; an older state without the key owes none.
    bool InstantBonusPending = false;
};

struct VipServices {
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    std::function<std::shared_ptr<VipProgramConfig>()> config;
    // The farthest unlocked main level's human number.
    std::function<int()> farthestUnlockedLevel;
    // Starts a cloud synchronisation of the user settings.
    std::function<void()> synchronizeCloud;
    // Reports configurations that cannot give a bonus.
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
    // Today's day id and the seconds to the local midnight that starts a day id; the device's
    // clock when none.
    std::function<int()> today;
    std::function<long long(int dayId)> secondsUntilDay;
};

class VipManager {
public:
    static constexpr int ONE_DAY_IN_SECONDS = 86400;
    static constexpr int DAY_ID_NOT_DEFINED = -1;
    static constexpr int TOTAL_SUBSCRIPTION_DAYS = 30;
    static constexpr const char* kBonusTag = "VipBonus";

    // std::invalid_argument without user settings.
    explicit VipManager(VipServices services);
    // The one manager of the run, held by whoever made it; none before.
    static std::shared_ptr<VipManager> CreateInstance(VipServices services);
    static std::shared_ptr<VipManager> Instance();

    std::shared_ptr<VipProgramConfig> Config() const;
    // The local player's "vi"; a fresh one, kept by nobody, when the store has none.
    std::shared_ptr<VipPersistableState> State() const;

    bool UserIsVip() const;
    int GetNextBonusDayId() const;
    int GetBonusId(int dayId) const;
    int GetDaysLeft() const;
    long long GetSecondsLeftUntilNextBonus() const;
    // "HH:MM:SS" below a day, "DD:HH:MM:SS" from a day on.
    std::string GetSecondsLeftUntilNextBonusStr() const;
    bool IsBonusPending() const;
    int GetNumberOfPendingBonuses() const;
    // What is owed now, in order: the start reward, then each owed day's bonus (the daily rewards
    // used in turn). With no daily rewards configured, no day bonus is owed and a client error
    // says so.
    std::vector<game::ItemAmount> PendingBonus() const;
    void ConsumePendingBonus();
    void UserBoughtVipSubscription();
    void Reset();
    void DeveloperReset() { Reset(); }
    // Writes the public flag "vip" and saves the local settings.
    void Save();
    bool IsInUse() const;
    bool IsVipProgramUnlocked() const;
    std::string DebugGetStateInfo() const;

    engine::EventView<bool> VipStateChanged() { return vipStateChanged_; }
    engine::EventView<> BonusClaimed() { return bonusClaimed_; }

private:
    int Today() const;

    VipServices services_;
    engine::Event<bool> vipStateChanged_;
    engine::Event<> bonusClaimed_;
};

// The shop's delivery of the subscription item: a game item of the kind "vip" starts a
// subscription, once per delivered item.
class VipDeliveryHandler final : public VantrelModules::GameItems::ISupportedGameItems {
public:
    static constexpr std::string_view kItemType = "vip";
    explicit VipDeliveryHandler(std::shared_ptr<VipManager> manager) : manager_(std::move(manager)) {}
    bool IsItemSupported(const VantrelModules::GameItems::GameItem& item) override { return item.ItemType == kItemType; }
    void GiveItems(const std::vector<VantrelModules::GameItems::GameItem>& items, const VantrelModules::GameItems::PurchaseInfoDto& info) override;

private:
    std::shared_ptr<VipManager> manager_;
};

// The section, its rewards and the settings object, under their class names.
void RegisterVipTypes(core::reflection::Registry& registry);

}  // namespace Fablewick::Vip
