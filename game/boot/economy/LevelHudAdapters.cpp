#include "game/boot/economy/LevelHudAdapters.h"

#include "engine/device/Application.h"
#include "game/audio/AudioManager.h"
#include "game/audio/client/GameSounds.h"
#include "game/board/setup/TuningAssetsJson.h"
#include "game/boot/economy/InventoryAdapters.h"
#include "game/inventory/boosters/BoostersForSaga.h"
#include "game/presentation/effects/EffectPool.h"
#include "game/presentation/level/hud/BoosterBar.h"
#include "game/presentation/level/hud/BuySpecialBooster.h"
#include "game/presentation/level/hud/GameHud.h"
#include "game/presentation/level/hud/PowerArea.h"
#include "game/presentation/level/hud/SavedKittens.h"
#include "game/presentation/views/ViewBoosterDialogs.h"
#include "game/store/shop/views/ShopViews.h"
#include "ui/toolkit/views/IUIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"

namespace Fablewick::Economy {

leveldialogs::ViewBoosterDialogs::ShopPurchaseView StorePurchaseView(OmbrelUI::IUIViewManager* manager) {
    leveldialogs::ViewBoosterDialogs::ShopPurchaseView purchase;
    purchase.show = [manager](std::shared_ptr<const economy::ShopItem> item, bool tutorial) -> std::shared_ptr<OmbrelUI::UIViewState> {
        if (!manager || !item) return nullptr;
        return manager->ShowView<storeviews::BuyShopItemView>(OmbrelUI::ViewParameters{std::move(item), tutorial});
    };
    purchase.result = [](const std::any& closing) -> std::optional<hud::BuyResult> {
        using Result = storeviews::BuyShopItemView::Result;
        // The pointer form of any_cast gives null instead of throwing when the view closed with
        // nothing or with another type, so such a close reads as no result rather than as a failed
        // purchase.
        const auto* result = std::any_cast<Result>(&closing);
        if (!result) return std::nullopt;
        // Any Result other than SuccessfullyBought is told as FailedToBuy.
        return *result == Result::SuccessfullyBought ? hud::BuyResult::SuccessfullyBought : hud::BuyResult::FailedToBuy;
    };
    return purchase;
}

void ComposeLevelHud(gameview::GameView::Environment& environment, const LevelHudServices& services) {
    if (!services.inventory) return;
    gameview::GameViewParts& parts = environment.parts;
    // A program that lent its own HUD keeps it with the bar it was made with.
    if (!dynamic_cast<gameview::StandInHud*>(parts.hud.get())) return;

    // The sound database is loaded only when the sounds are made here too; an environment that
    // brought its own sounds keeps whatever database it has, even none.
    if (!environment.services.sounds && audio::AudioManager::Instance()) {
        environment.services.sounds = std::make_shared<audio::DefinitionSounds>();
        if (!environment.services.soundDatabase)
            environment.services.soundDatabase = std::make_shared<board::SoundDatabase>(
                board::LoadTuningAsset<board::SoundDatabase>(engine::Application::dataPath()).asset);
    }

    hud::BoosterBarServices bar;
    // The cast gives null when the boosters are absent or of another implementation, and the
    // inventory adapter is then built with that null.
    bar.inventory = std::make_shared<BoosterBarInventory>(
        services.inventory, std::dynamic_pointer_cast<VantrelModules::Inventory::BoostersForSaga>(services.boostersForSaga));
    bar.shop = services.shop;
    bar.dialogs = std::make_shared<leveldialogs::ViewBoosterDialogs>(services.viewManager.get(), StorePurchaseView(services.viewManager.get()));
    bar.gameEvents = services.gameEvents;
    // The HUD and the parts share this one bar, so both act on the same state.
    auto boosterBar = std::make_shared<hud::BoosterBar>(bar);
    parts.boosterBar = boosterBar;
    parts.hud = std::make_shared<hud::GameHud>(boosterBar);
    parts.specialBooster = std::make_shared<hud::BuySpecialBooster>(bar);
    parts.savedKittens = std::make_shared<hud::SavedKittens>();

    // The power cats' slots, one per colour.
    hud::PowerAreaServices power;
    power.sounds = environment.services.sounds;
    power.soundDatabase = environment.services.soundDatabase;
    power.gameEvents = services.gameEvents;
    power.shop = services.shop;
    power.pieceDatabase = environment.services.pieceDatabase;
    // The pool is looked up when an effect is spawned, not when the HUD is composed: a pool
    // created later is still used, and without one the effect is dropped.
    power.spawnEffect = [](const std::string& name, engine::Vector3 at, int layer, effects::EffectParameters parameters) {
        if (const std::shared_ptr<effects::EffectPool>& pool = effects::EffectPool::Instance) pool->SpawnEffect(name, at, layer, std::move(parameters));
    };
    auto powerArea = std::make_shared<hud::PowerArea>(power);
    for (const board::MatchFlag& colour : {board::MatchFlag::Yellow, board::MatchFlag::Red, board::MatchFlag::Blue, board::MatchFlag::Green})
        powerArea->AddSlot(colour);
    parts.powerArea = powerArea;
}

}  // namespace Fablewick::Economy
