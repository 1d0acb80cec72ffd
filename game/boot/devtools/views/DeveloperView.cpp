/*
 * Handles each developer button by itself: the handler finds its service at the moment of the
 * click, makes one change and keeps nothing in the view. A service registered after the view was
 * made is therefore picked up by the next click. The inventory handlers go through the editable
 * inventory and pass the same analytics tag. The button table feeds both the constructor, which
 * maps receivers to handlers, and Awake, which maps buttons to receivers.
 */
#include "game/boot/devtools/views/DeveloperView.h"

#include "core/bootstrap/ManagerRepository.h"
#include "game/boot/devtools/commands/DeveloperInventory.h"
#include "game/boot/devtools/views/ButtonBindings.h"
#include "game/boot/devtools/views/DeveloperToolsPorts.h"
#include "game/boot/devtools/views/GimmeView.h"
#include "game/levels/LevelDatabaseCollection.h"
#include "game/map/streaming/content/MapStreamerCollection.h"
#include "game/progression/gates/IGateManager.h"
#include "services/sync/settings/IUserSettings.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace devtools {

using VantrelModules::Foundation::ManagerRepository;

namespace {

std::shared_ptr<Fablewick::DevTools::IEditableInventory> Inventory() { return Fablewick::DevTools::RegisteredEditable(); }

constexpr ButtonBinding<DeveloperView> kButtons[] = {
    {"CloseButton", "ButtonCloseClicked", &DeveloperView::ButtonCloseClicked},
    {"UseOneLifeButton", "UseOneLifeClicked", &DeveloperView::UseOneLifeClicked},
    {"AddCoinsButton", "AddCoinsClicked", &DeveloperView::AddCoinsClicked},
    {"AddFortunePindleButton", "AddFortunePindleClicked", &DeveloperView::AddFortunePindleClicked},
    {"AddBoostersButton", "AddBoostersClicked", &DeveloperView::AddBoostersClicked},
    {"GimmeButton", "ShowGimme", &DeveloperView::ShowGimme},
    {"ResetGateTimerButton", "ResetGateTimer", &DeveloperView::ResetGateTimer},
};

}  // namespace

DeveloperView::DeveloperView() {
    // Receivers are registered in the constructor, so they exist before Awake binds the buttons
    // that send to them.
    for (const auto& binding : kButtons) OnMessage(binding.receiver, [this, handler = binding.handler] { (this->*handler)(); });
}

void DeveloperView::Awake() {
    UIView::Awake();
    BindButtons<DeveloperView>(*this, kButtons);
}

// Looked up anew on each call and null when nothing is registered, so callers must test the
// result. The two lookups below work the same way.
std::shared_ptr<ILivesRegeneration> DeveloperView::LivesManager() const { return ManagerRepository::TryGet<ILivesRegeneration>(); }

std::shared_ptr<levels::LevelDatabaseCollection> DeveloperView::LevelDatabaseCollection() const {
    return ManagerRepository::TryGet<levels::LevelDatabaseCollection>();
}

std::shared_ptr<VantrelModules::PuzzleGame::MapStreaming::IMapStreamerCollection> DeveloperView::MapStreamerCollection() const {
    return ManagerRepository::TryGet<VantrelModules::PuzzleGame::MapStreaming::IMapStreamerCollection>();
}

void DeveloperView::ButtonCloseClicked() { Close(0); }

// With a regeneration maximum of 5, a player with 3 lives goes to 2, and a player with none is set
// to 10. Repeated clicks thus count down to zero and then refill.
void DeveloperView::UseOneLifeClicked() {
    if (const auto inventory = Inventory()) {
        if (inventory->GetAmount(economy::kLife) >= 1) {
            inventory->Consume(economy::kLife, 1, kCheatAnalyticsTag);
        } else if (const auto lives = LivesManager()) {
            // Reached only with no life left. Without the lives service there is no maximum to
            // double, and the amount stays as it is.
            inventory->SetAmount(economy::kLife, 2 * lives->GetLifeRegenerationMax(), kCheatAnalyticsTag);
        }
    }
    // Outside the inventory test, so the sync is asked for even when no inventory is registered.
    // It follows the change so that the new amount is already set.
    if (const auto settings = ManagerRepository::TryGet<Vantrel::IUserSettings>()) settings->SyncUserSettings();
}

void DeveloperView::AddCoinsClicked() {
    if (const auto inventory = Inventory()) inventory->Add(economy::kCoin, kCoinsGranted, kCheatAnalyticsTag);
}

void DeveloperView::AddFortunePindleClicked() {
    if (const auto inventory = Inventory()) inventory->Add("BonusDrop", kBonusDropsGranted, kCheatAnalyticsTag);
}

void DeveloperView::AddBoostersClicked() {
    const auto inventory = Inventory();
    if (!inventory) return;
    // The type of the metadata decides, not the item's name: the cast gives null for other kinds
    // and for missing metadata, and those items are skipped.
    for (const auto& [item, metaData] : inventory->AllMetaData())
        if (dynamic_cast<const BoosterItemMetaData*>(metaData.get())) inventory->Add(item, kBoostersGranted, kCheatAnalyticsTag);
}

void DeveloperView::ShowGimme() {
    // Without a view manager instance the click does nothing; the result of showing the view is
    // not needed here.
    if (OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance()) (void)manager->ShowView<GimmeView>();
}

void DeveloperView::ResetGateTimer() {
    if (const auto gates = ManagerRepository::TryGet<VantrelModules::PuzzleGame::Gates::IGateManager>()) gates->Developer_SetTimerNow();
}

}  // namespace devtools
