// The boot's wiring of the support claimers that join after composition: the level-progress
// claimer over the main progression, the store and the cloud handler, shown on the main map, and
// the endless offer's claimer over the offer's controller.
#pragma once

#include <memory>

#include "game/screens/menus/MenuServices.h"
#include "game/store/endlessoffer/model/EndlessOffer.h"
#include "game/support/claimers/GameClaimers.h"
#include "game/support/views/UserSupportViewControllerFactory.h"

namespace OmbrelUI {
class UIViewManager;
}
namespace screens {
class IFlowStack;
}

namespace Fablewick::Support {

// Looks for the main map at each claim: the view's dots under the streamer's content root (hidden
// ones too), the main map flow's content, and the streamer's camera.
class MainMapLevelProgress final : public ::Saga::UserSupport::ILevelProgressMap {
public:
    MainMapLevelProgress(std::shared_ptr<OmbrelUI::UIViewManager> viewManager, std::shared_ptr<screens::IFlowStack> flowStack);
    void ShowProgress(int levelIndex) override;

private:
    std::shared_ptr<OmbrelUI::UIViewManager> viewManager;
    std::shared_ptr<screens::IFlowStack> flowStack;
};

// The settings screen's help button opens the support inbox; the controller keeps itself alive
// through its view's events until the player closes it.
class SupportInboxForMenus final : public menus::ISupportConversationControllerFactory {
public:
    explicit SupportInboxForMenus(std::shared_ptr<VantrelModules::UserSupport::IUserSupportViewControllerFactory> factory)
        : factory(std::move(factory)) {}
    void CreateAndShowView() override { factory->CreateConversationViewController()->ShowView(); }

private:
    std::shared_ptr<VantrelModules::UserSupport::IUserSupportViewControllerFactory> factory;
};

void RegisterLevelProgressClaimer(::Saga::UserSupport::IAttachmentClaimerRegistry& registry,
                                  std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> progression,
                                  std::shared_ptr<Vantrel::IUserSettings> userSettings,
                                  std::shared_ptr<VantrelModules::CloudSynchronization::ICloudSynchronizationHandler> cloudSynchronization,
                                  std::shared_ptr<OmbrelUI::UIViewManager> viewManager, std::shared_ptr<screens::IFlowStack> flowStack);

void RegisterEndlessOfferClaimer(::Saga::UserSupport::IAttachmentClaimerRegistry& registry,
                                 std::shared_ptr<VantrelModules::EndlessOffer::IEndlessOfferController> controller);

}  // namespace Fablewick::Support
