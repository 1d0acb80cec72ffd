// Interstitials: shown from the providers by priority once every registered requirement holds,
// with the time of the last one and the count kept in a signed record.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "runtime/prefs/ILocalStorageObject.h"
#include "runtime/util/time/DateTime.h"
#include "services/ads/AdsAnalytics.h"
#include "services/ads/AdsPorts.h"
#include "services/ads/fwd.h"

namespace VantrelModules::RuntimeTools {
// Only shared pointers to this type appear below, and those accept an incomplete type; code that
// calls through them needs the full definition.
class IVantrelDateTime;
}
namespace VantrelModules::InstallTimeTracking {
class IInstallTime;
}

namespace VantrelModules::Ads {

// Requirements get this record by const reference, so they can judge by it but not change it.
struct InterstitialProviderManagerData {
    static constexpr std::string_view QualifiedName = "VantrelModules.Ads.InterstitialProviderManagerData";
    // RegisterAdsServiceTypes calls this with the registry it fills for the other ads types as
    // well.
    static void Describe(core::reflection::Registry& registry);
    // When the last interstitial ended, UTC; the earliest date when none did.
    runtime::util::DateTime LastInterstitialShown = runtime::util::DateTime::MinValue;
    // A default-constructed record holds 0 here together with the earliest date, which reads as
    // "no interstitial yet".
    int TotalInterstitialsShown = 0;
};

// The signed record "InterstitialProviderManagerData".
std::shared_ptr<VantrelPrefs::ILocalStorageObject<InterstitialProviderManagerData>> MakeInterstitialStorage();

// A value built with no arguments reports an ad that closed by itself, so a provider sets the flag
// just for the forced case.
struct InterstitialCompletedParameters {
    // The ad did not close by itself and was closed so that play could go on.
    bool didForceClose = false;
};

// The presenter's view of one ad source. Availability is a separate question from showing, and the
// contract of ShowInterstitial relies on a yes that is still fresh.
class IInterstitialProvider {
public:
    virtual ~IInterstitialProvider() = default;
    virtual bool IsInterstitialAvailable() = 0;
    virtual bool IsRequestingInterstitial() = 0;
    virtual void RequestInterstitial() = 0;
    // Larger numbers come first: RegisterByPriority sorts in falling order, and equal numbers keep
    // their order of registration. Registering 5, 10 and another 5 gives 10, 5, 5. The sort runs
    // at a registration, so a value that changes later moves nothing until the next one.
    virtual int Priority() const = 0;
    virtual std::string AdProviderDisplayName() const = 0;
    // RegisterByPriority puts this text into its exception when the same object is registered
    // twice, so it should tell providers apart.
    virtual std::string ToString() const = 0;
    // Called right after the provider answered available; calls interstitialStarted when the ad
    // starts and interstitialCompleted once when it ends, before the coroutine ends.
    [[nodiscard]] virtual Fibers::Coroutine ShowInterstitial(std::function<void()> interstitialStarted,
                                                             std::function<void(InterstitialCompletedParameters)> interstitialCompleted) = 0;
};

// One condition on showing an interstitial. The record comes in as an argument, so an
// implementation needs no copy of its own that could fall behind.
class IInterstitialRequirement {
public:
    virtual ~IInterstitialRequirement() = default;
    virtual bool RequirementIsMet(const InterstitialProviderManagerData& data) = 0;
};

class IInterstitialPresenter {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Ads.IInterstitialPresenter";
    virtual ~IInterstitialPresenter() = default;
    virtual void Register(std::shared_ptr<IInterstitialProvider> provider) = 0;
    virtual bool IsInterstitialAvailable() = 0;
    virtual void RegisterRequirement(std::shared_ptr<IInterstitialRequirement> requirement) = 0;
    virtual void RequestInterstitial() = 0;
    // The presenter outlives the coroutines it returns (the composition holds it).
    [[nodiscard]] virtual Fibers::Coroutine ShowInterstitial() = 0;
    virtual bool InterstitialRequirementsAreMet() = 0;
    [[nodiscard]] virtual Fibers::Coroutine FetchAndShowInterstitial(int timeoutSeconds) = 0;
    virtual int TotalInterstitialsShown() = 0;
};

// Holds its providers, requirements and services by shared pointer, so they live at least as long
// as the presenter does.
class InterstitialPresenter final : public IInterstitialPresenter {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Ads.InterstitialPresenter";

