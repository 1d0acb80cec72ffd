// The running scheduled boosters: one booster per running instance of the feature, keyed by its
// booster type, with the ports through which the collection reaches the game (levels, coins) and
// the "limitedBoosterUsed" event. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/inventory/scheduled/ScheduledBoosterData.h"
#include "services/analytics/events/BasicEvent.h"
#include "services/analytics/events/EventClass.h"
#include "services/liveops/features/manager/IFeatureManager.h"

namespace levels {
class LevelCollectionEntry;
}
namespace VantrelModules::Analytics {
class IAnalytics;
}

namespace VantrelModules::ScheduledBoosters {

class IScheduledBooster {
public:
    virtual ~IScheduledBooster() = default;
    // Switched on for the next level; kept in memory only.
    virtual bool IsActive() const = 0;
    virtual const std::optional<ScheduledBoosterDefinition>& Definition() const = 0;
    virtual std::string Type() const = 0;
    virtual std::int32_t Price() const = 0;
    virtual std::shared_ptr<FM::ActivatedFeatureInstanceData> FeatureInstanceData() const = 0;
    virtual std::int32_t GetSecondsLeft() const = 0;
    // Column-separated, or the localised "Ended" when no second is left.
    virtual std::string GetTimeRemainingAsFormattedString() const = 0;
    // None when the instance's state is not this feature's.
    virtual std::shared_ptr<ScheduledBoosterInstanceCustomData> GetInstanceCustomData() const = 0;
    virtual std::shared_ptr<ScheduledBoosterMetaData> GetMetaData() const = 0;
    // No use of this instance yet.
    virtual bool IsFree() const = 0;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
};

// Lifetime: holds the feature manager weakly, as the manager outlives every booster.
class ScheduledBooster final : public IScheduledBooster {
public:
    ScheduledBooster(std::weak_ptr<FM::IFeatureManager> featureManager, std::shared_ptr<FM::ActivatedFeatureInstanceData> instance,
                     std::shared_ptr<ScheduledBoosterMetaData> metaData, std::optional<ScheduledBoosterDefinition> definition);
    bool IsActive() const override { return active_; }
    const std::optional<ScheduledBoosterDefinition>& Definition() const override { return definition_; }
    std::string Type() const override { return metaData_ ? metaData_->ScheduledBoosterType : std::string(); }
    std::int32_t Price() const override { return metaData_ ? metaData_->BoosterPrice : 0; }
    std::shared_ptr<FM::ActivatedFeatureInstanceData> FeatureInstanceData() const override { return instance_; }
    std::int32_t GetSecondsLeft() const override;
    std::string GetTimeRemainingAsFormattedString() const override;
    std::shared_ptr<ScheduledBoosterInstanceCustomData> GetInstanceCustomData() const override;
    std::shared_ptr<ScheduledBoosterMetaData> GetMetaData() const override { return metaData_; }
    bool IsFree() const override;
    void Activate() override { active_ = true; }
    void Deactivate() override { active_ = false; }

private:
    std::weak_ptr<FM::IFeatureManager> featureManager_;
    std::shared_ptr<FM::ActivatedFeatureInstanceData> instance_;
    std::shared_ptr<ScheduledBoosterMetaData> metaData_;
    std::optional<ScheduledBoosterDefinition> definition_;
    bool active_ = false;
};

// Makes the booster of an activated instance with its type's definition.
class ScheduledBoosterFactory {
public:
    ScheduledBoosterFactory(std::shared_ptr<FM::IFeatureManager> featureManager, ScheduledBoosterDefinitions definitions)
        : featureManager_(std::move(featureManager)), definitions_(std::move(definitions)) {}
    std::shared_ptr<IScheduledBooster> Create(const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instance) const;

private:
    std::weak_ptr<FM::IFeatureManager> featureManager_;
    ScheduledBoosterDefinitions definitions_;
};

// Port: filled by game/inventory/scheduled/ScheduledBoosterProviders.h (ScheduledBoosterProvider); stand-in:
// tests/game/inventory/scheduled/ScheduledFakes.h.
class IScheduledBoosterProvider {
public:
    virtual ~IScheduledBoosterProvider() = default;
    // A level without a level asset counts as a tutorial.
    virtual bool IsTutorialLevel(const levels::LevelCollectionEntry* levelAsset) const = 0;
};

// The coins as the boosters pay with them: available means stored less reserved.
// Port: filled by game/inventory/scheduled/ScheduledBoosterProviders.h (ScheduledBoosterInventoryProvider, over the
// inventory manager); stand-in: tests/game/inventory/scheduled/ScheduledFakes.h.
class IScheduledBoosterInventoryProvider {
public:
    virtual ~IScheduledBoosterInventoryProvider() = default;
    virtual int GetCoins() const = 0;
    virtual void ConsumeCoins(int amount, const std::string& analyticsTag) = 0;
    virtual void ReserveCoins(int price) = 0;
    virtual void UnreserveCoins(int price) = 0;
};

class LimitedBoosterUsedEvent final : public VantrelModules::Analytics::BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ScheduledBoosters.LimitedBoosterUsedEvent";
    static constexpr VantrelModules::Analytics::VantrelAnalytics::EventAttribute kEvent{"limitedBoosterUsed", true};
    static auto ParamMembers() {
        using E = LimitedBoosterUsedEvent;
        namespace AE = VantrelModules::Analytics;
        return std::make_tuple(AE::EventParamField("BoosterType", &E::BoosterType), AE::EventParamField("IsFree", &E::IsFree),
                               AE::EventParamField("TimeLeft", &E::TimeLeft));
    }
    std::string_view Category() const override { return "ScheduledBoosters"; }
    VantrelModules::Analytics::VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::vector<VantrelModules::Analytics::EventParam> Params() const override;

