// The device's performance tier as features read it: chosen once per process from the benchmark
// tables, the fallback table or the default, unless a tier set by hand is stored; reported as
// "deviceTierSelected"; changed by hand only together with a quit, so it takes effect at the next start.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "engine/scene/Event.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/PlatformWrappers.h"
#include "services/analytics/events/AnalyticsEvent.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/diagnostics/tiers/PassmarkDatabases.h"
#include "services/diagnostics/tiers/Tier.h"

namespace VantrelModules::SystemInfoHelperModule {
class ISystemInfo;
}
namespace VantrelModules::PuzzleGames::Configuration {
class IConfigurationManager;
}

namespace VantrelModules::TieredPerformance {

// The tier chosen by hand, kept signed in ("TieredPerformance", "PersistedTier") as {"Tier": n};
// nothing stored, or a number that is no tier, reads as None.
struct PersistableTier {
    static constexpr const char* SECTION = "TieredPerformance";
    static constexpr const char* KEY = "PersistedTier";
    Tier::TierType tier = Tier::TierType::None;
};

class IPersistableTierCache {
public:
    virtual ~IPersistableTierCache() = default;
    virtual Tier::TierType GetTier() = 0;
    virtual void SetTier(Tier::TierType tier) = 0;
};

class PersistableTierCache final : public IPersistableTierCache {
public:
    // Reads the stored object now.
    explicit PersistableTierCache(std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistableTier>> storage);
    // Over the signed stored preference.
    static std::shared_ptr<PersistableTierCache> OverStoredPreference();
    Tier::TierType GetTier() override { return persisted.tier; }
    // Writes only when the tier changes.
    void SetTier(Tier::TierType tier) override;

private:
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistableTier>> storage;
    PersistableTier persisted;
};

inline constexpr Analytics::VantrelAnalytics::EventAttribute kDeviceTierSelected{"deviceTierSelected", true};

// Derives from the plain event root: it carries its six parameters and nothing of BasicEvent.
class DeviceTierSelectedEvent final : public Analytics::AnalyticsEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.TieredPerformance.DeviceTierSelectedEvent";
    static void Describe(core::reflection::Registry& registry);
    DeviceTierSelectedEvent(const TieredPerformance::Tier& tier, std::string rawModel);

    Analytics::VantrelAnalytics::EventAttribute Attribute() const override { return kDeviceTierSelected; }
    std::string_view Category() const override { return {}; }
    std::vector<Analytics::EventParam> Params() const override;

    Analytics::VantrelAnalytics::RequiredParam<std::string> Tier;
    Analytics::VantrelAnalytics::RequiredParam<std::string> RawModel;
    Analytics::VantrelAnalytics::RequiredParam<int> Passmark;
    Analytics::VantrelAnalytics::RequiredParam<std::string> MappingInfo;
    Analytics::VantrelAnalytics::RequiredParam<std::string> DatabaseName;
    // "lower, upper".
    Analytics::VantrelAnalytics::RequiredParam<std::string> Threshold;
};

class IAnalyticsReporter {
public:
    virtual ~IAnalyticsReporter() = default;
    virtual void ReportDeviceTierSelected(const Tier& tier, const std::string& rawModel) = 0;
};

class AnalyticsReporter final : public IAnalyticsReporter {
public:
    // Throws std::invalid_argument without the analytics.
    explicit AnalyticsReporter(std::shared_ptr<Analytics::IAnalytics> analytics);
    void ReportDeviceTierSelected(const Tier& tier, const std::string& rawModel) override;

private:
    std::shared_ptr<Analytics::IAnalytics> analytics;
};

class IDeviceTier {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.TieredPerformance.IDeviceTier";
    virtual ~IDeviceTier() = default;
    // Raised with each evaluation's result.
    virtual engine::EventView<const Tier&> TierChanged() = 0;
    // The first call evaluates and reports; later calls return the same tier.
    virtual Tier GetTier() = 0;
    // Stores the tier and quits, unless it is the current one (then nothing happens).
    virtual void SetTierAndQuit(Tier::TierType tier) = 0;
    // Stores None (no choice by hand) and quits, unless None is the current tier.
    virtual void UseDefaultTierAndQuit() = 0;
};