    InterstitialPresenter(std::shared_ptr<VantrelPrefs::ILocalStorageObject<InterstitialProviderManagerData>> storage,
                          std::shared_ptr<RuntimeTools::IVantrelDateTime> dateTimeGetter,
                          std::shared_ptr<IInterstitialAnalytics> interstitialAnalytics,
                          std::shared_ptr<SessionHandler::ISessionHandler> sessionHandler);

    void Register(std::shared_ptr<IInterstitialProvider> provider) override;
    bool IsInterstitialAvailable() override;
    void RegisterRequirement(std::shared_ptr<IInterstitialRequirement> requirement) override;
    void RequestInterstitial() override;
    Fibers::Coroutine ShowInterstitial() override;
    bool InterstitialRequirementsAreMet() override;
    Fibers::Coroutine FetchAndShowInterstitial(int timeoutSeconds) override;
    // Answers from the copy in memory and does not read storage, so a record written by other code
    // is not seen here until storageData is assigned again.
    int TotalInterstitialsShown() override { return storageData.TotalInterstitialsShown; }
    // By priority, as registered.
    const std::vector<std::shared_ptr<IInterstitialProvider>>& Providers() const { return providers; }

private:
    void Completed(const std::string& providerName, InterstitialCompletedParameters parameters);

    // Declared ahead of storageData, and members are initialised in declaration order, so the
    // storage is in place before the copy of its record.
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<InterstitialProviderManagerData>> storage;
    std::shared_ptr<RuntimeTools::IVantrelDateTime> dateTimeGetter;
    std::shared_ptr<IInterstitialAnalytics> interstitialAnalytics;
    std::shared_ptr<SessionHandler::ISessionHandler> sessionHandler;
    // Providers() returns a reference to this very vector. A registration can reallocate and
    // reorder it, so nobody may register a provider while looping over that reference.
    std::vector<std::shared_ptr<IInterstitialProvider>> providers;
    InterstitialProviderManagerData storageData;
    // The presenter's interface can add a requirement but not take one out, so a condition that
    // should lapse has to start answering true by itself.
    std::vector<std::shared_ptr<IInterstitialRequirement>> interstitialRequirements;
};

// The install is old enough and the last interstitial long enough ago.
class InterstitialTimeRequirement final : public IInterstitialRequirement {
public:
    // Inside the initialiser list the parameters hide the members of the same name, so each
    // std::move takes from the parameter. In the body of any method the same names mean the
    // members.
    InterstitialTimeRequirement(std::shared_ptr<Configuration::IAdConfigurationProvider> configuration,
                                std::shared_ptr<InstallTimeTracking::IInstallTime> installTime,
                                std::shared_ptr<RuntimeTools::IVantrelDateTime> dateTime)
        : configuration(std::move(configuration)), installTime(std::move(installTime)), dateTime(std::move(dateTime)) {}
    bool RequirementIsMet(const InterstitialProviderManagerData& data) override;

private:
    std::shared_ptr<Configuration::IAdConfigurationProvider> configuration;
    std::shared_ptr<InstallTimeTracking::IInstallTime> installTime;
    std::shared_ptr<RuntimeTools::IVantrelDateTime> dateTime;
};

// Ignores the record: the answer depends on the paying-user provider alone. It is asked anew at
// each check, so a changed answer counts from the next check on without registering anything
// again. The provider is dereferenced without a test and must not be null.
class InterstitialNotPayingUserRequirement final : public IInterstitialRequirement {
public:
    explicit InterstitialNotPayingUserRequirement(std::shared_ptr<IPayingUserProvider> payingUser) : payingUser(std::move(payingUser)) {}
    bool RequirementIsMet(const InterstitialProviderManagerData&) override { return !payingUser->IsPayingUser(); }

private:
    std::shared_ptr<IPayingUserProvider> payingUser;
};

}  // namespace VantrelModules::Ads
