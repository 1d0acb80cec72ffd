// Text keys, the translation store, both table forms, and loading a language from the resources.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/logging/Log.h"
#include "engine/scene/Engine.h"
#include "runtime/json/MiniJSON.h"
#include "services/localisation/SourceInfoStore.h"
#include "services/localisation/TranslationLoader.h"
#include "services/localisation/TranslationStore.h"
#include "tests/services/localisation/LocalizationFakes.h"

namespace {

using namespace VantrelModules::Localization;
using localisation_test::FakeResources;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(TextKey, IsTheUpperCaseMd5OfContextThenText) {
    struct Case {
        const char* text;
        const char* context;
        const char* key;
    };
    const Case cases[] = {
        {"", "", "D41D8CD98F00B204E9800998ECF8427E"},
        {"c", "ab", "900150983CD24FB0D6963F7D28E17F72"},
        {"bc", "a", "900150983CD24FB0D6963F7D28E17F72"},
        {"abc", "", "900150983CD24FB0D6963F7D28E17F72"},
        {"Coins", "", "A2AA6B4BEBF569D55787E53BB224C072"},
        {"Play", "menu", "BD466688E97C002A9D09C3B3EC20706C"},
        {"\xC3\xA4", "", "8419B71C87A225A2C70B50486FBEE545"},  // the UTF-8 bytes of a-umlaut
    };
    for (const Case& c : cases) EXPECT_EQ(SourceInfoKeyGenerator::GenerateKey(c.text, c.context), c.key) << c.text;
    EXPECT_EQ(SourceInfoKeyGenerator::GetTextHash("Coins"), "A2AA6B4BEBF569D55787E53BB224C072");
}

TEST(TranslationStore, OnlyTextThatIsNotBlankCountsAsTranslated) {
    TranslationStore store;
    const std::vector<std::pair<std::string, bool>> cases{
        {"Spielen", true}, {"0", true},  {" a ", true},     {"", false},           {"   ", false},
        {"\t\r\n", false}, {"\xC2\xA0", false}, {"\xE3\x80\x80 ", false}, {"\xE2\x80\x83", false}, {"\xE2\x80\x8B", true},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) store.SetTranslation(LanguageCode::DE, std::to_string(i), cases[i].first);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(store.IsTranslated(LanguageCode::DE, std::to_string(i)), cases[i].second) << '"' << cases[i].first << '"';
        EXPECT_TRUE(store.HasTranslationEntry(LanguageCode::DE, std::to_string(i)));
    }
    EXPECT_FALSE(store.IsTranslated(LanguageCode::FR, "0")) << "another language";
    EXPECT_FALSE(store.IsTranslated(LanguageCode::DE, "missing"));
}

TEST(TranslationStore, KeepsTheLaterTextAndRemovesPerLanguageOrEverywhere) {
    TranslationStore store;
    store.SetTranslation(LanguageCode::FR, "K", "premier");
    store.SetTranslation(LanguageCode::DE, "K", "erste");
    store.SetTranslation(LanguageCode::FR, "K", "second");
    store.SetTranslation(LanguageCode::FR, "J", "autre");
    EXPECT_EQ(store.GetTranslation(LanguageCode::FR, "K"), "second");
    EXPECT_THAT(store.GetAllLanguages(), ElementsAre(LanguageCode::FR, LanguageCode::DE)) << "order of first writing";
    EXPECT_EQ(store.GetTranslation(LanguageCode::IT, "K"), "");
    EXPECT_EQ(store.GetTranslation(LanguageCode::FR, "missing"), "");

    store.RemoveTranslation(LanguageCode::FR, "J");
    EXPECT_FALSE(store.HasTranslationEntry(LanguageCode::FR, "J"));
    store.RemoveAllTranslations("K");
    EXPECT_FALSE(store.HasTranslationEntry(LanguageCode::FR, "K"));
    EXPECT_FALSE(store.HasTranslationEntry(LanguageCode::DE, "K"));
    EXPECT_THAT(store.GetAllLanguages(), ElementsAre(LanguageCode::FR, LanguageCode::DE)) << "languages stay";
}

class TableForms : public localisation_test::LocalisationTest {
protected:
    std::vector<std::string> Warnings() const {
        std::vector<std::string> warnings;
        for (const auto& line : log->lines)
            if (line.level >= VantrelModules::VantrelLogging::Level::Warning) warnings.push_back(line.message);
        return warnings;
    }
};

