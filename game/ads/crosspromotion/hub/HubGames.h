// One of the maker's other games as the games hub lists it: its title, its cached icon and the tap
// that launches it or opens its store page behind a "Please wait" spinner.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/ads/crosspromotion/AdRetrieval.h"
#include "services/ads/crosspromotion/PromotedGameLauncher.h"

namespace VantrelModules::RuntimeTools {
class ITextureLoader;
}
namespace VantrelModules::OmbrelUi::SharedViewControllers {
class ISpinnerViewController;
}

namespace VantrelModules::CrossPromotion::MobileMeasurementPartners {
struct MobileMeasurementPartnerName {
    static constexpr const char* ADJUST = "adjust";
    static constexpr const char* SINGULAR = "singular";
};
}  // namespace VantrelModules::CrossPromotion::MobileMeasurementPartners

namespace VantrelModules::CrossPromotion::Hub {

// A hub entry of the general data read as the launcher takes a game.
class HubGameUtilityData final : public Cloud::Data::IPromotedGameUtilityData {
public:
    explicit HubGameUtilityData(Cloud::Data::HubGameData data) : data(std::move(data)) {}
    std::string Name() const;
    std::string IconUrl() const;
    Cloud::Data::OptionalText GetPackageName() const override { return Text("packageName"); }
    Cloud::Data::OptionalText GetSchemeUrl() const override { return Text("schemeUrl"); }
    std::string GetFacebookAppId() const override { return Text("facebookAppId").value_or(""); }
    Cloud::Data::OptionalText GetITunesConnectId() const override { return Text("iTunesConnectId"); }
    // "adjust" and "singular", exactly; any other name throws MobileMeasurementPartnerNotFoundException.
    Cloud::Data::OptionalText GetMobileMeasurementPartnerTrackerToken(const std::string& mobileMeasurementPartnerName) const override;

private:
    Cloud::Data::OptionalText Text(const char* key) const;
    Cloud::Data::HubGameData data;
};

class HubGame final : public IHubGame {
public:
    static constexpr const char* PLACEMENT = "VantrelHub";
    static constexpr const char* PLEASE_WAIT = "Please wait";

    HubGame(Cloud::Data::HubGameData hubGameData, std::string hubIconPath,
            std::shared_ptr<General::PromotedGameUtility::IPromotedGameLauncher> promotedGameLauncher,
            std::shared_ptr<RuntimeTools::ITextureLoader> textureLoader,
            std::shared_ptr<OmbrelUi::SharedViewControllers::ISpinnerViewController> spinnerViewController);
    std::string GetGameTitle() override { return data.Name(); }
    void SendToStoreOrLaunchGame() override;
    // Reads the icon file anew and hands out a new texture each time; nothing here keeps it, so
    // the textures go when the views showing them drop them.
    std::shared_ptr<engine::Texture2D> GetIconTexture() override;
    // The textures handed out that are still alive somewhere.
    int LiveIconTextures() const;
    const HubGameUtilityData& Data() const { return data; }

private:
    HubGameUtilityData data;
    std::string hubIconPath;
    std::shared_ptr<General::PromotedGameUtility::IPromotedGameLauncher> promotedGameLauncher;
    std::shared_ptr<RuntimeTools::ITextureLoader> textureLoader;
    std::shared_ptr<OmbrelUi::SharedViewControllers::ISpinnerViewController> spinnerViewController;
    mutable std::vector<std::weak_ptr<engine::Texture2D>> handedOut;
};

class HubGameFactory final : public IHubGameFactory {
public:
    // Throws std::invalid_argument for a missing service.
    HubGameFactory(std::shared_ptr<General::PromotedGameUtility::IPromotedGameLauncher> promotedGameLauncher,
                   std::shared_ptr<RuntimeTools::ITextureLoader> textureLoader,
                   std::shared_ptr<OmbrelUi::SharedViewControllers::ISpinnerViewController> spinnerViewController);
    std::shared_ptr<IHubGame> Create(const Cloud::Data::HubGameData& hubGameData, const std::string& iconPath) override;

private:
    std::shared_ptr<General::PromotedGameUtility::IPromotedGameLauncher> promotedGameLauncher;
    std::shared_ptr<RuntimeTools::ITextureLoader> textureLoader;
    std::shared_ptr<OmbrelUi::SharedViewControllers::ISpinnerViewController> spinnerViewController;
};

}  // namespace VantrelModules::CrossPromotion::Hub
