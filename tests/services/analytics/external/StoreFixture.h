// A run with stored preferences in memory and a game secret for the signed entries.
#pragma once

#include "engine/scene/Engine.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"

#include <gtest/gtest.h>

namespace analytics_external_test {

class StoreFixture : public ::testing::Test {
protected:
    StoreFixture() {
        ::VantrelPrefStore::ResetForNewRun();
        ::VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("01234567-89ab-cdef-0123-456789abcdef"); });
    }
    ~StoreFixture() override {
        ::VantrelPrefsExtensions::SetGameSecretSource({});
        ::VantrelPrefStore::ResetForNewRun();
    }
    // As a new run of the game finds the stored preferences.
    void Restart() { ::VantrelPrefStore::ResetForNewRun(); }

    engine::Engine engine;
};

}  // namespace analytics_external_test