TEST_F(TableForms, ArraysFollowTheKeyListAndIgnoreExtraEntries) {
    auto store = TranslationStoreDeserializer::DeserializeTranslationsWithKeyMap(
        {{"DE", R"(["Eins", "Zwei", "Drei", "Vier"])"}, {"fr", R"(["Un", "Deux"])"}, {"XX", R"(["?", "?"])"}},
        R"(["K1", "K2"])");
    EXPECT_EQ(store->GetTranslation(LanguageCode::DE, "K1"), "Eins");
    EXPECT_EQ(store->GetTranslation(LanguageCode::DE, "K2"), "Zwei");
    EXPECT_EQ(store->begin()->second.size(), 2u);
    EXPECT_EQ(store->GetTranslation(LanguageCode::FR, "K2"), "Deux") << "a lower-case code name";
    EXPECT_EQ(store->GetTranslation(LanguageCode::N, "K1"), "?") << "an unknown name files under N";
    EXPECT_THAT(Warnings(), IsEmpty());
}

// A table shorter than the key list, or with entries that are not text, gives what it has.
TEST_F(TableForms, AShortOrDamagedArrayGivesTheTextsItHasAndIsLogged) {
    auto store = TranslationStoreDeserializer::DeserializeTranslationsWithKeyMap(
        {{"DE", R"(["Eins", null, 3])"}, {"FR", R"(["Un"])"}}, R"(["K1", "K2", "K3", "K4"])");
    EXPECT_EQ(store->GetTranslation(LanguageCode::DE, "K1"), "Eins");
    EXPECT_FALSE(store->HasTranslationEntry(LanguageCode::DE, "K2"));
    EXPECT_FALSE(store->HasTranslationEntry(LanguageCode::DE, "K3"));
    EXPECT_FALSE(store->HasTranslationEntry(LanguageCode::DE, "K4"));
    EXPECT_EQ(store->GetTranslation(LanguageCode::FR, "K1"), "Un");
    EXPECT_THAT(Warnings(), ElementsAre("The table of DE is short: 1 of 4 keys have a text",
                                        "The table of FR is short: 1 of 4 keys have a text"));
}

TEST_F(TableForms, TextThatIsNotTheExpectedJsonAddsNothingAndIsLogged) {
    auto store = TranslationStoreDeserializer::DeserializeTranslationsWithKeyMap({{"DE", R"({"K1": "Eins"})"}, {"FR", "[\"Un\""}},
                                                                                 R"(["K1"])");
    EXPECT_THAT(store->GetAllLanguages(), IsEmpty());
    EXPECT_THAT(Warnings(), ElementsAre("The table of DE is not a JSON array", "The table of FR is not a JSON array"));

    auto noKeys = TranslationStoreDeserializer::DeserializeTranslationsWithKeyMap({{"DE", R"(["Eins"])"}}, "K1");
    EXPECT_THAT(noKeys->GetAllLanguages(), IsEmpty());
    EXPECT_THAT(Warnings().back(), HasSubstr("The key list"));
}

TEST_F(TableForms, KeyedObjectsFillANewOrAnExistingStore) {
    auto store = TranslationStoreDeserializer::DeserializeTranslations({{"DE", R"({"K1": "Eins", "K2": 2})"}});
    EXPECT_EQ(store->GetTranslation(LanguageCode::DE, "K1"), "Eins");
    EXPECT_FALSE(store->HasTranslationEntry(LanguageCode::DE, "K2")) << "not text";

    TranslationStoreDeserializer::DeserializeTranslationsToExistingStore(
        {{"DE", R"({"K1": "Neu", "K3": "Drei"})"}, {"IT", R"({"K1": "Uno"})"}, {"FR", R"(["Un"])"}}, *store);
    EXPECT_EQ(store->GetTranslation(LanguageCode::DE, "K1"), "Neu");
    EXPECT_EQ(store->GetTranslation(LanguageCode::DE, "K3"), "Drei");
    EXPECT_EQ(store->GetTranslation(LanguageCode::IT, "K1"), "Uno");
    EXPECT_THAT(store->GetAllLanguages(), ElementsAre(LanguageCode::DE, LanguageCode::IT));
    EXPECT_THAT(Warnings(), ElementsAre("Translations of FR are not a JSON object"));
}

