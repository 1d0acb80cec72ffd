// The runtime behind L: choosing and loading the language, lookups with their formatters, the
// facade before a runtime exists, and translations merged from a downloaded bundle.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "services/localisation/L.h"
#include "services/localisation/LocalizationRuntime.h"
#include "tests/services/localisation/LocalizationFakes.h"

namespace {

using namespace VantrelModules::Localization;
using localisation_test::FakeBundle;
using localisation_test::Table;
using ::testing::ElementsAre;

Table GermanAndEnglish() {
    Table table;
    table.sources = {"Play", "Coins", "Only spaces", "Zero", "Quit"};
    // "   " and "" count as untranslated, while "0" is a real text and must be shown. The arrays
    // follow the order of the sources.
    table.languages["DE"] = {"Spielen", "Münzen", "   ", "0", ""};
    // Each English text ends in "!", so a text that wrongly fell back to English can be told apart
    // from its source.
    table.languages["EN"] = {"Play!", "Coins!", "Only spaces!", "Zero!", "Quit!"};
    return table;
}

class Runtime : public localisation_test::LocalisationTest {};

TEST_F(Runtime, AGermanDeviceGetsGermanTextsAndSaysSo) {
    auto runtime = Boot(GermanAndEnglish(), LanguageCode::DE);
    EXPECT_EQ(L::CurrentLanguageCode(), LanguageCode::DE);
    // The whole sequence is compared, so an additional message in this category would fail the
    // test as well.
    EXPECT_THAT(log->Messages("Localization"),
                ElementsAre("System LanguageCode DE", "Language priorities DE,EN", "Loaded language DE"));
    struct Case {
        const char* source;
        const char* shown;
    };
    // A missing or blank text falls back to its source, not to the next language: "Quit" is empty
    // in German and shows "Quit", although English has "Quit!". English is used only if the German
    // table is absent altogether.
    const Case cases[] = {
        {"Play", "Spielen"}, {"Coins", "Münzen"}, {"Only spaces", "Only spaces"}, {"Zero", "0"}, {"Quit", "Quit"}, {"Unknown", "Unknown"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(L::Get(c.source), c.shown) << c.source;
        EXPECT_EQ(L::_(c.source), c.shown) << c.source;
        // An empty context makes the same key as no context.
        EXPECT_EQ(L::Get(c.source, ""), c.shown) << c.source;
    }
    EXPECT_EQ(L::Get("Play", "menu"), "Play") << "a context makes another key";
    EXPECT_EQ(L::FormatNumber(1234567), "1 234 567");
}

// Texts asked for again, in turn and beyond what a thread keeps, translate as they did at first:
// the key follows the context and the text together (split anywhere, they make the same key), and
// long texts too.
TEST_F(Runtime, TextsAskedForAgainTranslateAsAtFirst) {
    Table table;
    for (int i = 0; i < 40; ++i) {
        table.sources.push_back("Text " + std::to_string(i));
        // Each translation is its source plus " de", so a text returned for the wrong key is
        // visible at once.
        table.languages["DE"].push_back("Text " + std::to_string(i) + " de");
    }
    const std::string longText(300, 'x');
    table.sources.push_back(longText);
    table.languages["DE"].push_back("long de");
    auto runtime = Boot(table, LanguageCode::DE);
    // The first round meets every text for the first time. The later rounds ask again after all
    // the others have been through, so both kept and dropped entries must still give the right
    // answer.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (int i = 0; i < 40; ++i) {
            const std::string source = "Text " + std::to_string(i);
            EXPECT_EQ(L::Get(source), source + " de");
            // This comes straight after the same text without a context. A memory that compared
            // only the text would wrongly return the German one.
            EXPECT_EQ(L::Get(source, "menu"), source);
            // "Text 7" is split into the context "Te" and the text "xt 7". Joined they make the
            // same key again, so the translation is found.
            EXPECT_EQ(L::Get(source.substr(2), source.substr(0, 2)), source + " de");
        }
        EXPECT_EQ(L::Get(longText), "long de");
        // 299 letters plus a context of one make the 300 of the table. In the next line the
        // context brings the total to 301, which has no entry, so the source is shown.
        EXPECT_EQ(L::Get(longText.substr(1), "x"), "long de");
        EXPECT_EQ(L::Get(longText, "x"), longText);
    }
}

