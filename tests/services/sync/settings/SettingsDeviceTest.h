// The fixture of the store's tests: the test settings classes registered, a fresh merge log, and
// one device whose store the test boots.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/reflection/Registry.h"
#include "runtime/json/JsonSerializer.h"
#include "tests/services/sync/settings/SettingsFakes.h"

namespace settings_test {

class SettingsDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::JsonSerializer::Reset();
        RegisterTestTypes(registry.Get());
        MergeLog().clear();
    }
    void TearDown() override {
        device.store.reset();
        ::JsonSerializer::Reset();
    }

    std::shared_ptr<TestLevels> Levels() { return device.store->GetSettings<TestLevels>(); }

    core::reflection::ScopedRegistry registry;
    Device device;
};

}  // namespace settings_test
