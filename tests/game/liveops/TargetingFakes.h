// Stand-ins of the targeting provider's ports, and an attribution record kept in memory.
#pragma once

#include "game/liveops/PuzzleTargetingParametersProvider.h"
#include "runtime/prefs/ILocalStorageObject.h"
#include "services/analytics/external/MeasurementPartners.h"

#include <optional>

namespace liveops_test {

namespace Analytics = VantrelModules::Analytics;
namespace LiveOps = VantrelModules::PuzzleGame::LiveOps;

// Supplies the targeting tests with answers they can set: a test writes a public field, and the
// provider reads it through the interface at its next call. The attribution store keeps at most
// one record in memory, so the real persistable cache can run on top of it, while the empty cache
// stands in for that cache altogether.
class FakePurchaseSettings final : public LiveOps::IInAppPurchaseSettings {
public:
    bool IsPayingUser() override { return payingUser; }
    bool payingUser = false;
};

class FakeInterstitials final : public LiveOps::IInterstitialPresenterDataProvider {
public:
    int TotalInterstitialsShown() override { return shown; }
    int shown = 0;
};

class MemoryAttributionStore final : public VantrelModules::VantrelPrefs::ILocalStorageObject<Analytics::PersistableAttribution> {
public:
    void Save(const Analytics::PersistableAttribution& data) override { stored = data; }
    bool Exists() override { return stored.has_value(); }
    // Without a record this gives a default-constructed attribution, so only Exists tells an
    // absent record from an empty one.
    Analytics::PersistableAttribution Load() override { return stored.value_or(Analytics::PersistableAttribution{}); }
    void Delete() override { stored.reset(); }
    std::optional<Analytics::PersistableAttribution> stored;
};

// A cache without any record.
class EmptyAttributionCache final : public Analytics::IPersistableAttributionCache {
public:
    engine::EventView<> AttributionChanged() override { return changed; }
    std::optional<Analytics::PersistableAttribution> GetAttribution() override { return std::nullopt; }
    // The argument is dropped, so GetAttribution goes on answering nullopt, and this class never
    // invokes its changed event.
    void SetAttribution(const Analytics::PersistableAttribution&) override {}
    engine::Event<> changed;
};

}  // namespace liveops_test
