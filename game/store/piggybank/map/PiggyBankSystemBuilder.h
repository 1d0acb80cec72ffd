// The piggy bank as start-up builds it by hand after composition: the manager over the game's
// provider, its screens, its map plug-in (appended to the map facade's plug-ins), the tutorial and
// free-open popups (registered in that order) and the delivery of "PiggyBank" items.
#pragma once

#include <memory>

#include "game/inventory/items/GameItems.h"
#include "game/map/core/MapFacade.h"
#include "game/screens/placements/MapPopupManager.h"
#include "game/store/piggybank/map/PiggyBankClientSystemBuilder.h"
#include "game/store/piggybank/map/PiggyBankMapPlugin.h"
#include "game/store/piggybank/views/PiggyBankScreens.h"
#include "game/store/piggybank/views/PiggyBankViewExtensions.h"

namespace VantrelModules::PiggyBank {

class IPiggyBankSystem {
public:
    virtual ~IPiggyBankSystem() = default;
    virtual std::shared_ptr<PiggyBankManager> Manager() const = 0;
};

struct PiggyBankSystem final : IPiggyBankSystem {
    std::shared_ptr<PiggyBankManager> Manager() const override { return manager; }
    std::shared_ptr<PiggyBankManager> manager;
    std::shared_ptr<PiggyBankScreens> screens;
    std::shared_ptr<PiggyBankMapPlugin> mapPlugin;
    std::shared_ptr<PiggyBankSupportedGameItems> delivery;
};

class PiggyBankSystemBuilder {
public:
    struct Services {
        PiggyBankManager::Services manager;
        std::shared_ptr<IPiggyBankMapAnimationProvider> mapAnimationProvider;
        std::shared_ptr<placements::IMapPopupManager> mapPopupManager;
        // Optional: without one the marker and the pan are left out.
        std::shared_ptr<SagaCore::IMapFacade> mapFacade;
        std::shared_ptr<GameItems::ISupportedGameItemsRegistry> supportedGameItemsRegistry;
        // None: the module's default.
        std::shared_ptr<IRewardFlow> rewardFlow;
    };
    // std::invalid_argument naming the first missing service.
    static std::shared_ptr<PiggyBankSystem> Build(Services services);
};

// The section, the settings object, the events, the popups and the composed client builder.
void RegisterPiggyBankModuleTypes(core::reflection::Registry& registry);
// The views and the game's extensions of them.
void RegisterPiggyBankComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PiggyBank
