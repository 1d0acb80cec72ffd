#include "game/boot/liveevents/SeagullAdapters.h"

#include <string>
#include <utility>

#include "engine/math/EntropySeed.h"
#include "game/analytics/Analytics.h"
#include "game/board/modules/Seagull.h"
#include "game/presentation/effects/IEffectPool.h"
#include "game/presentation/level/effects/SeagullEffect.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "runtime/util/random/SeededRandom.h"
#include "services/economy/ports/IInventoryManager.h"
#include "ui/toolkit/elements/camera/UICamera.h"

namespace Fablewick::Economy {

std::shared_ptr<board::SeagullServices> BuildSeagull(SeagullParts parts) {
    auto services = std::make_shared<board::SeagullServices>();
    std::function<board::SeagullConfig()> config;
    if (parts.configuration)
        config = [getter = parts.configuration->GetConfiguration<board::SeagullConfig>()] {
            const std::shared_ptr<board::SeagullConfig> section = getter ? getter->Get() : nullptr;
            return section ? *section : board::SeagullConfig();
        };
    services->manager = std::make_shared<board::SeagullManager>(board::DeviceSessionPrefs(), std::move(config));
    if (parts.effects)
        services->spawnSeagull = [pool = std::move(parts.effects)](const board::SeagullSetupParameters& parameters, int layer) {
            return leveleffects::SpawnSeagullFlight(*pool, parameters, layer);
        };
    if (parts.inventory)
        services->addToInventory = [inventory = std::move(parts.inventory)](const board::InventoryItem& item, int amount, std::string_view source) {
            inventory->Add(item, amount, std::string(source));
        };
    services->logSeagullSeen = [](bool hit) {
        if (Analytics* analytics = Analytics::Instance()) analytics->LogSeagullSeen(hit);
    };
    services->isUiInputDisabled = [] { return OmbrelUI::UICamera::InputDisabled(); };
    // A stream of its own, so that its waits and directions never move the board's draws.
    services->random = std::make_shared<VantrelModules::Random::SeededRandom>(static_cast<int>(engine::EntropySeed()));
    return services;
}

}  // namespace Fablewick::Economy