TEST_F(Runtime, TriesTheRegionThenTheLanguageThenEnglish) {
    struct Case {
        LanguageCode device;
        std::vector<std::string> tables;
        LanguageCode loaded;
        const char* priorities;
        std::vector<std::string> requested;
    };
    // The loader stops at the first table it finds and reads the key list only after that. For
    // PT_BR with only PT and EN it asks for PT_BR, PT and Keys, and never for EN. With only a
    // German table a French device finds nothing, so Keys is not requested and the language stays
    // N.
    const std::vector<Case> cases{
        {LanguageCode::PT_BR, {"PT_BR", "PT", "EN"}, LanguageCode::PT_BR, "PT_BR,PT,EN", {"PT_BR", "Keys"}},
        {LanguageCode::PT_BR, {"PT", "EN"}, LanguageCode::PT, "PT_BR,PT,EN", {"PT_BR", "PT", "Keys"}},
        {LanguageCode::PT_BR, {"EN"}, LanguageCode::EN, "PT_BR,PT,EN", {"PT_BR", "PT", "EN", "Keys"}},
        {LanguageCode::EN_US, {"EN"}, LanguageCode::EN, "EN_US,EN", {"EN_US", "EN", "Keys"}},
        {LanguageCode::N, {"EN"}, LanguageCode::EN, "N,EN", {"N", "EN", "Keys"}},
        {LanguageCode::FR, {"DE"}, LanguageCode::N, "FR,EN", {"FR", "EN"}},
    };
    for (const Case& c : cases) {
        Table table;
        table.sources = {"Play"};
        // The text names its own table, so the lookup below shows which one was really loaded,
        // independently of the reported code.
        for (const auto& name : c.tables) table.languages[name] = {"Play in " + name};
        // All rows share one recorder, so the lines of the previous row must go. The requests need
        // no clearing, as Boot makes new resources.
        log->lines.clear();
        Boot(table, c.device);
        const auto label = LanguageCodeName(c.device) + " with " + std::to_string(c.tables.size()) + " tables";
        EXPECT_EQ(L::CurrentLanguageCode(), c.loaded) << label;
        EXPECT_EQ(resources->requested, c.requested) << label;
        const auto messages = log->Messages("Localization");
        // The next check indexes the second message, so a shorter log has to end the test here.
        ASSERT_GE(messages.size(), 2u);
        EXPECT_EQ(messages[1], std::string("Language priorities ") + c.priorities) << label;
        EXPECT_EQ(L::Get("Play"), c.loaded == LanguageCode::N ? "Play" : "Play in " + LanguageCodeName(c.loaded)) << label;
    }
}

TEST_F(Runtime, WithoutATableEveryTextIsItsSourceInEnUsWithTheOptions) {
    Table table;
    table.sources = {"Play"};
    // An Italian table exists, but a German device tries only DE and EN, so it is never
    // considered.
    table.languages["IT"] = {"Gioca"};
    auto runtime = Boot(table, LanguageCode::DE);
    EXPECT_EQ(L::CurrentLanguageCode(), LanguageCode::N);
    // With no table loaded this pointer is null, so code that uses it must check first.
    EXPECT_EQ(runtime->translations(), nullptr);
    EXPECT_EQ(L::Get("Play"), "Play");
    // The culture follows the loaded language, not the device: a German device without a German
    // table gets en-US, and its dates have the month first. The separator override still applies.
    EXPECT_EQ(runtime->GetStringFormatter().GetCulture().name, "en-US");
    EXPECT_EQ(L::FormatNumber(1234567), "1 234 567");
    EXPECT_EQ(L::FormatDateTimeAsShortData(runtime::util::DateTime(2024, 3, 5)), "3/5/2024");
    EXPECT_THAT(log->Messages("Localization"), ElementsAre("System LanguageCode DE", "Language priorities DE,EN"));
}

