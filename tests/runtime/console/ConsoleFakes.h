// Test doubles shared by the runtime_console tests: the game's camera fade, a log recorder, and a
// scanner that counts its method queries and the walkers alive.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/reflection/Sequence.h"
#include "core/reflection/AssembliesScanner.h"
#include "runtime/console/ICameraFade.h"
#include "tests/core/logging/RecordingTransport.h"

namespace console_test {

class FakeCameraFade : public VantrelModules::Brindle::ICameraFade {
public:
    static constexpr std::string_view QualifiedName = "Game.CameraFade";
    void FadeOut() override { ++fades; }
    void FadeIn() override { ++fades; }
    int fades = 0;
};

using logging_test::LogLine;
using logging_test::RecordingTransport;

// Answers queries through the game's own scanner, counting the method queries and keeping the last
// one; every method walker it hands out counts itself in `liveWalkers` while it is alive.
class CountingScanner : public VantrelModules::ReflectionUtilities::IAssembliesScanner {
public:
    using Method = VantrelModules::ReflectionUtilities::Method;
    using QueryObject = VantrelModules::ReflectionUtilities::QueryObject;
    using TypeQueryObject = VantrelModules::ReflectionUtilities::TypeQueryObject;

    core::reflection::Sequence<VantrelModules::ReflectionUtilities::Type> GetTypes(const TypeQueryObject& query) const override {
        return real->GetTypes(query);
    }
    core::reflection::Sequence<Method> GetMethods(const QueryObject& query) const override {
        ++methodQueries;
        lastQuery = query;
        return core::reflection::Sequence<Method>(
            [inner = real->GetMethods(query), live = liveWalkers] { return Walk(inner, live); });
    }
    core::reflection::Sequence<VantrelModules::ReflectionUtilities::Property> GetProperties(const QueryObject& query) const override {
        return real->GetProperties(query);
    }
    core::reflection::Sequence<VantrelModules::ReflectionUtilities::Field> GetFields(const QueryObject& query) const override {
        return real->GetFields(query);
    }
    core::reflection::Sequence<VantrelModules::ReflectionUtilities::Assembly> GetAssemblies(
        VantrelModules::ReflectionUtilities::AssemblyFilter filter, bool packageAssembliesOnly) const override {
        return real->GetAssemblies(filter, packageAssembliesOnly);
    }

    std::shared_ptr<VantrelModules::ReflectionUtilities::IAssembliesScanner> real =
        VantrelModules::ReflectionUtilities::RuntimeAssembliesScannerFactory::Create();
    mutable int methodQueries = 0;
    mutable QueryObject lastQuery;
    std::shared_ptr<int> liveWalkers = std::make_shared<int>(0);

private:
    struct Alive {
        explicit Alive(std::shared_ptr<int> count) : count(std::move(count)) { ++*this->count; }
        ~Alive() { --*count; }
        std::shared_ptr<int> count;
    };
    static core::reflection::Generator<Method> Walk(core::reflection::Sequence<Method> inner, std::shared_ptr<int> live) {
        Alive alive(std::move(live));
        for (const Method& method : inner) co_yield method;
    }
};

}  // namespace console_test

#include <gtest/gtest.h>

#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "core/logging/Log.h"
#include "core/reflection/RegisterCoreReflectionTypes.h"
#include "runtime/console/RegisterRuntimeConsoleTypes.h"

namespace console_test {

// A registry filled as start-up fills it, up to this library; tests add the game's classes after.
class ConsoleRegistryTest : public ::testing::Test {
protected:
    ConsoleRegistryTest() {
        core::reflection::Registry& r = scope.Get();
        core::reflection::RegisterCoreReflectionTypes(r);
        VantrelModules::Bootstrapping::RegisterCoreBootstrapTypes(r);
        firstOwn = r.Types().size();
        VantrelModules::RuntimeConsole::RegisterRuntimeConsoleTypes(r);
    }
    ~ConsoleRegistryTest() override { VantrelModules::VantrelLogging::Log::Reset(); }

    std::shared_ptr<RecordingTransport> RecordLog() {
        auto transport = std::make_shared<RecordingTransport>();
        VantrelModules::VantrelLogging::Log::AddTransport(transport);
        return transport;
    }

    core::reflection::ScopedRegistry scope;
    std::size_t firstOwn = 0;
};

}  // namespace console_test