class DeviceTier final : public IDeviceTier {
public:
    struct Parts {
        std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo;
        std::shared_ptr<IPassmarkTierSelector> passmarkTierSelector;
        std::shared_ptr<IFallbackTierSelector> fallbackTierSelector;
        std::shared_ptr<IAnalyticsReporter> analyticsReporter;
        std::shared_ptr<IPersistableTierCache> storedUserSelectedTier;
        // Quits the application; the running engine's by default.
        std::shared_ptr<RuntimeTools::Wrappers::IEngineApplication> application;
        // The tier when no table and no fallback entry knows the model; Tier::GetDefaultTier() by default.
        std::optional<Tier> defaultTier;
    };
    // Throws std::invalid_argument naming a missing part.
    explicit DeviceTier(Parts parts);

    engine::EventView<const Tier&> TierChanged() override { return tierChanged; }
    Tier GetTier() override;
    void SetTierAndQuit(Tier::TierType tier) override;
    void UseDefaultTierAndQuit() override { SetTierAndQuit(Tier::TierType::None); }
    // Evaluates again, reports and raises TierChanged.
    Tier ResolveTier();

private:
    Tier EvaluateDefaultTier(const std::string& rawModel);

    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo;
    std::shared_ptr<IPassmarkTierSelector> passmarkTierSelector;
    std::shared_ptr<IFallbackTierSelector> fallbackTierSelector;
    std::shared_ptr<IAnalyticsReporter> analyticsReporter;
    std::shared_ptr<IPersistableTierCache> storedUserSelectedTier;
    std::shared_ptr<RuntimeTools::Wrappers::IEngineApplication> application;
    std::optional<Tier> cachedTier;
    Tier defaultTier;
    engine::Event<const Tier&> tierChanged;
};

class TieredPerformanceSystem final : public Foundation::ISystem {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.TieredPerformance.TieredPerformanceSystem";
    static void Describe(core::reflection::Registry& registry);
    std::shared_ptr<IDeviceTier> deviceTier;
};

class TieredPerformanceSystemBuilder final : public Foundation::SystemBuilderFor<TieredPerformanceSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.TieredPerformance.TieredPerformanceSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    TieredPerformanceSystemBuilder(std::shared_ptr<PuzzleGames::Configuration::IConfigurationManager> configurationManager,
                                   std::shared_ptr<Analytics::IAnalytics> analytics,
                                   std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo)
        : configurationManager(std::move(configurationManager)), analytics(std::move(analytics)), systemInfo(std::move(systemInfo)) {}

    // For tests: where the tables are read from (the engine's resources by default) and the quit.
    TieredPerformanceSystemBuilder& WithResources(TextResourceLoader loader) {
        resources = std::move(loader);
        return *this;
    }
    TieredPerformanceSystemBuilder& WithApplication(std::shared_ptr<RuntimeTools::Wrappers::IEngineApplication> app) {
        application = std::move(app);
        return *this;
    }

    // Reads the tables and the stored tier now; evaluates nothing.
    std::shared_ptr<Foundation::ISystem> Build() override { return BuildSystem(); }
    std::shared_ptr<TieredPerformanceSystem> BuildSystem();

private:
    std::shared_ptr<PuzzleGames::Configuration::IConfigurationManager> configurationManager;
    std::shared_ptr<Analytics::IAnalytics> analytics;
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo;
    TextResourceLoader resources;
    std::shared_ptr<RuntimeTools::Wrappers::IEngineApplication> application;
};

}  // namespace VantrelModules::TieredPerformance

namespace VantrelModules::VantrelPrefs {

template <>
struct JsonObjectCodec<TieredPerformance::PersistableTier> {
    static std::string Encode(const TieredPerformance::PersistableTier& data);
    // Nothing unless the text is a JSON object; a "Tier" that is missing, not an integer or no
    // tier's number reads as None.
    static std::optional<TieredPerformance::PersistableTier> Decode(const std::string& text);
};

}  // namespace VantrelModules::VantrelPrefs
