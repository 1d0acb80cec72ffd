// The services the widgets call, and the one text function they translate through.
#pragma once

#include "services/economy/ports/IInventoryManager.h"
#include "services/economy/ports/IShopManager.h"
#include "game/screens/widgets/lives/LifeBar.h"

#include <memory>
#include <string>

namespace widgets {

// Port: the boot's composition fills the tournament's lives (game/boot/liveevents/TournamentAdapters.h)
// and the run's inventory, shop and shop helper (game/boot/BootRegistration.cpp, with the store's
// screens); stand-ins: services/economy/ports/InMemoryInventory.h and StandInShop.h. A widget
// that needs a service that is not set does without it (a counter shows nothing new, a purchase
// button keeps its own title and price and buys nothing).
struct WidgetServices {
    std::shared_ptr<economy::IInventoryManager> inventory;
    std::shared_ptr<economy::IShopManager> shop;
    std::shared_ptr<economy::IShopSystemHelper> shopHelper;
    // The tournament's lives, which the lives overlay counts for tournament hearts; none counts 0.
    std::shared_ptr<ITournament> tournament = nullptr;

    static WidgetServices& Current();
    // Clears every service (a test, or a new run in one process).
    static void Reset() { Current() = {}; }
};

// The translation of a source text; the text itself while no localisation runtime is composed.
std::string Translate(const std::string& sourceText);

}  // namespace widgets
