// The glue tests' repository for one test, over whichever fixture a test needs besides: a registry
// with the reflection's, the bootstrap's and the glue's entries, and an empty manager repository
// and activity manager, emptied again after the test.
#pragma once

#include "core/bootstrap/ManagerRepository.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "core/reflection/RegisterCoreReflectionTypes.h"
#include "core/reflection/Registry.h"
#include "game/boot/glue/RegisterBootGlueTypes.h"
#include "services/device/bridges/ActivityManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace glue_test {

template <class Base = ::testing::Test>
class GlueRepositoryTest : public Base {
protected:
    GlueRepositoryTest() {
        auto& r = registry.Get();
        core::reflection::RegisterCoreReflectionTypes(r);
        VantrelModules::Bootstrapping::RegisterCoreBootstrapTypes(r);
        Fablewick::RegisterBootGlueTypes(r);
        VantrelModules::Foundation::ManagerRepository::Reset();
        VantrelModules::DeviceUtils::ActivityManager::ResetForNewRun();
    }
    ~GlueRepositoryTest() override {
        VantrelModules::DeviceUtils::ActivityManager::ResetForNewRun();
        VantrelModules::Foundation::ManagerRepository::Reset();
    }

    // Registers `object` as the repository's manager of type I.
    template <class I>
    static void Register(std::shared_ptr<I> object) {
        VantrelModules::Foundation::ManagerRepository::Register<I>(std::move(object), core::reflection::TypeOf<I>());
    }

    core::reflection::ScopedRegistry registry;
};

}  // namespace glue_test
