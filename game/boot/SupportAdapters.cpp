/*
 * Lets support attachments change the game after composition. Two functions register claimers,
 * each paired with a default-made attachment of its kind. The level-progress claimer also gets a
 * map adapter, which brings the main map on screen up to date at a given level.
 */
#include "game/boot/SupportAdapters.h"

#include <utility>

#include "game/map/core/MainMapFlow.h"
#include "game/map/core/SagaMapView.h"
#include "game/map/streaming/dots/MapDot.h"
#include "game/map/streaming/streamer/MapStreamer.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace Fablewick::Support {

namespace Claimers = ::Saga::UserSupport;

MainMapLevelProgress::MainMapLevelProgress(std::shared_ptr<OmbrelUI::UIViewManager> viewManager, std::shared_ptr<screens::IFlowStack> flowStack)
    : viewManager(std::move(viewManager)), flowStack(std::move(flowStack)) {}

// Without a view manager or an open main map there is nothing to redraw, and the call returns
// quietly. Without a streamer, the dots and the camera are skipped but the flow's content is still
// refreshed.
void MainMapLevelProgress::ShowProgress(int levelIndex) {
    auto* mainMap = viewManager ? viewManager->FindView<VantrelModules::SagaCore::MainMapView>() : nullptr;
    if (!mainMap) return;
    auto* streamer = mainMap->MapStreamer();
    if (engine::Transform* root = streamer ? streamer->SpawnedContentRoot() : nullptr) {
        for (auto* dot : root->gameObject()->GetComponentsInChildren<VantrelModules::PuzzleGame::MapStreaming::MapDotBase>(true)) dot->UpdateUI();
    }
    if (auto mapFlow = flowStack ? flowStack->Find<VantrelModules::SagaCore::MainMapFlow>() : nullptr) mapFlow->GetMapContentController().Refresh();
    // Comes last, so the camera moves to the level after the dots and the content have been
    // updated.
    if (streamer) streamer->FocusCameraOnLevel(levelIndex);
}

// Makes the map adapter itself and hands it to the claimer, so the caller supplies only the view
// manager and the flow stack.
void RegisterLevelProgressClaimer(Claimers::IAttachmentClaimerRegistry& registry,
                                  std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> progression,
                                  std::shared_ptr<Vantrel::IUserSettings> userSettings,
                                  std::shared_ptr<VantrelModules::CloudSynchronization::ICloudSynchronizationHandler> cloudSynchronization,
                                  std::shared_ptr<OmbrelUI::UIViewManager> viewManager, std::shared_ptr<screens::IFlowStack> flowStack) {
    auto map = std::make_shared<MainMapLevelProgress>(std::move(viewManager), std::move(flowStack));
    registry.RegisterClaimer(std::make_shared<Claimers::LevelProgressAttachmentClaimer>(std::move(progression), std::move(userSettings),
                                                                                         std::move(cloudSynchronization), std::move(map)),
                             std::make_shared<Claimers::LevelProgressAttachment>());
}

// Needs no map adapter: this claimer works through the offer's controller alone.
void RegisterEndlessOfferClaimer(Claimers::IAttachmentClaimerRegistry& registry,
                                 std::shared_ptr<VantrelModules::EndlessOffer::IEndlessOfferController> controller) {
    registry.RegisterClaimer(std::make_shared<Claimers::EndlessOfferProgressAttachmentClaimer>(std::move(controller)),
                             std::make_shared<Claimers::EndlessOfferAttachments>());
}

}  // namespace Fablewick::Support
