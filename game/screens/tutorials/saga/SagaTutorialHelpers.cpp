/*
 * Locks parts of the level screen when a tutorial helper starts and unlocks them when it is
 * destroyed. Start takes the current controls from a slot shared by the whole process and keeps
 * them, so OnDestroy undoes the change on the same object even if the slot has been refilled
 * since. The slot has to be filled before a helper starts: one that finds it empty changes
 * nothing, then or later.
 */
#include "game/screens/tutorials/saga/SagaTutorialHelpers.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/board/aim/ISessionCannon.h"
#include "game/powers/boosters/BoosterItems.h"
#include "game/presentation/level/view/GameView.h"
#include "game/screens/tutorials/saga/SagaTutorialConditions.h"

namespace VantrelModules::ViewTutorials {

// The view is held twice: the handle tells whether it still exists, and the raw pointer supplies
// the GameView type. View() reads the pointer only after the handle has passed its test, so go
// through View() and not through the pointer.
GameViewTutorialControls::GameViewTutorialControls(gameview::GameView& view) : viewComponent(&view), view(&view) {}

// None once the view is destroyed, and before it was loaded with a level (its parts come with it).
gameview::GameView* GameViewTutorialControls::View() const { return viewComponent && view->Session() ? view : nullptr; }

// Input is locked by a count, not a flag, so each Push needs its own Pop: after two Push calls and
// one Pop the cannon is still held.
void GameViewTutorialControls::DisableCannonInput() {
    if (gameview::GameView* v = View()) v->Cannon().InputEnabled().Push();
}
void GameViewTutorialControls::EnableCannonInput() {
    if (gameview::GameView* v = View()) v->Cannon().InputEnabled().Pop();
}
void GameViewTutorialControls::ChangeCannonSwappingEnabled(bool shouldBeEnabled) {
    if (gameview::GameView* v = View()) v->ChangeCannonSwappingEnabled(shouldBeEnabled);
}
// The bar is tested as well as the view, so a level without one is skipped.
void GameViewTutorialControls::DisableAllBoosterButtons(const board::InventoryItem& except) {
    if (gameview::GameView* v = View(); v && v->Parts().boosterBar) v->Parts().boosterBar->EnableOnly(except);
}
void GameViewTutorialControls::EnableAllBoosterButtons() {
    if (gameview::GameView* v = View(); v && v->Parts().boosterBar) v->Parts().boosterBar->SetButtonsEnabled(true);
}

namespace {
std::shared_ptr<ISagaTutorialGameViews>& HelperGameViews() {
    // Built on first use, so it is ready however early SetGameViews is called.
    static std::shared_ptr<ISagaTutorialGameViews> gameViews;
    return gameViews;
}
std::shared_ptr<ITutorialLevelControls> CurrentControls() {
    const std::shared_ptr<ISagaTutorialGameViews>& gameViews = HelperGameViews();
    return gameViews ? gameViews->LevelControls() : nullptr;
}
}  // namespace

void SagaTutorialHelperServices::SetGameViews(std::shared_ptr<ISagaTutorialGameViews> gameViews) { HelperGameViews() = std::move(gameViews); }
std::shared_ptr<ISagaTutorialGameViews> SagaTutorialHelperServices::GameViews() { return HelperGameViews(); }

void BeehiveTutorialHelper::Start() {
    controls = CurrentControls();
    if (controls) controls->DisableCannonInput();
}

void BeehiveTutorialHelper::OnDestroy() {
    // Null when Start found no controls, so a Pop is sent only where this helper made a Push.
    if (controls) controls->EnableCannonInput();
    controls.reset();
}

void PaintbrushTutorialHelper::Start() {
    controls = CurrentControls();
    // Leaving here keeps controls null, which makes OnDestroy skip its three undo calls too.
    if (!controls) return;
    controls->DisableAllBoosterButtons(board::InventoryItem(powers::kBoosterPaintbrush));
    controls->DisableCannonInput();
    controls->ChangeCannonSwappingEnabled(false);
}

void PaintbrushTutorialHelper::OnDestroy() {
    if (!controls) return;
    controls->EnableAllBoosterButtons();
    controls->EnableCannonInput();
    controls->ChangeCannonSwappingEnabled(true);
    controls.reset();
}

void RegisterSagaTutorialComponents(engine::ComponentRegistry& registry) {
    registry.Register<BeehiveTutorialHelper>(std::string(BeehiveTutorialHelper::ClassName));
    registry.Register<PaintbrushTutorialHelper>(std::string(PaintbrushTutorialHelper::ClassName));
}

}  // namespace VantrelModules::ViewTutorials
