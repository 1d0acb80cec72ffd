// A device with the user-settings store booted as the game boots it, over the glue's settings
// objects and the main progression's, with an empty manager repository and the main map's level
// data installed.
#pragma once

#include "tests/game/progression/ProgressionFakes.h"

#include "core/bootstrap/ManagerRepository.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "game/boot/glue/RegisterBootGlueTypes.h"
#include "game/inventory/core/InventoryPersistableState.h"
#include "runtime/json/JsonSerializer.h"

namespace glue_test {

inline Vantrel::SettingsRegistry GlueSettingsRegistry() {
    Vantrel::SettingsRegistry registry = Vantrel::SettingsRegistry::Game();
    VantrelModules::PuzzleGame::RegisterProgressionSettings(registry);
    Fablewick::RegisterBootGlueSettings(registry);
    return registry;
}

class GlueStoreTest : public ::testing::Test {
protected:
    GlueStoreTest() {
        ::JsonSerializer::Reset();
        settings_test::RegisterTestTypes(registry.Get());
        VantrelModules::Bootstrapping::RegisterCoreBootstrapTypes(registry.Get());
        Fablewick::RegisterBootGlueTypes(registry.Get());
        // The inventory describes its settings object "in", which a new player's defaults fill.
        VantrelModules::Inventory::InventoryPersistableState::Describe(registry.Get());
        VantrelModules::Foundation::ManagerRepository::Reset();
    }
    ~GlueStoreTest() override {
        device.store.reset();
        VantrelModules::Foundation::ManagerRepository::Reset();
        ::JsonSerializer::Reset();
    }

    Vantrel::UserSettingsManager& Boot(Vantrel::UserSettingsInitializationData initialization = {}) {
        device.store.reset();
        return device.Boot(GlueSettingsRegistry(), std::move(initialization));
    }
    template <class I>
    void Register(std::shared_ptr<I> object) {
        VantrelModules::Foundation::ManagerRepository::Register<I>(std::move(object), core::reflection::TypeOf<I>());
    }

    core::reflection::ScopedRegistry registry;
    settings_test::Device device;
    levels::testing::LevelDataRun levelData;
};

}  // namespace glue_test
