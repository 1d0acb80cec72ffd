// The composer list against the type registry: a builder that is written and whose inputs are
// offered must be listed, so the list cannot fall behind the modules.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/bootstrap/ISystemBuilder.h"
#include "core/bootstrap/ISystemComposer.h"
#include "core/reflection/Registry.h"
#include "game/boot/ComposerList.h"
#include "game/boot/RegisterGameTypes.h"
#include "game/boot/RegistrationRows.h"

namespace {

using core::reflection::TypeInfo;

std::vector<std::string> Names(const char* list) {
    std::vector<std::string> names;
    std::istringstream in(list ? list : "");
    for (std::string name; std::getline(in, name, ',');) {
        name.erase(0, name.find_first_not_of(' '));
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

class ComposerListAgainstRegistry : public ::testing::Test {
protected:
    ComposerListAgainstRegistry() { Fablewick::RegisterGameTypes(registry.Get()); }

    // The composer types registered under a position's name: its simple name, or its full name
    // where the list names the namespace (two builders share a simple name).
    std::vector<const TypeInfo*> BuildersNamed(const std::string& name) const {
        const TypeInfo* builder = core::reflection::TypeOf<VantrelModules::Foundation::ISystemBuilder>();
        const TypeInfo* composer = core::reflection::TypeOf<VantrelModules::SystemComposition::ISystemComposer>();
        std::vector<const TypeInfo*> found;
        for (const TypeInfo* type : registry.Get().Types()) {
            if (!type->registered || type->IsInterface()) continue;
            if ((name.find('.') == std::string::npos ? type->name : type->fullName) != name) continue;
            if (builder->IsAssignableFrom(type) || composer->IsAssignableFrom(type)) found.push_back(type);
        }
        return found;
    }

    // A registered class that implements an interface of this simple name, or null.
    const TypeInfo* ImplementerOf(const std::string& interfaceName) const {
        for (const TypeInfo* type : registry.Get().Types()) {
            if (!type->registered || type->IsInterface() || type->isAbstract) continue;
            for (const TypeInfo* implemented : type->AllInterfaces())
                if (implemented->name == interfaceName) return type;
        }
        return nullptr;
    }

    mutable core::reflection::ScopedRegistry registry;
};

TEST_F(ComposerListAgainstRegistry, AWrittenBuilderIsListedOnceWhatItWaitsForIsOffered) {
    for (const Fablewick::ComposerEntry& entry : Fablewick::ComposerEntries()) {
        if (entry.type) {
            EXPECT_FALSE(entry.type()->constructors.empty()) << "position " << entry.position << " " << entry.name
                                                              << " is listed without its constructor described";
            continue;
        }
        const std::vector<const TypeInfo*> builders = BuildersNamed(entry.name);
        if (builders.empty()) continue;  // its module is not written yet
        const std::vector<std::string> waits = Names(entry.waitsFor);
        if (waits.empty()) {
            ADD_FAILURE() << "position " << entry.position << " " << entry.name << ": " << builders.front()->fullName
                          << " is written; list it, or name in waitsFor what it takes that no module offers";
            continue;
        }
        bool somethingMissing = false;
        for (const std::string& wait : waits) somethingMissing |= ImplementerOf(wait) == nullptr;
        EXPECT_TRUE(somethingMissing) << "position " << entry.position << " " << entry.name << " waits for " << entry.waitsFor
                                      << ", which " << ImplementerOf(waits.front())->fullName << " and the rest now offer: list it";
    }
}

// A stand-in composes in its module's place and names the subsystem whose module replaces it.
TEST(ComposerListStandInsTest, AStandInIsComposedAndNamesWhatReplacesIt) {
    for (const Fablewick::ComposerEntry& entry : Fablewick::ComposerEntries()) {
        if (!entry.standIn) continue;
        EXPECT_NE(entry.type, nullptr) << "position " << entry.position << " " << entry.name << " is a stand-in without a builder";
        EXPECT_NE(entry.toCome, nullptr) << "position " << entry.position << " " << entry.name << " names no subsystem to replace it";
        EXPECT_EQ(entry.missing, nullptr) << "position " << entry.position << " " << entry.name;
    }
}

TEST_F(ComposerListAgainstRegistry, ARegistrationRowWaitsOnlyWhileWhatItNeedsIsMissing) {
    for (const Fablewick::RegistrationRow& row : Fablewick::RegistrationRows()) {
        if (!row.waitsFor) continue;
        const std::vector<std::string> needs = Names(row.needs);
        ASSERT_FALSE(needs.empty()) << "row " << row.step << "." << row.item << " waits for " << row.waitsFor << " without naming what";
        bool somethingMissing = false;
        for (const std::string& need : needs) somethingMissing |= ImplementerOf(need) == nullptr;
        EXPECT_TRUE(somethingMissing) << "registration row " << row.step << "." << row.item << " (" << row.what << ") waits for "
                                      << row.waitsFor << ", but " << ImplementerOf(needs.front())->fullName
                                      << " now offers what it needs: run it";
    }
}

}  // namespace
