// The build-result table's index of what each key can stand for, against the base links it follows.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "core/bootstrap/BuildResultTable.h"
#include "core/bootstrap/ComposerUtilities.h"

namespace {

using VantrelModules::Bootstrapping::BuildResultTable;
using VantrelModules::Bootstrapping::ComposerUtilities;
using core::reflection::TypeInfo;
using core::reflection::Value;

// IRoot <- ILeft, IRight <- Both (a diamond); Other stands alone; Derived's base class is Both.
struct Types {
    // The base links point at sibling fields, so a Types object has to stay where it was built;
    // the links of a copy would still lead into the original.
    TypeInfo root, left, right, both, derived, other;
    Types() {
        root.fullName = "T.IRoot";
        left.fullName = "T.ILeft";
        right.fullName = "T.IRight";
        both.fullName = "T.Both";
        derived.fullName = "T.Derived";
        other.fullName = "T.Other";
        left.bases = {{&root}};
        right.bases = {{&root}};
        // IRoot is reached twice from here, through ILeft and through IRight, yet this key may
        // count only once for it.
        both.bases = {{&left}, {&right}};
        derived.bases = {{&both}};
    }
};

// An untyped box: the table never looks inside its values.
Value Boxed(int n) { return Value(nullptr, std::make_shared<int>(n)); }
// Fits only values made by Boxed, which hold an int, and needs a non-null pointer.
int Unboxed(const Value* v) { return *static_cast<const int*>(v->Instance().get()); }

TEST(BuildResultTableTest, StandingAgreesWithTheBaseWalkAndCountsADiamondOnce) {
    Types t;
    BuildResultTable table;
    // The unrelated key goes in first, so for IRoot the first match is not simply the first entry
    // of the table.
    table.Add(&t.other, Boxed(0));
    table.Add(&t.both, Boxed(1));
    table.Add(&t.derived, Boxed(2));
    for (const TypeInfo* asked : {&t.root, &t.left, &t.right, &t.both, &t.derived, &t.other}) {
        SCOPED_TRACE(asked->fullName);
        std::size_t walked = 0;
        const Value* firstWalked = nullptr;
        // The reference answer: walk every key and follow its base links, keeping the count and
        // the address of the first match for comparison with the index.
        for (const auto& [key, value] : table) {
            if (!ComposerUtilities::CanStandFor(key, asked)) continue;
            if (!firstWalked) firstWalked = &value;
            ++walked;
        }
        const BuildResultTable::Standing standing = table.StandingFor(asked);
        EXPECT_EQ(standing.count, walked);
        EXPECT_EQ(standing.first, firstWalked);
        const BuildResultTable::Lookup found = table.LookUp(asked);
        // LookUp answers both questions in one call and has to agree with the separate ones.
        EXPECT_EQ(found.exact, table.Find(asked));
        EXPECT_EQ(found.standing.count, walked);
    }
    EXPECT_EQ(table.StandingFor(&t.root).count, 2u);  // Both and Derived, each once
}

TEST(BuildResultTableTest, ExactKeysStayUniqueAndTypesOnlyStoodForAreNoKeys) {
    Types t;
    BuildResultTable table;
    table.Add(&t.both, Boxed(1));
    EXPECT_TRUE(table.Has(&t.both));
    EXPECT_FALSE(table.Has(&t.root));  // indexed, but not a key
    EXPECT_EQ(table.Find(&t.root), nullptr);
    EXPECT_EQ(table.LookUp(&t.other).exact, nullptr);
    EXPECT_EQ(table.LookUp(&t.other).standing.count, 0u);
    // For a taken key TryAdd returns false where Add throws, and neither leaves a second entry:
    // the size at the end is 2, for Both and IRoot.
    EXPECT_FALSE(table.TryAdd(&t.both, Boxed(2)));
    try {
        table.Add(&t.both, Boxed(3));
        FAIL() << "expected a duplicate failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "T.Both is already created!");
    }
    table.Add(&t.root, Boxed(4));  // a key of its own after being stood for
    EXPECT_EQ(Unboxed(table.Find(&t.root)), 4);
    // Both was added before IRoot, so its value 1 comes first even though IRoot now has an exact
    // key holding 4.
    EXPECT_EQ(Unboxed(table.StandingFor(&t.root).first), 1);  // the first in table order
    EXPECT_EQ(table.StandingFor(&t.root).count, 2u);
    EXPECT_EQ(table.Size(), 2u);
}

TEST(BuildResultTableTest, ManyKeysStayFindableAcrossGrowth) {
    // The keys are TypeInfo addresses, so each object is allocated on its own and stays put while
    // the vector grows.
    std::vector<std::unique_ptr<TypeInfo>> types;
    BuildResultTable table;
    for (int i = 0; i < 500; ++i) {
        types.push_back(std::make_unique<TypeInfo>());
        types.back()->fullName = "T.K" + std::to_string(i);
        table.Add(types.back().get(), Boxed(i));
    }
    // Looks up only after all 500 additions, so the early keys are checked after the growth that
    // later ones caused.
    for (int i = 0; i < 500; ++i) {
        ASSERT_NE(table.Find(types[static_cast<std::size_t>(i)].get()), nullptr) << i;
        EXPECT_EQ(Unboxed(table.Find(types[static_cast<std::size_t>(i)].get())), i);
    }
}

} // namespace
