/*
 * Drives the main map from three sides: taps on dots, outside events, and the screen being gained
 * or lost. The constructor subscribes to the events, whose handlers mostly refresh the map
 * content. CreateFlowForDot turns a dot index into the flow to start, while PostPlay runs as a
 * coroutine whose steps can each end the sequence early. Both read progress through the same
 * services, so a dot index means the same thing in all of them. The buttons view lives from
 * AfterScreenAcquired to AfterScreenLost.
 */
#include "game/map/core/MainMapFlow.h"

#include "game/progression/mainlevels/MainLevelDatabase.h"
#include "game/map/streaming/content/MapStreamerCollection.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/views/IUIViewManager.h"

#include <any>
#include <stdexcept>
#include <string>
#include <utility>

namespace VantrelModules::SagaCore {

// The base class is initialised first and gets the facade by name, so the pointer is still intact
// when it is moved into the member afterwards. The body reads the services member because the
// parameter has been moved from by then.
MainMapFlow::MainMapFlow(std::shared_ptr<IMapFacade> mapFacade, screens::IFullScreenManager& fullScreenManager,
                         screens::IFlowStack& flowStack, MainMapServices mainMapServices)
    : MapFlow(levels::MapIdentifier("Main"), mapFacade, fullScreenManager, flowStack),
      facade(std::move(mapFacade)),
      services(std::move(mainMapServices)) {
    // The callbacks hold a bare this, so they must not outlive the flow. The subscriptions member
    // is declared last and is therefore destroyed first, while the state the handlers use still
    // exists.
    subscriptions += services.mainProgression->DeveloperCheated().Subscribe([this] { RefreshContent(); });
    if (services.events.settingsSynced) subscriptions += services.events.settingsSynced->Subscribe([this] { HandleUserSettingsSynced(); });
    if (services.gameSessionManager)
        subscriptions += services.gameSessionManager->NewSessionStarted().Subscribe([this] { HandleNewGameSession(); });
    // A login only sets the flag and refreshes nothing; the refresh and the camera jump wait for
    // the next settings sync, when HandleUserSettingsSynced sees the flag.
    if (services.events.loggedIn) subscriptions += services.events.loggedIn->Subscribe([this] { needFocusAfterSyncedSettings = true; });
    if (services.events.loggedOut) subscriptions += services.events.loggedOut->Subscribe([this] { RefreshContent(); });
}

// This is a plain function that returns an empty coroutine, so all its work is done at the call
// itself. The databases are updated first, and this happens even when no buttons view can be made.
Fibers::Coroutine MainMapFlow::AfterScreenAcquired() {
    if (services.levelDatabases) services.levelDatabases->UpdateLevelDatabasesIfAvailable();
    if (const auto& streamers = facade->ContentServices().mapStreamerCollection) streamers->UpdateLevelDatabasesIfAvailable();
    if (!services.assetModel || !services.viewPresenter) return {};
    engine::GameObject& instance = services.assetModel->CreateMainMapButtonsView();
    auto* view = instance.GetComponent<MainMapButtonsView>();
    if (!view) {
        // The new object is destroyed before the throw, because nothing else here would remove an
        // instance that lacks the component.
        engine::Object::Destroy(&instance);
        throw std::runtime_error("Map template " + std::string(AssetModel::kMainMapButtonsViewPath) + " has no MainMapButtonsView");
    }
    mainMapButtonsView = engine::Ref<MainMapButtonsView>(view);
    services.viewPresenter->ShowViewInstance(*view);
    return {};
}

void MainMapFlow::AfterScreenLost() {
    // The handle gives null if the view has already been destroyed, and then there is nothing to
    // close. Clearing it afterwards makes ButtonsView() report none from here on, whatever the
    // closing view still does.
    if (MainMapButtonsView* view = mainMapButtonsView.Get()) view->Close(std::any(0));
    mainMapButtonsView = {};
}

int MainMapFlow::GetFarthestUnlockedDotIndex() { return services.mainProgression->GetFarthestUnlockedLevelProxy().Index(); }

int MainMapFlow::MaxAvailableLevel() const { return services.mainProgression->MaxAvailableLevel(); }

std::shared_ptr<placements::PopupConfig> MainMapFlow::GetPopupConfig() {
    return services.popupConfig ? services.popupConfig() : nullptr;
}

// The callback wins when it is set and the database is not asked. Without either, the answer is
// -1, so every dot counts as an ordinary level.
int MainMapFlow::GateIndexOf(int dotIndex) {
    if (services.gateIndexOfDot) return services.gateIndexOfDot(dotIndex);
    const auto database = services.mainProgression->GetDatabase();
    return database ? database->GetGateIndex(dotIndex) : -1;
}

// The availability check comes first, so even the story dot gives null when it lies above the cap.
// Suppose the cap is 40 and dot 20 is a gate: with the farthest index at 20 a tap on it gives the
// gate flow, with the farthest at 25 it gives the level at 21.
std::shared_ptr<screens::IFlow> MainMapFlow::CreateFlowForDot(int dotIndex) {
    if (!IsDotIndexAvailable(dotIndex)) return nullptr;
    if (dotIndex == 0 && services.storyIntroProvider) return services.storyIntroProvider->CreateStoryFlow();
    const int farthest = services.mainProgression->GetFarthestUnlockedLevelIndex();
    const bool isGate = GateIndexOf(dotIndex) >= 0;
    if (isGate && dotIndex == farthest) return services.mainLevelsFlowFactory->CreateGateFlow();
    if (isGate && dotIndex < farthest) {
        // A passed gate opens the level behind it.
        ++dotIndex;
        // The step past the gate may cross the cap, so the check is repeated: a passed gate at 40
        // with a cap of 40 leads to 41 and gives null.
        if (!IsDotIndexAvailable(dotIndex)) return nullptr;
    }
    const auto database = services.mainProgression->GetDatabase();
    // Without a database the level proxy is built from the map's identifier and the single dot
    // index, so a level flow can still be requested.
    levels::LevelProxy level = database ? database->GetLevel(dotIndex) : levels::LevelProxy(MapIdentifier(), std::vector<int>{dotIndex});
    return services.mainLevelsFlowFactory->CreateMainLevelFlow(std::move(level));
}

Fibers::Coroutine MainMapFlow::PostPlayFlowSequence(int nextDotIndexToOpen) { return PostPlay(this, nextDotIndexToOpen); }

Fibers::Coroutine MainMapFlow::AfterMapPopups(MainMapFlow* self) {
    // The list is shared by every main map flow of the run; this run holds it.
    const std::shared_ptr<screens::HookList<>> hooks = self->services.afterMapPopups;
    if (!hooks) co_return;
    auto run = hooks->InvokeAll();
    co_yield std::move(run);
}

// The flow comes in as a bare pointer and is used after every wait, so it must stay alive until
// the sequence ends. Each result flag is declared before its runner starts and read only after the
// yield has resumed.
Fibers::Coroutine MainMapFlow::PostPlay(MainMapFlow* self, int nextDotIndexToOpen) {
    auto& placementRunner = *self->services.placementRunner;
    // Farthest indices up to 1 count as new, but only with a story provider. This branch waits
    // until input is enabled again, and it never reaches the idle placement, the popups or the
    // automatic opening of a level.
    if (self->GetFarthestUnlockedDotIndex() <= 1 && self->services.storyIntroProvider) {
        // A new player: the story's road, nothing else.
        while (OmbrelUI::UICamera::InputDisabled()) co_yield nullptr;
        auto pre = placementRunner.Run(placements::PlacementIdentifier::PreAnimateAvatar);
        co_yield std::move(pre);
        auto settled = AfterMapPopups(self);
        co_yield std::move(settled);
        co_return;
    }
    auto pre = placementRunner.Run(placements::PlacementIdentifier::PreAnimateAvatar);
    co_yield std::move(pre);

    Fibers::EnumeratorResult<bool> idleBroken(false);
    auto idle = placementRunner.Run(placements::PlacementIdentifier::MapIdle, idleBroken);
    co_yield std::move(idle);
    if (idleBroken.value()) co_return;

    const bool moving = self->GetMapContentController().Avatars().AnyAvatarsNeedMoving();
    // The popup manager gets the farthest dot only when an avatar still has to walk: with the
    // farthest at 12 it receives 12, otherwise -1.
    const int levelUnlockedIndex = moving ? self->GetFarthestUnlockedDotIndex() : -1;
    // The pointer shares ownership of the flow but points at its provider interface. It needs a
    // flow owned by a shared_ptr; on any other, shared_from_this throws std::bad_weak_ptr.
    std::shared_ptr<placements::IPopupManagerProvider> provider(self->shared_from_this(),
                                                                static_cast<placements::IPopupManagerProvider*>(self));
    auto popups = self->services.mapPopupManager->Run(provider, moving, levelUnlockedIndex);
    co_yield std::move(popups);
    const placements::PopupResult popupResult = self->services.mapPopupManager->popupResult();
    if (popupResult.flowBroken) co_return;

    Fibers::EnumeratorResult<bool> postBroken(false);
    auto post = placementRunner.Run(placements::PlacementIdentifier::PostAnimateAvatar, postBroken);
    co_yield std::move(post);
    if (postBroken.value()) co_return;

    auto settled = AfterMapPopups(self);
    co_yield std::move(settled);

    // A negative index means there is no next level to open. Even with a valid one, the popup
    // result can hold the start view back.
    if (nextDotIndexToOpen >= 0 && popupResult.shouldShowLevelStartView()) self->StartFlowForDot(nextDotIndexToOpen);

    auto& sessions = self->services.gameSessionManager;
    // The session is consumed before its placement runs. An earlier co_return skips this step and
    // leaves the session pending.
    if (sessions && sessions->HasPendingSessionForRecipient(self)) {
        sessions->ConsumeSessionForRecipient(self);
        Fibers::EnumeratorResult<bool> sessionBroken(false);
        auto session = placementRunner.Run(placements::PlacementIdentifier::SessionStart, sessionBroken);
        co_yield std::move(session);
    }
}

// A busy map is not interrupted; PostPlay itself looks for a pending session at its end.
void MainMapFlow::HandleNewGameSession() {
    if (IsMapIdle()) RunPostPlayFlowSequence();
}

void MainMapFlow::HandleUserSettingsSynced() {
    RefreshContent();
    // The jump follows the refresh, so it happens after the dots have been respawned. Clearing the
    // flag keeps later syncs without a new login from moving the camera.
    if (needFocusAfterSyncedSettings) {
        GetMapContentController().JumpToDot(GetFarthestUnlockedDotIndex());
        needFocusAfterSyncedSettings = false;
    }
}

void MainMapFlow::RefreshContent() { GetMapContentController().Refresh(); }

MainMapFlowFactory::MainMapFlowFactory(std::shared_ptr<IMapFacade> mapFacadeValue, std::shared_ptr<screens::IFullScreenManager> fullScreenValue,
                                       std::shared_ptr<screens::IFlowStack> flowsValue, MainMapServices servicesValue)
    : mapFacade(std::move(mapFacadeValue)),
      fullScreen(std::move(fullScreenValue)),
      flows(std::move(flowsValue)),
      services(std::move(servicesValue)) {
    // CreateMainMapFlow dereferences both pointers, so a null is refused here, before any flow is
    // made. The members are tested because the parameters have already been moved from.
    if (!fullScreen || !flows) throw std::invalid_argument("The main map flows need the full-screen manager and the flow stack");
}

}  // namespace VantrelModules::SagaCore
