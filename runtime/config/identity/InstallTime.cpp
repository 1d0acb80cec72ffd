// The time this installation was first started.
#include "runtime/config/identity/InstallTime.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "runtime/prefs/SignedPrefString.h"
#include "runtime/util/time/DateHelper.h"

namespace VantrelModules::InstallTimeTracking {

using runtime::util::DateTime;

namespace {

std::optional<DateTime> Read(const std::string& text) {
    if (text.empty()) return std::nullopt;
    try {
        return runtime::util::DateHelper::ParseDateTimeCultureSafe(text, InstallTime::FORMAT);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::int64_t WholeSecondsBetween(const DateTime& from, const DateTime& to) {
    return (to - from).Ticks() / runtime::util::TimeSpan::TicksPerSecond;
}

}  // namespace

InstallTime::InstallTime(std::shared_ptr<RuntimeTools::IVantrelDateTime> clock,
                         std::shared_ptr<VantrelPrefs::ILocalStorageString> store,
                         std::vector<std::shared_ptr<VantrelPrefs::ILocalStorageString>> olderStores)
    : clock(std::move(clock)), store(std::move(store)), olderStores(std::move(olderStores)) {
    if (!Read(this->store->Load())) SetFirstInstallTime();
}

void InstallTime::SetFirstInstallTime() {
    std::vector<DateTime> dates;
    for (const auto& older : olderStores) {
        if (std::optional<DateTime> date = Read(older->Load())) dates.push_back(*date);
    }
    dates.push_back(clock->UtcNow());
    // Dates less than a second apart count as equal; the first listed of equals wins.
    const DateTime earliest = *std::min_element(dates.begin(), dates.end(), [](const DateTime& a, const DateTime& b) {
        return WholeSecondsBetween(b, a) < 0;
    });
    store->Save(earliest.ToString(FORMAT));
}

int InstallTime::GetSecondsSinceFirstInstall() {
    std::optional<DateTime> first = Read(store->Load());
    if (!first) return 0;
    std::int64_t seconds = WholeSecondsBetween(*first, clock->UtcNow());
    return static_cast<int>(std::clamp<std::int64_t>(seconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::shared_ptr<Foundation::ISystem> InstallTimeTrackingSystemBuilder::Build() {
    using VantrelPrefs::SignedPrefString;
    auto system = std::make_shared<InstallTimeTrackingSystem>();
    system->installTime = std::make_shared<InstallTime>(
        std::make_shared<RuntimeTools::VantrelDateTime>(), std::make_shared<SignedPrefString>("", KEY),
        std::vector<std::shared_ptr<VantrelPrefs::ILocalStorageString>>{
            std::make_shared<SignedPrefString>("", FEATURE_MANAGER_KEY),
            std::make_shared<SignedPrefString>("", AD_PROVIDER_MANAGER_KEY)});
    return system;
}

void InstallTime::Describe(core::reflection::Registry& registry) {
    registry.Class<InstallTime>().Implements<IInstallTime>();
}

void InstallTimeTrackingSystemBuilder::Describe(core::reflection::Registry& registry) {
    Foundation::RegisterSystemBuilder<InstallTimeTrackingSystemBuilder>(registry).Constructor<>();
}

}  // namespace VantrelModules::InstallTimeTracking
