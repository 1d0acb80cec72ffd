// The translations handler: a "LocalizedTranslations" bundle awaiting consumption is merged into
// the loaded language, then consumed and unloaded; other states are left alone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "services/content/bundles/StandInAssetBundleManager.h"
#include "services/localisation/AssetBundleHandler.h"
#include "services/localisation/L.h"
#include "tests/services/localisation/LocalizationFakes.h"

namespace {

using namespace localisation_test;
using Loc::L;
using Loc::LanguageCode;
using State = VantrelModules::Content::ManagedAssetbundle::State;
using testing::Contains;

// Only "Play" and "Coins" are built in. "Shop" is left out on purpose, so a German text for it
// later can only have come from a bundle.
Table Builtin() {
    Table table;
    table.sources = {"Play", "Coins"};
    table.languages["DE"] = {"Spielen", "Münzen"};
    return table;
}

// An archive as the content host ships it: assets named without their extension.
std::shared_ptr<engine::AssetBundle> Bundle(const std::map<std::string, std::vector<std::string>>& languages) {
    Table update;
    // "Coins" is shared with the built-in table, "Shop" is new and "Play" is absent, which gives
    // one text each to replace, add and keep. Texts are matched to keys by position, so each
    // language passed in lists its texts as Coins, then Shop.
    update.sources = {"Coins", "Shop"};
    std::map<std::string, std::string> assets{{"Keys", update.Keys()}};
    for (const auto& [code, texts] : languages) assets[code] = Table::Array(texts);
    return engine::AssetBundle::FromAssets("LocalizedTranslations", assets);
}

class AssetBundleHandlerTest : public LocalisationTest {};

TEST_F(AssetBundleHandlerTest, AGermanTableChangesTheTextsAndTheBundleIsConsumedAndUnloaded) {
    auto runtime = Boot(Builtin(), LanguageCode::DE);
    VantrelModules::Content::StandInAssetBundleManager manager;
    // The manager lives on the stack, so the handle gets a deleter that does nothing; a default
    // one would call delete on a local. The manager is declared before the handle and the handler,
    // and is therefore destroyed after both.
    auto managerHandle = std::shared_ptr<VantrelModules::Content::IManagedAssetBundleManager>(&manager, [](auto*) {});
    const auto handler = Loc::BuildAssetBundleHandler(runtime, managerHandle);
    EXPECT_EQ(manager.registrations, 1);

    // States other than AWAITING_CONSUMPTION read nothing.
    const auto bundle = Bundle({{"DE", {"Taler", "Laden"}}, {"FR", {"Pièces", "Boutique"}}});
    // The same bundle goes through all four states, and its German text for "Coins" differs from
    // the built-in one. "Münzen" staying put thus shows that the state alone holds the merge back.
    for (const State state : {State::AVAILABLE, State::LOADING, State::CONSUMED, State::UNLOADED}) {
        manager.SetState("LocalizedTranslations", state, bundle);
        EXPECT_EQ(L::Get("Coins"), "Münzen");
        EXPECT_FALSE(bundle->IsUnloaded());
    }

    manager.SetState("LocalizedTranslations", State::AWAITING_CONSUMPTION, bundle);
    EXPECT_EQ(L::Get("Coins"), "Taler") << "replaced";
    EXPECT_EQ(L::Get("Shop"), "Laden") << "added";
    EXPECT_EQ(L::Get("Play"), "Spielen") << "kept";
    EXPECT_THAT(log->Messages("Localization"), Contains("Loaded language from asset bundle: DE"));
    EXPECT_EQ(manager.Bundle("LocalizedTranslations")->CurrentState(), State::CONSUMED);
    EXPECT_TRUE(bundle->IsUnloaded());
}

TEST_F(AssetBundleHandlerTest, ABundleOfOtherLanguagesChangesNothingAndIsStillUnloaded) {
    auto runtime = Boot(Builtin(), LanguageCode::DE);
    VantrelModules::Content::StandInAssetBundleManager manager;
    auto managerHandle = std::shared_ptr<VantrelModules::Content::IManagedAssetBundleManager>(&manager, [](auto*) {});
    const auto handler = Loc::BuildAssetBundleHandler(runtime, managerHandle);
    // The key list still names "Shop", but no German text comes with it. "Shop" therefore shows
    // its source text below, not the French one.
    const auto bundle = Bundle({{"FR", {"Pièces", "Boutique"}}});
    manager.SetState("LocalizedTranslations", State::AWAITING_CONSUMPTION, bundle);
    EXPECT_EQ(L::Get("Coins"), "Münzen");
    EXPECT_EQ(L::Get("Shop"), "Shop");
    EXPECT_TRUE(bundle->IsUnloaded());
}

TEST(AssetBundleReaderTest, NamesTheArchivesAssetsWithOrWithoutTheirExtension) {
    // The asset is stored as plain "DE", yet "DE.json" finds it too. The runtime asks for names
    // with the extension, so without this match it would miss the tables of such an archive.
    const Loc::AssetBundleReader reader(engine::AssetBundle::FromAssets("b", {{"DE", "[\"x\"]"}}));
    EXPECT_TRUE(reader.Contains("DE.json"));
    EXPECT_TRUE(reader.Contains("DE"));
    EXPECT_FALSE(reader.Contains("FR.json"));
    EXPECT_EQ(reader.GetTextAssetContents("DE.json"), "[\"x\"]");
    // A missing asset reads as an empty string, and so does everything from a reader over a null
    // bundle; neither case throws.
    EXPECT_EQ(reader.GetTextAssetContents("Keys.json"), "");
    const Loc::AssetBundleReader none(nullptr);
    EXPECT_FALSE(none.Contains("DE.json"));
    EXPECT_EQ(none.GetTextAssetContents("DE.json"), "");
}

}  // namespace
