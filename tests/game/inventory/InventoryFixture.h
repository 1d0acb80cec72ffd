// The inventory manager over a recording store (its one settings object "in", saves counted) and
// an engine whose data folder holds a small metadata folder, with the changes heard in order.
#pragma once

#include "engine/scene/Engine.h"
#include "game/inventory/core/InventoryManager.h"
#include "game/inventory/core/InventoryPersistableState.h"
#include "game/inventory/InventorySystemBuilder.h"
#include "runtime/json/JsonSerializer.h"
#include "tests/services/sync/settings/OneObjectUserSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace inventory_test {

using VantrelModules::Inventory::InventoryManager;
using VantrelModules::Inventory::InventoryPersistableState;
using Store = settings_test::OneObjectUserSettings<InventoryPersistableState>;

// A change as heard, with the saves made before it was raised.
struct Heard {
    economy::ItemChangeInfo change;
    int savesBefore = 0;
};

class InventoryTest : public ::testing::Test {
protected:
    InventoryTest() {
        engine.application().dataPath = BUBBLES_FIXTURES_DIR "/game/inventory";
        JsonSerializer::Reset();
        VantrelModules::Inventory::RegisterInventoryTypes(registry.Get());
        game::ItemAmount::Describe(registry.Get());
        manager = InventoryManager::CreateInstance(store);
        heard = manager->InventoryChanged().Subscribe([this](const economy::ItemChangeInfo* change) {
            ASSERT_NE(change, nullptr);
            changes.push_back({*change, store->saves});
        });
    }
    ~InventoryTest() override { JsonSerializer::Reset(); }

    void Stored(const std::string& item, int amount) { store->state->items[item] = amount; }

    core::reflection::ScopedRegistry registry;
    engine::Engine engine;
    std::shared_ptr<Store> store = std::make_shared<Store>("the inventory");
    std::shared_ptr<InventoryManager> manager;
    std::vector<Heard> changes;
    engine::Subscription heard;
};

}  // namespace inventory_test