    VantrelModules::Analytics::VantrelAnalytics::RequiredParam<std::string> BoosterType;
    VantrelModules::Analytics::VantrelAnalytics::RequiredParam<bool> IsFree;
    VantrelModules::Analytics::VantrelAnalytics::RequiredParam<int> TimeLeft;
};

class ScheduledBoosterCollection {
public:
    static constexpr const char* kDuplicateMessage = "[ScheduledBoosters] Trying to add two scheduled boosters with the same key.";

    // std::invalid_argument without any of them.
    ScheduledBoosterCollection(std::shared_ptr<IScheduledBoosterProvider> provider, std::shared_ptr<IScheduledBoosterInventoryProvider> inventory,
                               std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics);

    // A second booster of a type already held is not added: a client error is logged.
    void AddBooster(std::shared_ptr<IScheduledBooster> booster);
    void RemoveBooster(const std::string& type);
    std::shared_ptr<IScheduledBooster> GetBooster(const std::string& type) const;
    std::vector<std::shared_ptr<IScheduledBooster>> GetBoosters() const;
    // Those with instance state whose definition is of that place, in the order they were added.
    std::vector<std::shared_ptr<IScheduledBooster>> GetBoosters(ScheduledBoosterLocation location) const;
    bool HasBoosterForLocation(ScheduledBoosterLocation location) const { return !GetBoosters(location).empty(); }
    bool HasBoosterForLocation(ScheduledBoosterLocation location, const levels::LevelCollectionEntry* levelAsset) const {
        return IsLocationValid(location, levelAsset) && HasBoosterForLocation(location);
    }
    // False only before a tutorial level (or one without an asset).
    bool IsLocationValid(ScheduledBoosterLocation location, const levels::LevelCollectionEntry* levelAsset) const;
    std::shared_ptr<IScheduledBooster> GetBoosterForLocation(ScheduledBoosterLocation location) const;
    bool CanBuyBooster(const std::string& type) const;
    // False for none or a booster switched off; else takes the price reserved for it, if any, and
    // uses it.
    bool UseScheduledBoosterIfPossible(const std::shared_ptr<IScheduledBooster>& booster, const std::string& levelSessionId,
                                       const std::string& context);
    // Logs the use, counts it on the instance and switches the booster off.
    void UseBooster(const std::shared_ptr<IScheduledBooster>& booster, const std::string& levelSessionId, const std::string& context);

    // A paid booster's price stays reserved from its switching on until the level that uses it
    // starts; every other way out gives it back. A second reservation of one booster is ignored.
    void ReservePrice(const std::shared_ptr<IScheduledBooster>& booster);
    bool IsPriceReserved(const std::string& type) const;
    // Gives back the booster's reserved price, if any, and switches it off.
    void SwitchOff(const std::shared_ptr<IScheduledBooster>& booster);
    // Every booster whose price is still reserved: given back and switched off.
    void ReleaseReservations();

    IScheduledBoosterProvider& Provider() const { return *provider_; }
    IScheduledBoosterInventoryProvider& InventoryProvider() const { return *inventory_; }

private:
    std::vector<std::pair<std::string, std::shared_ptr<IScheduledBooster>>> boosters_;
    // Type to the coins reserved for it.
    std::vector<std::pair<std::string, int>> reserved_;
    std::shared_ptr<IScheduledBoosterProvider> provider_;
    std::shared_ptr<IScheduledBoosterInventoryProvider> inventory_;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics_;
};

}  // namespace VantrelModules::ScheduledBoosters
