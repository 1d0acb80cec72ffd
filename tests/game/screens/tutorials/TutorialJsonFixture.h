// For tests that read or write the tutorials' types as JSON: a registry of those types installed
// as current for the test. The JSON serializer keeps encoders made from the registry current at
// its first use, so it is reset on both sides; otherwise a later test in the same process meets
// encoders of a registry that is gone.
#pragma once

#include "core/reflection/Registry.h"
#include "game/screens/tutorials/RegisterScreenTutorialsTypes.h"
#include "runtime/json/JsonSerializer.h"

#include <gtest/gtest.h>

namespace tutorials_test {

class TutorialJsonTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = core::reflection::Registry::SetCurrent(&types);
        VantrelModules::ViewTutorials::RegisterScreenTutorialsTypes(types);
        JsonSerializer::Reset();
    }
    void TearDown() override {
        JsonSerializer::Reset();
        core::reflection::Registry::SetCurrent(previous);
    }

    core::reflection::Registry types;
    core::reflection::Registry* previous = nullptr;
};

}  // namespace tutorials_test
