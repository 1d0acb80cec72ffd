// Tests of the managers whose items are described by one metadata asset each in a resource folder.
#include "core/reflection/ClassBuilder.h"
#include "engine/scene/Engine.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/util/assets/AssetReader.h"
#include "runtime/util/tools/ManagerWithMetaData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs a metadata manager over fixture assets and checks lookups, order, subtype queries and the
// errors left on the console. The fixture's constructor points the engine at the test assets and
// registers the metadata types, which has to come before a test builds its ItemManager, because
// the manager needs both to turn files into objects. Each test then compares what the manager
// answers with what the engine's console has recorded.
struct ItemMetaData {
    // A virtual function makes the type polymorphic, which the dynamic_pointer_cast to
    // BoosterMetaData below requires.
    virtual ~ItemMetaData() = default;
    // The name is not among the properties registered for JSON; the tests expect it to hold the
    // asset's key.
    void SetName(std::string value) { name = std::move(value); }
    std::string name;
    int price = 0;
};

struct BoosterMetaData : ItemMetaData {
    int power = 0;
};

// An identifier whose key is its text form, as the inventory's item ids are.
struct ItemId {
    std::string value;
    std::string ToString() const { return value; }
};

class ItemManager : public Vantrel::ManagerWithMetaData<ItemId, ItemMetaData> {
public:
    explicit ItemManager(std::string folder = "Assets/[Items]/Resources/Items") : ManagerWithMetaData(std::move(folder)) {}
};

class ManagerWithMetaDataTest : public ::testing::Test {
protected:
    ManagerWithMetaDataTest() {
        engine.application().dataPath = BUBBLES_FIXTURES_DIR "/runtime/util/metadata";
        // The serializer is reset here and again in the destructor, so the types registered for
        // one test are bracketed by clean resets.
        JsonSerializer::Reset();
        registry.Get()
            .Class<ItemMetaData>("Game.ItemMetaData")
            .Constructor<>()
            .Property("price", &ItemMetaData::price, JsonSerializable("price"));
        // Naming the base lets a booster carry the inherited price next to its own power. The
        // tests expect "bomb" and "hammer" to come out as this subtype.
        registry.Get()
            .Class<BoosterMetaData>("Game.BoosterMetaData")
            .Base<ItemMetaData>()
            .Attribute(JsonTypeAttribute{"booster"})
            .Constructor<>()
            .Property("power", &BoosterMetaData::power, JsonSerializable("power"));
    }
    ~ManagerWithMetaDataTest() override { JsonSerializer::Reset(); }

    // The plain auto parameter takes both the full list and the subtype range, whatever their
    // types are.
    static std::vector<std::string> Names(auto assets) {
        std::vector<std::string> names;
        for (const auto& asset : assets) names.push_back(asset->name);
        return names;
    }

    // Members are built before the constructor body, so the registry is ready for the
    // registrations there, and both members still exist while the destructor body resets the
    // serializer.
    core::reflection::ScopedRegistry registry;
    engine::Engine engine;
};

TEST_F(ManagerWithMetaDataTest, LoadsOneAssetPerItemKeyedByName) {
    const ItemManager manager;

    // Sub-folders count; a later asset of a known name replaces the earlier one in its place, and a
    // damaged asset is reported and left out.
    EXPECT_EQ(manager.MetaDataCount(), 4);
    EXPECT_EQ(Names(manager.GetAllMetaData()), (std::vector<std::string>{"bomb", "coins", "hammer", "lives"}));
    // GetMetaData without a type argument hands back the base type, hence the cast; the form with
    // a type argument used further down does this itself.
    EXPECT_EQ(std::dynamic_pointer_cast<BoosterMetaData>(manager.GetMetaData(ItemId{"bomb"}))->power, 3);
    EXPECT_TRUE(engine.console().Contains("Asset 'Items/broken' does not read as Game.ItemMetaData"));
    // Exactly one error means that the replaced duplicate was not reported, only the damaged
    // asset.
    EXPECT_EQ(engine.console().count(engine::LogType::Error), 1u);

    ASSERT_NE(manager.GetMetaData(ItemId{"coins"}), nullptr);
    EXPECT_EQ(manager.GetMetaData(ItemId{"coins"})->price, 5);
    EXPECT_EQ(manager.GetMetaData<BoosterMetaData>(ItemId{"hammer"})->power, 1);
}

TEST_F(ManagerWithMetaDataTest, SubtypeQueriesSkipOtherAssetsSilently) {
    const ItemManager manager;
    // Building the manager has already reported the damaged asset, which would spoil the count of
    // zero below.
    engine.console().Clear();

    EXPECT_EQ(Names(manager.GetAllMetaDataOf<BoosterMetaData>()), (std::vector<std::string>{"bomb", "hammer"}));
    // An item that exists with another type answers null without an error, unlike an item that is
    // not there at all.
    EXPECT_EQ(manager.GetMetaData<BoosterMetaData>(ItemId{"coins"}), nullptr);
    EXPECT_EQ(engine.console().count(engine::LogType::Error), 0u);

    // Each walk reads the table afresh.
    auto boosters = manager.GetAllMetaDataOf<BoosterMetaData>();
    EXPECT_EQ(std::ranges::distance(boosters), 2);
    // A range used up by the first walk would count 0 here.
    EXPECT_EQ(std::ranges::distance(boosters), 2);
}

TEST_F(ManagerWithMetaDataTest, MissingItemsAndFoldersAnswerNoneWithAnError) {
    const ItemManager manager;
    engine.console().Clear();
    EXPECT_EQ(manager.GetMetaData(ItemId{"rocket"}), nullptr);
    EXPECT_TRUE(engine.console().Contains("No meta data asset found for 'rocket' in folder 'Assets/[Items]/Resources/Items'"));

    // A folder without assets does not make construction fail; the error appears when an item is
    // asked for.
    const ItemManager empty("Assets/[Items]/Resources/NoSuchFolder");
    EXPECT_EQ(empty.MetaDataCount(), 0);
    EXPECT_TRUE(empty.GetAllMetaData().empty());
    EXPECT_EQ(empty.GetMetaData(ItemId{"coins"}), nullptr);
    EXPECT_TRUE(engine.console().Contains("No meta data asset found for 'coins' in folder 'Assets/[Items]/Resources/NoSuchFolder'"));
}

TEST_F(ManagerWithMetaDataTest, AnAssetStartingWithAByteOrderMarkReads) {
    // The text is passed in directly, so no file is involved. Its first three bytes are the UTF-8
    // byte order mark, which has to be skipped before the opening brace can be read as JSON.
    const core::reflection::Value value =
        runtime::util::ReadAsset(core::reflection::TypeOf<ItemMetaData>(), "Items/marked", "\xEF\xBB\xBF{\"price\": 7}");
    const auto* item = value.TryGet<ItemMetaData>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->price, 7);
    EXPECT_EQ(engine.console().count(engine::LogType::Error), 0u);
}

TEST(MetaDataKeyTest, ItemsTurnIntoTheirTextForm) {
    // Strings, literals, objects with a ToString and numbers must all give the same kind of key.
    EXPECT_EQ(Vantrel::MetaDataKeyOf(std::string("coins")), "coins");
    EXPECT_EQ(Vantrel::MetaDataKeyOf("hammer"), "hammer");
    EXPECT_EQ(Vantrel::MetaDataKeyOf(ItemId{"lives"}), "lives");
    EXPECT_EQ(Vantrel::MetaDataKeyOf(-42), "-42");
}

}  // namespace
