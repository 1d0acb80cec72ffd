// Type ids and the definition text they hash: the two game tests' ids, what changes an id, and
// how keyed properties, lists, nested records and inherited properties make the text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "AbTestFakes.h"

namespace {

using namespace abtests_test;
using core::reflection::Registry;

// Keys declared against their order, with an upper-case key among them.
struct ReversedKeys : AB::AbTestMetaData {
    static constexpr std::string_view QualifiedName = "AbTestsTest.ReversedKeys";
    static void Describe(Registry& registry) {
        // Sorted by character code the keys run Alpha, beta, zeta, since upper case letters come
        // before lower case ones. Unkeyed has no JSON key and adds nothing to the text, so four
        // properties give three segments.
        registry.Class<ReversedKeys>()
            .Base<AB::AbTestMetaData>()
            .Constructor<>()
            .Property("Zeta", &ReversedKeys::zeta, JsonSerializable("zeta"))
            .Property("Beta", &ReversedKeys::beta, JsonSerializable("beta"))
            .Property("Unkeyed", &ReversedKeys::unkeyed)
            .Property("Alpha", &ReversedKeys::alpha, JsonSerializable("Alpha"));
    }
    std::int32_t zeta = 0;
    bool beta = false;
    std::int32_t unkeyed = 0;
    std::string alpha;
};

// One property of every listed kind.
struct AllKinds : AB::AbTestMetaData {
    static constexpr std::string_view QualifiedName = "AbTestsTest.AllKinds";
    static void Describe(Registry& registry) {
        // The prefixes a_ to g_ make the sorted order the same as the order here, so the expected
        // text can be read against this list. The types appear by short names, such as Int64 for
        // c_long and Single for d_float.
        registry.Class<AllKinds>()
            .Base<AB::AbTestMetaData>()
            .Constructor<>()
            .Property("B", &AllKinds::b, JsonSerializable("a_bool"))
            .Property("I", &AllKinds::i, JsonSerializable("b_int"))
            .Property("L", &AllKinds::l, JsonSerializable("c_long"))
            .Property("F", &AllKinds::f, JsonSerializable("d_float"))
            .Property("D", &AllKinds::d, JsonSerializable("e_double"))
            .Property("S", &AllKinds::s, JsonSerializable("f_string"))
            .Property("Ints", &AllKinds::ints, JsonSerializable("g_ints"));
    }
    bool b = false;
    std::int32_t i = 0;
    std::int64_t l = 0;
    float f = 0;
    double d = 0;
    std::string s;
    std::vector<std::int32_t> ints;
};

// A plain record, not derived from the A/B metadata base; its keys get into the text through the
// list in Offers.
struct Reward {
    static constexpr std::string_view QualifiedName = "AbTestsTest.Reward";
    static void Describe(Registry& registry) {
        registry.Class<Reward>()
            .Constructor<>()
            .Property("Amount", &Reward::amount, JsonSerializable("amount"))
            .Property("Item", &Reward::item, JsonSerializable("item"));
    }
    std::int32_t amount = 0;
    std::string item;
};

struct Offer {
    // The part before the plus sign names an enclosing class; the definition text uses Offer
    // alone.
    static constexpr std::string_view QualifiedName = "AbTestsTest.Offers+Offer";
    static void Describe(Registry& registry) {
        registry.Class<Offer>().Constructor<>().Property("Price", &Offer::price, JsonSerializable("price"));
    }
    double price = 0;
};

// A keyed list of records, a nested record, and a list of plain values.
struct Offers : AB::AbTestMetaData {
    static constexpr std::string_view QualifiedName = "AbTestsTest.Offers";
    static void Describe(Registry& registry) {
        registry.Class<Offers>()
            .Base<AB::AbTestMetaData>()
            .Constructor<>()
            .Property("Rewards", &Offers::rewards, JsonSerializable("rewards"))
            .Property("Main", &Offers::main, JsonSerializable("main"))
            .Property("Days", &Offers::days, JsonSerializable("days"));
    }
    // A list adds its own List`1 segment as well as the keys of its element type, here amount and
    // item. The text is made from types without an instance, so it does not matter that the list
    // is empty.
    std::vector<std::shared_ptr<Reward>> rewards;
    std::shared_ptr<Offer> main;
    // The elements are plain integers with no keys, so this property adds a single segment.
    std::vector<std::int32_t> days;
};

// Has a property but no key, so its text is empty, the same as that of the base.
struct Unkeyed : AB::AbTestMetaData {
    static constexpr std::string_view QualifiedName = "AbTestsTest.Unkeyed";
    static void Describe(Registry& registry) {
        registry.Class<Unkeyed>().Base<AB::AbTestMetaData>().Constructor<>().Property("Plain", &Unkeyed::plain);
    }
    bool plain = false;
};

// Inherits BeehiveAbTestMetaData's keyed property, which takes this class as its parent.
struct DerivedBeehive : BeehiveAbTestMetaData {
    static constexpr std::string_view QualifiedName = "AbTestsTest.DerivedBeehive";
    static void Describe(Registry& registry) {
        // Level is described here and Enabled comes from the base, yet the segments of both start
        // with DerivedBeehive.
        registry.Class<DerivedBeehive>().Base<BeehiveAbTestMetaData>().Constructor<>().Property("Level", &DerivedBeehive::level,
                                                                                                  JsonSerializable("Level"));
    }
    std::int32_t level = 0;
};

struct TwoKeys : AB::AbTestMetaData {
    static constexpr std::string_view QualifiedName = "AbTestsTest.TwoKeys";
    static void Describe(Registry& registry) {
        registry.Class<TwoKeys>().Base<AB::AbTestMetaData>().Constructor<>().Property("Flag", &TwoKeys::flag, JsonSerializable("a"),
                                                                                        JsonSerializable("b"));
    }
    bool flag = false;
};

// Variants of the beehive record: another key, another type, another name.
struct BeehiveOtherKey : AB::AbTestMetaData {
    static constexpr std::string_view QualifiedName = "AbTestsTest.BeehiveOtherKey";
    static void Describe(Registry& registry) {
        // The key goes into the text as it is spelled, so its case counts: this record gives
        // BeehiveOtherKey-enabled-Boolean-.
        registry.Class<BeehiveOtherKey>().Base<AB::AbTestMetaData>().Constructor<>().Property("Enabled", &BeehiveOtherKey::Enabled,
                                                                                                JsonSerializable("enabled"));
    }
    bool Enabled = false;
};
struct BeehiveOtherType : AB::AbTestMetaData {
    static constexpr std::string_view QualifiedName = "AbTestsTest.BeehiveOtherType";
    static void Describe(Registry& registry) {
        // The key stays Enabled but the member is a 32-bit integer, giving
        // BeehiveOtherType-Enabled-Int32-.
        registry.Class<BeehiveOtherType>().Base<AB::AbTestMetaData>().Constructor<>().Property("Enabled", &BeehiveOtherType::Enabled,
                                                                                                 JsonSerializable("Enabled"));
    }
    std::int32_t Enabled = 0;
};
struct BeehiveRenamed : AB::AbTestMetaData {
    static constexpr std::string_view QualifiedName = "AbTestsTest.BeehiveRenamed";
    static void Describe(Registry& registry) {
        // Key and type match the beehive record, so the record's name is the one difference in the
        // text.
        registry.Class<BeehiveRenamed>().Base<AB::AbTestMetaData>().Constructor<>().Property("Enabled", &BeehiveRenamed::Enabled,
                                                                                               JsonSerializable("Enabled"));
    }
    bool Enabled = false;
};

class AbTestDefinitionTest : public ::testing::Test {
protected:
    // Runs before each test body, once the registry member exists, and describes the records
    // declared above. A new record belongs in this list too.
    AbTestDefinitionTest() {
        Registry& r = registry.Get();
        ReversedKeys::Describe(r);
        AllKinds::Describe(r);
        Reward::Describe(r);
        Offer::Describe(r);
        Offers::Describe(r);
        Unkeyed::Describe(r);
        DerivedBeehive::Describe(r);
        TwoKeys::Describe(r);
        BeehiveOtherKey::Describe(r);
        BeehiveOtherType::Describe(r);
        BeehiveRenamed::Describe(r);
    }
    template <class T>
    std::string TextOf() {
        return AB::MetaDataDefinitionGenerator().GetDefinition<T>();
    }

