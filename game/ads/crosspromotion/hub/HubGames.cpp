/*
 * Turns one hub entry of the general data into a game the hub can show and launch.
 * HubGameUtilityData reads the entry's text fields from its JSON table on demand, HubGame joins
 * that data to the launcher, texture loader and spinner, and HubGameFactory supplies those shared
 * services to each game it makes. Textures are handed to the caller and tracked here through weak
 * pointers, so the count of live icons does not keep one alive.
 */
#include "game/ads/crosspromotion/hub/HubGames.h"

#include <algorithm>
#include <stdexcept>

#include "engine/rendering/Material.h"
#include "runtime/json/JsonValue.h"
#include "runtime/util/assets/TextureLoader.h"
#include "services/localisation/L.h"
#include "ui/toolkit/views/SharedViewControllers.h"

namespace VantrelModules::CrossPromotion::Hub {

using Cloud::Data::OptionalText;
using MobileMeasurementPartners::MobileMeasurementPartnerName;

// Gives nullopt for a missing table, a missing key and a value that is not a string, so an id
// stored as a JSON number counts as absent. An empty string is still a value and comes back as
// one; Name and IconUrl turn both cases into "".
OptionalText HubGameUtilityData::Text(const char* key) const {
    if (!data.Table) return std::nullopt;
    const auto* value = data.Table->find(key);
    if (!value || !value->isString()) return std::nullopt;
    return value->asString();
}

std::string HubGameUtilityData::Name() const { return Text("name").value_or(""); }
std::string HubGameUtilityData::IconUrl() const { return Text("iconUrl").value_or(""); }

// A known partner without a token in the data gives nullopt; the exception is kept for a partner
// name this class does not know.
OptionalText HubGameUtilityData::GetMobileMeasurementPartnerTrackerToken(const std::string& mobileMeasurementPartnerName) const {
    if (mobileMeasurementPartnerName == MobileMeasurementPartnerName::ADJUST) return Text("adjustTrackerToken");
    if (mobileMeasurementPartnerName == MobileMeasurementPartnerName::SINGULAR) return Text("singularTrackerToken");
    throw Cloud::Data::MobileMeasurementPartnerNotFoundException(mobileMeasurementPartnerName);
}

HubGame::HubGame(Cloud::Data::HubGameData hubGameData, std::string hubIconPath,
                 std::shared_ptr<General::PromotedGameUtility::IPromotedGameLauncher> promotedGameLauncher,
                 std::shared_ptr<RuntimeTools::ITextureLoader> textureLoader,
                 std::shared_ptr<OmbrelUi::SharedViewControllers::ISpinnerViewController> spinnerViewController)
    : data(std::move(hubGameData)),
      hubIconPath(std::move(hubIconPath)),
      promotedGameLauncher(std::move(promotedGameLauncher)),
      textureLoader(std::move(textureLoader)),
      spinnerViewController(std::move(spinnerViewController)) {}

void HubGame::SendToStoreOrLaunchGame() {
    // The spinner has to be up before the launcher is called, because the callback passed along
    // needs its pointer to close it. Nothing else here closes it.
    OmbrelUI::IUIView* spinner = spinnerViewController->ShowSpinnerView(Localization::L::Get(PLEASE_WAIT));
    // The callback holds the controller itself and not this object, so it can still close the
    // spinner after the HubGame is gone.
    auto controller = spinnerViewController;
    promotedGameLauncher->SendToStoreOrLaunchGame(data, General::PromotedGameUtility::AdGroupContext(std::string(PLACEMENT)), nullptr,
                                                  [controller, spinner] { controller->CloseSpinnerView(spinner); });
}

std::shared_ptr<engine::Texture2D> HubGame::GetIconTexture() {
    auto texture = textureLoader->LoadTexture(hubIconPath, false);
    // Drops the entries whose textures have died, so the list does not grow with each opening of
    // the hub. With three handed out and two released, one entry stays before the new one is
    // added.
    std::erase_if(handedOut, [](const auto& weak) { return weak.expired(); });
    handedOut.push_back(texture);
    return texture;
}

int HubGame::LiveIconTextures() const {
    // Pruning inside a const method is why handedOut is mutable. A null texture from the loader
    // leaves an expired entry, which goes here and is not counted.
    std::erase_if(handedOut, [](const auto& weak) { return weak.expired(); });
    return static_cast<int>(handedOut.size());
}

HubGameFactory::HubGameFactory(std::shared_ptr<General::PromotedGameUtility::IPromotedGameLauncher> promotedGameLauncher,
                               std::shared_ptr<RuntimeTools::ITextureLoader> textureLoader,
                               std::shared_ptr<OmbrelUi::SharedViewControllers::ISpinnerViewController> spinnerViewController)
    : promotedGameLauncher(std::move(promotedGameLauncher)), textureLoader(std::move(textureLoader)), spinnerViewController(std::move(spinnerViewController)) {
    // The parameters share the members' names and have already been moved from, so without this->
    // the test would look at emptied pointers and throw each time.
    if (!this->promotedGameLauncher || !this->textureLoader || !this->spinnerViewController)
        throw std::invalid_argument("HubGameFactory is missing a service");
}

std::shared_ptr<IHubGame> HubGameFactory::Create(const Cloud::Data::HubGameData& hubGameData, const std::string& iconPath) {
    return std::make_shared<HubGame>(hubGameData, iconPath, promotedGameLauncher, textureLoader, spinnerViewController);
}

}  // namespace VantrelModules::CrossPromotion::Hub
