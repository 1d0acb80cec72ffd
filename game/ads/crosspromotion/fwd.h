// The cross-promotion interstitials' types, declared once for headers that only pass them on.
#pragma once

namespace VantrelModules::CrossPromotion::Interstitials {
class ICrossPromotionInterstitialView;
class CrossPromotionInterstitialView;
class ICrossPromotionInterstitialViewFactory;
class CrossPromotionInterstitialViewFactory;
class IInterstitialViewController;
class InterstitialViewController;
class IInterstitialControllerFactory;
class InterstitialControllerFactory;
class InterstitialProvider;
}  // namespace VantrelModules::CrossPromotion::Interstitials
