// What the interstitial and the rewarded-video kinds of the maker's network both take from the
// composition: one ad server, one ad factory and one general data, shown through one presenter.
#pragma once

#include <memory>

#include "services/ads/crosspromotion/AdRetrieval.h"

namespace game {
class IGameSessionManager;
}
namespace OmbrelUI {
class IViewPresenter;
}
namespace VantrelModules::OmbrelUi::SharedViewControllers {
class ISpinnerViewController;
}
namespace VantrelModules::CrossPromotion::Cloud {
class IAdServerCloudInterface;
class ICloudResponseParser;
}

namespace VantrelModules::CrossPromotion {

struct AdKindServices {
    std::shared_ptr<Cloud::IAdServerCloudInterface> adServerCloudInterface;
    std::shared_ptr<Cloud::ICloudResponseParser> cloudResponseParser;
    std::shared_ptr<General::Ads::ICrossPromotionAdFactory> crossPromotionAdFactory;
    std::shared_ptr<Cloud::DataRetrievers::IGeneralDataRetriever> generalDataRetriever;
    // Outlives the composition's objects.
    game::IGameSessionManager* gameSessionManager = nullptr;
    std::shared_ptr<RuntimeTools::IVantrelDateTime> dateTime;
    std::shared_ptr<::OmbrelUI::IViewPresenter> viewPresenter;
    std::shared_ptr<Analytics::ICrossPromotionAnalyticsDataFactory> analyticsDataFactory;
    std::shared_ptr<General::Ads::IAdCreativeSelector> adCreativeSelector;
    std::shared_ptr<OmbrelUi::SharedViewControllers::ISpinnerViewController> spinnerViewController;
    std::shared_ptr<General::Ads::IUserProgressProvider> userProgressProvider;
};

}  // namespace VantrelModules::CrossPromotion