TEST_F(Runtime, TheFacadeFailsClearlyBeforeARuntimeIsSet) {
    const std::string message = "LocalizationRuntime is null! Did you call LocalizationSystemBuilder.Build during boot?";
    // None of these calls may rely on an earlier Boot. The fixture clears the runtime after each
    // test, so one left by a previous test cannot hide a call that fails to throw.
    const std::vector<std::function<void()>> calls{
        [] { (void)L::Get("Play"); },
        [] { (void)L::Get("Play", "menu"); },
        [] { (void)L::_("Play"); },
        [] { (void)L::CurrentLanguageCode(); },
        [] { (void)L::FormatNumber(5); },
        [] { (void)L::FormatSecondsAsColumnSeparated(5, "", true); },
        [] { L::SetLocalizationFormatOptions({}); },
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        try {
            calls[i]();
            // Reached only if the call returned normally. The failure is not fatal, so the
            // remaining calls are still tried.
            ADD_FAILURE() << "call " << i << " did not fail";
        } catch (const LocalizationRuntimeMissing& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
    EXPECT_FALSE(L::HasRuntime());
}

// Counts the picker's answers, so the test sees when the runtime asks again.
class CountingPicker : public ILanguageFormatterPicker {
public:
    void AddFormatter(std::shared_ptr<ILanguageFormatter> formatter) override { inner.AddFormatter(std::move(formatter)); }
    std::vector<std::shared_ptr<ILanguageFormatter>> GetFormattersForLanguage(LanguageCode code) const override {
        // The count goes up inside a const method, which is why the field is mutable.
        ++queries;
        return inner.GetFormattersForLanguage(code);
    }
    LanguageFormatterPicker inner;
    mutable int queries = 0;
};

class Suffix : public ILanguageFormatter {
public:
    explicit Suffix(std::string suffix) : suffix(std::move(suffix)) {}
    // The suffix applies to German only, so it shows that the runtime picked its formatters by the
    // loaded language.
    bool DoesApplyToLanguage(LanguageCode code) const override { return code == LanguageCode::DE; }
    std::string ApplyFormatting(const std::string& value) const override { return value + suffix; }
    std::string suffix;
};

TEST_F(Runtime, TheFormatterListIsComputedOncePerLanguageAndDroppedByAddFormatter) {
    auto picker = std::make_shared<CountingPicker>();
    picker->AddFormatter(std::make_shared<Suffix>("<"));
    // The runtime is built by hand so that the counting picker can be passed in. It is not set in
    // L, so the test calls it directly.
    LocalizationRuntime runtime(std::make_shared<TranslationLoader>(std::make_shared<localisation_test::FakeResources>(GermanAndEnglish())),
                                std::make_shared<localisation_test::FixedDetector>(LanguageCode::DE), picker, nullptr);
    // The language has to be loaded first, as the suffixes apply to DE and not to N.
    runtime.LoadBestFittingTranslations();
    EXPECT_EQ(runtime.Get("Play", ""), "Spielen<");
    EXPECT_EQ(runtime.Get("Unknown", ""), "Unknown<") << "untranslated texts are formatted too";
    // Two lookups, one question to the picker: the runtime keeps the list after the first.
    EXPECT_EQ(picker->queries, 1);

    // Going through the runtime matters here, as this call also drops the kept list. The next
    // lookup asks the picker again and gets both suffixes.
    runtime.AddFormatter(std::make_shared<Suffix>(">"));
    EXPECT_EQ(runtime.Get("Play", ""), "Spielen<>") << "in the order of adding";
    // This lookup must reuse the new list, so the count stays at two.
    runtime.Get("Coins", "");
    EXPECT_EQ(picker->queries, 2);
}

TEST_F(Runtime, ChineseAndJapaneseMarkUntranslatedSourceTextsToo) {
    Table table;
    table.sources = {"Play"};
    table.languages["ZH"] = {"开始游戏吧朋友"};
    table.languages["JA"] = {"ゲームをプレイ"};
    Boot(table, LanguageCode::ZH);
    EXPECT_EQ(L::Get("Play"), "开始游戏\r吧朋友");
    // The mark comes after û, the ninth character and the first wide one since the count reached
    // four; è is only the third, and the plain blank does not reset the count. After the mark, é
    // is only the second character, so no further mark follows.
    EXPECT_EQ(L::Get("Crème brûlée"), "Crème brû\rlée") << "no table entry, marked all the same";
    EXPECT_EQ(L::Get("Play again"), "Play again");
    Boot(table, LanguageCode::JA);
    EXPECT_EQ(L::Get("Play"), "ゲームを\rプレイ");
    // There is no table for ZH_HANS, so ZH is loaded, and the Chinese formatter applies to that
    // code.
    Boot(table, LanguageCode::ZH_HANS);
    EXPECT_EQ(L::CurrentLanguageCode(), LanguageCode::ZH) << "the language without its region";
    EXPECT_EQ(L::Get("Play"), "开始游戏\r吧朋友");
}

TEST_F(Runtime, ABundleMergesTheCurrentLanguagesTable) {
    auto runtime = Boot(GermanAndEnglish(), LanguageCode::DE);
    FakeBundle bundle;
    Table update;
    update.sources = {"Coins", "Shop"};
    update.languages["DE"] = {"Taler", "Laden"};
    update.languages["FR"] = {"Pièces", "Boutique"};
    // A bundle is asked for names with ".json", unlike the built-in resources, which are asked for
    // plain "Keys" and "DE". The fake matches names exactly, so the extension must be there.
    bundle.assets["Keys.json"] = update.Keys();
    bundle.assets["DE.json"] = Table::Array(update.languages["DE"]);
    bundle.assets["FR.json"] = Table::Array(update.languages["FR"]);
    // Without this the messages from Boot would still be in the log, and the exact comparison
    // below would fail.
    log->lines.clear();
    runtime->UpdateTranslations(bundle);
    EXPECT_THAT(log->Messages("Localization"), ElementsAre("Received asset bundle", "Loaded language from asset bundle: DE"));
    EXPECT_EQ(L::Get("Coins"), "Taler") << "replaced";
    EXPECT_EQ(L::Get("Shop"), "Laden") << "added";
    EXPECT_EQ(L::Get("Play"), "Spielen") << "kept";
    EXPECT_THAT(runtime->translations()->GetAllLanguages(), ElementsAre(LanguageCode::DE)) << "other languages are not read";
}

TEST_F(Runtime, ABundleWithoutAUsableTableChangesNothing) {
    Table update;
    update.sources = {"Play"};
    struct Case {
        const char* label;
        std::map<std::string, std::string> assets;
    };
    // In each row one part of a usable update is absent, empty or unreadable, and the German text
    // must survive. The last row fails because this fake matches names exactly; AssetBundleReader,
    // by contrast, would find "DE" when asked for "DE.json".
    const std::vector<Case> cases{
        {"other languages only", {{"Keys.json", update.Keys()}, {"FR.json", R"(["Jouer"])"}}},
        {"empty table", {{"Keys.json", update.Keys()}, {"DE.json", ""}}},
        {"no key list", {{"DE.json", R"(["Los"])"}}},
        {"empty key list", {{"Keys.json", ""}, {"DE.json", R"(["Los"])"}}},
        {"the table is not JSON", {{"Keys.json", update.Keys()}, {"DE.json", "Los"}}},
        {"the asset has no extension", {{"Keys.json", update.Keys()}, {"DE", R"(["Los"])"}}},
    };
    for (const Case& c : cases) {
        // Each row starts from a fresh runtime, so a merge that wrongly succeeded in one cannot
        // affect the next.
        auto runtime = Boot(GermanAndEnglish(), LanguageCode::DE);
        FakeBundle bundle;
        bundle.assets = c.assets;
        runtime->UpdateTranslations(bundle);
        EXPECT_EQ(L::Get("Play"), "Spielen") << c.label;
    }

    // With no language loaded the bundle is asked for the table of N, which content never holds.
    Table none;
    // The table has a source but no languages, so nothing can be loaded and the language is N.
    none.sources = {"Play"};
    auto runtime = Boot(none, LanguageCode::DE);
    FakeBundle bundle;
    // The bundle holds usable German and English tables, and both languages are in the device's
    // priorities. They are still not merged: an update follows only the loaded language and does
    // not choose again, so "Los" and "Go" must not appear.
    bundle.assets = {{"Keys.json", update.Keys()}, {"DE.json", R"(["Los"])"}, {"EN.json", R"(["Go"])"}};
    runtime->UpdateTranslations(bundle);
    EXPECT_EQ(L::Get("Play"), "Play");
}

}  // namespace
