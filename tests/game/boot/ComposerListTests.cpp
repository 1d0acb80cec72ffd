// The composer list against the type registry: a builder that is written and whose inputs are
// offered must be listed, so the list cannot fall behind the modules.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/bootstrap/ComposerUtilities.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "core/bootstrap/ISystemComposer.h"
#include "core/reflection/Registry.h"
#include "game/boot/ComposerList.h"
#include "game/boot/RegisterGameTypes.h"
#include "game/boot/RegistrationRows.h"
#include "tests/game/boot/BootGameRun.h"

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

// The whole list on a fresh folder: every position is composed, and the bootstrapper keeps the
// list's order among the builders that are ready. A position built after one listed below it must
// have waited for something that only a later or itself delayed position offers; one that could
// have been built at its turn and was not means the composition skipped a ready builder.
TEST(ComposerListOnAFreshFolder, EveryPositionIsComposedInListOrderAmongTheReady) {
    using VantrelModules::Bootstrapping::ComposerUtilities;
    boot_test::TempFolder prefs{"composer-list"};
    boot_test::GameRun run(prefs.path);
    Fablewick::Boot* boot = run.Open();
    ASSERT_NE(boot, nullptr);
    run.Frames(3);
    ASSERT_EQ(run.FirstException(), "");
    const std::vector<const TypeInfo*> order = boot->BuildOrder();
    EXPECT_TRUE(Fablewick::PositionsNotComposed(order).empty());

    std::vector<const TypeInfo*> initial;
    for (const auto& object : boot->GetInitializationObjects()) initial.push_back(object.Type());
    const auto& entries = Fablewick::ComposerEntries();
    // Where each position was built (the builder listed twice at its first and second building).
    std::vector<std::size_t> builtAt(entries.size(), order.size());
    std::map<const TypeInfo*, std::size_t> seen;
    for (std::size_t e = 0; e < entries.size(); ++e) {
        ASSERT_NE(entries[e].type, nullptr) << "position " << entries[e].position << " " << entries[e].name << ": " << entries[e].missing;
        const TypeInfo* type = entries[e].type();
        std::size_t skip = seen[type]++;
        for (std::size_t i = 0; i < order.size(); ++i)
            if (order[i] == type && skip-- == 0) {
                builtAt[e] = i;
                break;
            }
    }
    // A position is delayed when one listed below it was built before it.
    std::vector<bool> delayed(entries.size(), false);
    for (std::size_t e = 0; e < entries.size(); ++e)
        for (std::size_t later = e + 1; later < entries.size(); ++later) delayed[e] = delayed[e] || builtAt[later] < builtAt[e];
    auto offers = [](const TypeInfo* composer, const TypeInfo* wanted) {
        for (const TypeInfo* member : ComposerUtilities::GetOfferedMemberTypes(ComposerUtilities::GetContainerType(composer)))
            if (ComposerUtilities::CanStandFor(member, wanted)) return true;
        return false;
    };
    for (std::size_t e = 0; e < entries.size(); ++e) {
        const std::string where = "position " + std::to_string(entries[e].position) + " " + entries[e].name;
        EXPECT_LT(builtAt[e], order.size()) << where << " is not composed";
        const TypeInfo* type = entries[e].type();
        ASSERT_FALSE(type->constructors.empty()) << where << " has no constructor described";
        if (!delayed[e]) continue;
        // What it takes that neither an initialisation object nor a ready position above it offers.
        bool waited = false;
        for (const TypeInfo* parameter : type->constructors.front().parameterTypes) {
            bool offeredAtItsTurn = std::any_of(initial.begin(), initial.end(), [&](const TypeInfo* object) {
                return ComposerUtilities::CanStandFor(object, parameter);
            });
            for (std::size_t above = 0; above < e && !offeredAtItsTurn; ++above)
                offeredAtItsTurn = !delayed[above] && offers(entries[above].type(), parameter);
            waited = waited || !offeredAtItsTurn;
        }
        EXPECT_TRUE(waited) << where << " was ready at its turn but built after a position listed below it";
    }
}

}  // namespace
