// The ads' types, declared once for headers that only pass them on.
#pragma once

namespace VantrelModules::Ads {
// An incomplete type is enough for pointers, references and function declarations. A source that
// creates one of these, reads a field or calls a method must include the full definition.
struct RewardedVideoParameters;
struct VideoCompletedParameters;
struct RewardedVideoEventData;
struct RewardedVideoPersistedData;
struct InterstitialProviderManagerData;
struct InterstitialCompletedParameters;
class IMusicControlProvider;
class IPayingUserProvider;
class IRewardedVideoProvider;
class IRewardedVideoRequirement;
class IRewardedVideoPresenter;
class IRewardedVideoCoolDowns;
class IRewardedVideoStoreFactory;
class IRewardedVideoAnalytics;
class IInterstitialProvider;
class IInterstitialRequirement;
class IInterstitialPresenter;
class IInterstitialAnalytics;
class RewardedVideoPresenter;
class InterstitialPresenter;
}  // namespace VantrelModules::Ads

namespace VantrelModules::Ads::Analytics {
class AdGroupContext;
}

namespace VantrelModules::Ads::Configuration {
struct AdConfigContainer;
struct AdConfiguration;
struct RewardedVideoContextConfiguration;
struct InterstitialConfiguration;
class IAdConfigurationProvider;
}  // namespace VantrelModules::Ads::Configuration

namespace VantrelModules::Ads::SessionHandler {
// Shares only its name with the ISessionHandler of VantrelModules::IronsourceMediation. They are
// unrelated types, so a pointer to one doesn't convert to the other.
class ISessionHandler;
}
