// The game's mediation types, declared once for headers that only pass them on.
#pragma once

namespace Fablewick::IronsourceMediation {
class IronsourceMediationClientSystemBuilder;
class AdsAvailabilityProviderSystemBuilder;
class IronsourceLoadingView;
class SettingsViewPersonalizedAds;
class SettingsViewPersonalizedAdsController;
class EditorInterstitialProvider;
class EditorRewardedVideoProvider;
class IAssetModel;
class IViewControllerFactory;
}  // namespace Fablewick::IronsourceMediation
