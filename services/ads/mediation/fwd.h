// The mediation adapter's types, declared once for headers that only pass them on.
#pragma once

namespace VantrelModules::IronsourceMediation {
struct IronsourceData;
struct IronsourceMediationSystem;
struct ShowRewardedVideoResult;
class IAdAvailabilityProvider;
class ILoadingView;
class ISessionHandler;
class ITrackingService;
class IInitializationService;
class IIronsourceAppLifeCycleEvent;
class IPersonalizedAdsFormController;
class PersonalizedAdsFormController;
class MainThreadQueue;
class IronsourceRewardedVideoProvider;
class IronsourceInterstitialProvider;
class IronsourceMediationSystemBuilder;
}  // namespace VantrelModules::IronsourceMediation

namespace VantrelModules::IronsourceMediation::Analytics {
class IronsourceAdImpressionRevenueEvent;
class AdImpressionRevenueEventSender;
}  // namespace VantrelModules::IronsourceMediation::Analytics