TEST_F(TableForms, ALanguageLoadsOnlyWithBothItsTableAndTheKeyList) {
    struct Case {
        const char* label;
        std::map<std::string, std::string> assets;
        bool loads;
    };
    const std::vector<Case> cases{
        {"both", {{"Keys", R"(["K1"])"}, {"DE", R"(["Eins"])"}}, true},
        {"no table", {{"Keys", R"(["K1"])"}}, false},
        {"empty table", {{"Keys", R"(["K1"])"}, {"DE", ""}}, false},
        {"no key list", {{"DE", R"(["Eins"])"}}, false},
        {"empty key list", {{"Keys", ""}, {"DE", R"(["Eins"])"}}, false},
        {"table is not JSON", {{"Keys", R"(["K1"])"}, {"DE", "Eins"}}, false},
        {"another language's table", {{"Keys", R"(["K1"])"}, {"FR", R"(["Un"])"}}, false},
    };
    for (const Case& c : cases) {
        auto resources = std::make_shared<FakeResources>();
        resources->assets = c.assets;
        auto store = TranslationLoader(resources).TryLoadTranslations(LanguageCode::DE);
        ASSERT_EQ(store != nullptr, c.loads) << c.label;
        if (store) {
            EXPECT_EQ(store->GetTranslation(LanguageCode::DE, "K1"), "Eins");
        }
    }
}

// Every shipped key is the key of its English text, so an English device finds every text.
TEST(ShippedTables, EveryKeyIsTheKeyOfItsEnglishText) {
    engine::Engine engine;
    engine.application().dataPath = BUBBLES_DATA_DIR;
    ResourceLoader resources;
    const auto keys = VantrelModules::JSON::MiniJSON::jsonDecode(resources.LoadTextAssetContents("Keys"));
    const auto english = VantrelModules::JSON::MiniJSON::jsonDecode(resources.LoadTextAssetContents("EN"));
    ASSERT_TRUE(keys.isArrayList());
    ASSERT_TRUE(english.isArrayList());
    ASSERT_EQ(keys.asArrayList()->size(), english.asArrayList()->size());
    ASSERT_FALSE(keys.asArrayList()->empty());
    for (std::size_t i = 0; i < keys.asArrayList()->size(); ++i) {
        const std::string& text = (*english.asArrayList())[i].asString();
        EXPECT_EQ((*keys.asArrayList())[i].asString(), SourceInfoKeyGenerator::GenerateKey(text, "")) << text;
    }
    EXPECT_EQ(resources.LoadTextAssetContents("XX"), "") << "a missing asset reads as empty";
}

}  // namespace

namespace {

using VantrelModules::Localization::ManualInfoStore;
using VantrelModules::Localization::SourceInfo;
using VantrelModules::Localization::SourceInfoKeyGenerator;
using VantrelModules::Localization::SourceInfoStore;

TEST(SourceRecords, ASecondRecordOfAKeyMergesItsPlacesAndTags) {
    SourceInfoStore store;
    const std::string key = store.AddSourceInfo({"Play", "", "b", {"MainMenu"}, {{"group", "Menus"}, {"max", "10"}}});
    EXPECT_EQ(key, SourceInfoKeyGenerator::GenerateKey("Play", ""));
    EXPECT_EQ(store.AddSourceInfo({"Play", "", "a", {"PauseMenu"}, {{"max", "12"}}}), key);
    store.AddSourceInfo({"Play", "menu", "", {}, {}});

    const SourceInfo* held = store.GetSourceInfo(key);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->SortingValue, "b") << "the held record's own fields stay";
    EXPECT_EQ(held->Sources, (std::vector<std::string>{"MainMenu", "PauseMenu"}));
    EXPECT_EQ(held->Tags, (std::map<std::string, std::string>{{"group", "Menus"}, {"max", "12"}}));
    EXPECT_EQ(store.GetAllKeys().size(), 2u) << "a context makes a record of its own";
    store.RemoveEntry(key);
    EXPECT_FALSE(store.HasSourceInfo(key));

    ManualInfoStore manual;
    manual.SetManualInfo(key, {"The main menu's button"});
    EXPECT_EQ(manual.GetManualInfo(key).Description, "The main menu's button");
    EXPECT_EQ(manual.GetManualInfo("missing").Description, "");
    manual.RemoveManualInfo(key);
    EXPECT_FALSE(manual.HasManualInfo(key));
}

}  // namespace