    AbTestsRegistry registry;
};

TEST_F(AbTestDefinitionTest, TheGameTestsHashTheirVersionNameAndTextToTheServersIds) {
    // The version and name given here are hashed together with the record's definition text. The
    // expected ids are literals, so a renamed record or key, another property type or a new
    // version makes the test fail instead of changing the id unnoticed.
    TestDefinition<BeehiveAbTestMetaData> beehive(1, "BeehiveAbTest");
    TestDefinition<EndlessChallengeAbTestMetaData> endless(1, "EndlessChallengeAbTest");
    EXPECT_EQ(TextOf<BeehiveAbTestMetaData>(), "BeehiveAbTestMetaData-Enabled-Boolean-");
    EXPECT_EQ(TextOf<EndlessChallengeAbTestMetaData>(), "EndlessChallengeAbTestMetaData-AlternativeLevel-Boolean-");
    EXPECT_EQ(beehive.GetTypeId(), "82c115a5c99dcd3995a78cf510b13c17555a7df754a28abf6db7a5dfbc0ed577");
    EXPECT_EQ(endless.GetTypeId(), "b9fe3ee20dff489124e73bbb66560dc84fea1f9a186c0ea325839e50c1becc50");
    // Kept after the first call, and the same for another definition of the same type.
    EXPECT_EQ(beehive.GetTypeId(), beehive.GetTypeId());
    // A second object with the same type, version and name gives the same id, so the id depends on
    // those inputs and not on the object.
    EXPECT_EQ(TestDefinition<BeehiveAbTestMetaData>(1, "BeehiveAbTest").GetTypeId(), beehive.GetTypeId());
    EXPECT_EQ(beehive.GetMetaDataType(), core::reflection::TypeOf<BeehiveAbTestMetaData>());
}

TEST_F(AbTestDefinitionTest, VersionNameKeyPropertyTypeAndRecordNameEachChangeTheId) {
    // The variants are measured against version 1 of the beehive test; the first two change the
    // definition's own arguments, the other three swap the record behind them.
    const std::string base = TestDefinition<BeehiveAbTestMetaData>(1, "BeehiveAbTest").GetTypeId();
    const std::vector<std::string> variants = {
        TestDefinition<BeehiveAbTestMetaData>(2, "BeehiveAbTest").GetTypeId(),
        TestDefinition<BeehiveAbTestMetaData>(1, "BeehiveAbTest2").GetTypeId(),
        TestDefinition<BeehiveOtherKey>(1, "BeehiveAbTest").GetTypeId(),
        TestDefinition<BeehiveOtherType>(1, "BeehiveAbTest").GetTypeId(),
        TestDefinition<BeehiveRenamed>(1, "BeehiveAbTest").GetTypeId(),
    };
    for (std::size_t i = 0; i < variants.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_THAT(variants[i], ::testing::MatchesRegex("[0-9a-f]{64}"));
        EXPECT_NE(variants[i], base);
        // Each variant is also compared with the ones before it, ten pairs for five variants, so
        // two different changes cannot share an id.
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(variants[i], variants[j]);
    }
    // The same id computed directly from its three inputs. The text is the unchanged beehive one,
    // since the version is not part of it.
    EXPECT_EQ(AB::ComputeAbTestTypeId(2, "BeehiveAbTest", "BeehiveAbTestMetaData-Enabled-Boolean-"), variants[0]);
}

TEST_F(AbTestDefinitionTest, DefinitionTextsOfRecordShapes) {
    struct Case {
        const char* shape;
        std::string text;
        std::string expected;
    };
    // A segment is parent, key and type, each followed by a dash. Segments of nested records are
    // merged with those of the outer one and sorted by key across all of them: for Offers that
    // gives amount, days, item, main, price, rewards, so the parents are mixed.
    const Case cases[] = {
        {"keys sorted ordinally, upper case first, unkeyed skipped", TextOf<ReversedKeys>(),
         "ReversedKeys-Alpha-String-ReversedKeys-beta-Boolean-ReversedKeys-zeta-Int32-"},
        {"short names", TextOf<AllKinds>(),
         "AllKinds-a_bool-Boolean-AllKinds-b_int-Int32-AllKinds-c_long-Int64-AllKinds-d_float-Single-AllKinds-e_double-Double-"
         "AllKinds-f_string-String-AllKinds-g_ints-List`1-"},
        // The nested type's own name, without its enclosing class, is both parent and type.
        {"list elements, nested record, plain list", TextOf<Offers>(),
         "Reward-amount-Int32-Offers-days-List`1-Reward-item-String-Offers-main-Offer-Offer-price-Double-Offers-rewards-List`1-"},
        {"inherited keys take the collected type as parent", TextOf<DerivedBeehive>(), "DerivedBeehive-Enabled-Boolean-DerivedBeehive-Level-Int32-"},
        {"no keyed property", TextOf<Unkeyed>(), ""},
        {"the empty base", TextOf<AB::AbTestMetaData>(), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected) << c.shape;
}

TEST_F(AbTestDefinitionTest, APropertyWithTwoKeysStopsTheTypeId) {
    // The definition is built outside the try block: the exception is expected from GetTypeId,
    // which needs the text.
    TestDefinition<TwoKeys> definition(1, "TwoKeys");
    try {
        (void)definition.GetTypeId();
        // FAIL returns from the test, so a missing exception is reported here. The catch is
        // written out because the message is checked too.
        FAIL() << "a property with two keys was accepted";
    } catch (const AB::MetaDataDefinitionException& error) {
        // The message names the property, Flag, and neither of its keys.
        EXPECT_STREQ(error.what(), "Found more than one usage of JsonSerializable on property Flag");
    }
}

}  // namespace
