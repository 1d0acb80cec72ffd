// Language codes, their parsers, detection from the system language and locale, and the order in
// which the runtime tries the tables.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "platform/android/ActivityPlugin.h"
#include "services/localisation/LanguageCode.h"
#include "services/localisation/LanguageDetector.h"
#include "tests/services/localisation/LocalizationFakes.h"

namespace {

using namespace VantrelModules::Localization;
using engine::SystemLanguage;
using ::testing::ElementsAre;

TEST(LanguageCode, NumbersAreFixedAndEveryNameParsesBack) {
    // The samples sit at both ends of the two-letter codes and on all the regional ones after
    // them. A code inserted in between would move every later number and fail here.
    const std::vector<std::pair<LanguageCode, int>> numbers{
        {LanguageCode::N, 0},      {LanguageCode::AA, 1},     {LanguageCode::DA, 21},    {LanguageCode::DE, 22},
        {LanguageCode::EN, 25},    {LanguageCode::ES, 27},    {LanguageCode::FR, 34},    {LanguageCode::HI, 42},
        {LanguageCode::HE, 43},    {LanguageCode::IT, 53},    {LanguageCode::JA, 56},    {LanguageCode::NL, 85},
        {LanguageCode::NO, 86},    {LanguageCode::PL, 91},    {LanguageCode::PT, 93},    {LanguageCode::SV, 115},
        {LanguageCode::TR, 126},   {LanguageCode::ZH, 141},   {LanguageCode::ZU, 142},   {LanguageCode::PT_BR, 143},
        {LanguageCode::PT_PT, 144}, {LanguageCode::EN_US, 145}, {LanguageCode::EN_GB, 146}, {LanguageCode::EN_AU, 147},
        {LanguageCode::FR_CA, 148}, {LanguageCode::ZH_HANS, 149}, {LanguageCode::ZH_HANT, 150},
    };
    for (const auto& [code, number] : numbers) EXPECT_EQ(static_cast<int>(code), number) << LanguageCodeName(code);

    // The loop casts each index to a code, so it relies on the numbers running from 0 to the count
    // without gaps. Each name must parse back both as written and in lower case.
    for (std::size_t i = 0; i < kLanguageCodeCount; ++i) {
        const auto code = static_cast<LanguageCode>(i);
        std::string lower = LanguageCodeName(code);
        // tolower is undefined for negative values other than EOF, and plain char may be signed,
        // hence the step through unsigned char.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(LanguageCodeParser::ParseLanguageCodeString(LanguageCodeName(code)), code) << i;
        EXPECT_EQ(LanguageCodeParser::ParseLanguageCodeString(lower), code) << lower;
    }
    // 151 is one past ZH_HANT, the last code. A number without a name is written as its digits, so
    // the function still returns a usable text.
    EXPECT_EQ(LanguageCodeName(static_cast<LanguageCode>(151)), "151");
}

TEST(LanguageCode, TextThatNamesNoCodeParsesAsN) {
    // The parser takes the whole text or nothing. Numbers are refused even where a code has them
    // (25 is EN), a hyphen does not stand for the underscore, blanks are not trimmed, and extra
    // letters after a valid code make it unknown.
    for (const char* text : {"", "25", "143", "English", "PT-BR", " EN", "EN ", "PT_BRX", "ZH_HANSX", "\xC3\x89N"})
        EXPECT_EQ(LanguageCodeParser::ParseLanguageCodeString(text), LanguageCode::N) << text;
}

TEST(LanguageCode, LanguageNamesAreCaseSensitive) {
    EXPECT_EQ(LanguageCodeParser::ParseLanguageNameString("English"), LanguageCode::EN);
    EXPECT_EQ(LanguageCodeParser::ParseLanguageNameString("ChineseSimplified"), LanguageCode::ZH_HANS);
    EXPECT_EQ(LanguageCodeParser::ParseLanguageNameString("SerboCroatian"), LanguageCode::SH);
    EXPECT_EQ(LanguageCodeParser::ParseLanguageNameString("english"), LanguageCode::N);
    // Names and codes are parsed separately: "EN" is a code but no language name, so it gives N
    // here.
    EXPECT_EQ(LanguageCodeParser::ParseLanguageNameString("EN"), LanguageCode::N);
    EXPECT_EQ(LanguageCodeParser::ParseLanguageNameString("10"), LanguageCode::N);
    EXPECT_EQ(L::LanguageCodeFromLanguageName("German"), LanguageCode::DE) << "needs no runtime";
}

TEST(LanguageCode, EverySystemLanguageHasItsCode) {
    // The last two values lie outside the enumeration, one above and one below. They must give N,
    // so a lookup by number has to check both ends.
    const std::vector<std::pair<SystemLanguage, LanguageCode>> cases{
        {SystemLanguage::Afrikaans, LanguageCode::AF}, {SystemLanguage::Basque, LanguageCode::EU},
        {SystemLanguage::Chinese, LanguageCode::ZH},   {SystemLanguage::Dutch, LanguageCode::NL},
        {SystemLanguage::English, LanguageCode::EN},   {SystemLanguage::Greek, LanguageCode::EL},
        {SystemLanguage::Hebrew, LanguageCode::HE},    {SystemLanguage::Japanese, LanguageCode::JA},
        {SystemLanguage::Norwegian, LanguageCode::NO}, {SystemLanguage::Portuguese, LanguageCode::PT},
        {SystemLanguage::SerboCroatian, LanguageCode::SH}, {SystemLanguage::Spanish, LanguageCode::ES},
        {SystemLanguage::Vietnamese, LanguageCode::VI}, {SystemLanguage::ChineseSimplified, LanguageCode::ZH_HANS},
        {SystemLanguage::ChineseTraditional, LanguageCode::ZH_HANT}, {SystemLanguage::Unknown, LanguageCode::N},
        {static_cast<SystemLanguage>(43), LanguageCode::N}, {static_cast<SystemLanguage>(-1), LanguageCode::N},
    };
    for (const auto& [language, code] : cases)
        EXPECT_EQ(LanguageCodeParser::ParseSystemLanguage(language), code) << static_cast<int>(language);
    // Every name of the platform's enumeration maps as its number does.
    for (int i = 0; i < engine::kSystemLanguageCount; ++i) {
        const auto language = static_cast<SystemLanguage>(i);
        // This compares the two parsers only with each other, and two wrong answers that agree
        // would pass. The explicit pairs above are what tie the languages to the right codes.
        EXPECT_EQ(LanguageCodeParser::ParseLanguageNameString(engine::SystemLanguageName(language)),
                  LanguageCodeParser::ParseSystemLanguage(language)) << i;
    }
}

// The detector asks for the language through an interface, so a table row can choose it without an
// engine.
class FixedApplication : public IApplicationQuery {
public:
    explicit FixedApplication(SystemLanguage language) : language(language) {}
    SystemLanguage systemLanguage() const override { return language; }
    SystemLanguage language;
};

class FixedCountry : public ISystemInfoQuery {
public:
    explicit FixedCountry(std::string country) : country(std::move(country)) {}
    // The text is handed on as given, which lets the rows try lower case, an empty country and a
    // script name such as "Hans".
    std::string GetLocaleCountryCode() const override { return country; }
    std::string country;
};

TEST(LanguageDetection, SystemLanguageAndCountryGiveTheCodeAndItsPriorities) {
    // One row checks two steps: the code detected from the device, then the order in which tables
    // would be tried for it.
    struct Case {
        SystemLanguage language;
        const char* country;
        LanguageCode detected;
        std::vector<LanguageCode> priorities;
    };
    using C = LanguageCode;
    // The country counts only if it forms a known code with the language: Portuguese with BR gives
    // PT_BR, while AO has no such code and leaves PT. The match ignores case. ChineseSimplified is
    // already specific, so its country changes nothing. Each list goes from the detected code to
    // its base language and then EN, which is not repeated: English in IE gives EN alone. An
    // unknown language keeps N in front of EN.
    const std::vector<Case> cases{
        {SystemLanguage::Portuguese, "BR", C::PT_BR, {C::PT_BR, C::PT, C::EN}},
        {SystemLanguage::Portuguese, "PT", C::PT_PT, {C::PT_PT, C::PT, C::EN}},
        {SystemLanguage::Portuguese, "AO", C::PT, {C::PT, C::EN}},
        {SystemLanguage::Portuguese, "br", C::PT_BR, {C::PT_BR, C::PT, C::EN}},
        {SystemLanguage::Portuguese, "", C::PT, {C::PT, C::EN}},
        {SystemLanguage::English, "US", C::EN_US, {C::EN_US, C::EN}},
        {SystemLanguage::English, "GB", C::EN_GB, {C::EN_GB, C::EN}},
        {SystemLanguage::English, "AU", C::EN_AU, {C::EN_AU, C::EN}},
        {SystemLanguage::English, "IE", C::EN, {C::EN}},
        {SystemLanguage::French, "CA", C::FR_CA, {C::FR_CA, C::FR, C::EN}},
        {SystemLanguage::Chinese, "CN", C::ZH, {C::ZH, C::EN}},
        {SystemLanguage::Chinese, "Hans", C::ZH_HANS, {C::ZH_HANS, C::ZH, C::EN}},
        {SystemLanguage::ChineseSimplified, "CN", C::ZH_HANS, {C::ZH_HANS, C::ZH, C::EN}},
        {SystemLanguage::ChineseSimplified, "", C::ZH_HANS, {C::ZH_HANS, C::ZH, C::EN}},
        {SystemLanguage::ChineseSimplified, "US", C::ZH_HANS, {C::ZH_HANS, C::ZH, C::EN}},
        {SystemLanguage::German, "US", C::DE, {C::DE, C::EN}},
        {SystemLanguage::Unknown, "US", C::N, {C::N, C::EN}},
    };
    for (const Case& c : cases) {
        LanguageDetector detector(std::make_shared<FixedApplication>(c.language), std::make_shared<FixedCountry>(c.country));
        const LanguageCode detected = detector.DetectLanguage();
        const auto label = std::string(engine::SystemLanguageName(c.language)) + "/" + c.country;
        EXPECT_EQ(detected, c.detected) << label;
        // The list is built from the detected code, not the expected one, so a wrong detection
        // normally fails both checks of the row.
        EXPECT_EQ(LanguagePrioritiser().CreatePriorityList(detected), c.priorities) << label;
    }
}

TEST(LanguageDetection, RegionIsDroppedOnlyWhereItsBaseIsACode) {
    const LanguagePrioritiser prioritiser;
    EXPECT_EQ(prioritiser.GetNonLocaleLanguageCode(LanguageCode::PT_BR), LanguageCode::PT);
    EXPECT_EQ(prioritiser.GetNonLocaleLanguageCode(LanguageCode::ZH_HANT), LanguageCode::ZH);
    EXPECT_EQ(prioritiser.GetNonLocaleLanguageCode(LanguageCode::DE), LanguageCode::DE);
    EXPECT_EQ(prioritiser.GetNonLocaleLanguageCode(LanguageCode::N), LanguageCode::N);
    // A number outside the enumeration comes back unchanged and is not turned into N.
    EXPECT_EQ(prioritiser.GetNonLocaleLanguageCode(static_cast<LanguageCode>(200)), static_cast<LanguageCode>(200));
}

class DeviceDetection : public localisation_test::LocalisationTest {};

TEST_F(DeviceDetection, ReadsTheEnginesLanguageAndTheDevicesCountryAndLogsBoth) {
    engine::Engine engine;
    engine::Application::SetSystemLanguage(SystemLanguage::Portuguese);
    // The country comes from the activity plugin, so the answer must be in place before
    // DetectLanguage asks for it.
    platform::android::ActivityPlugin::Current().Answer("getLocaleCountryCode", std::string("BR"));

    // These are the real queries, unlike in the table test above, so this covers the path from
    // engine and device to the code.
    LanguageDetector detector(std::make_shared<ApplicationQuery>(), std::make_shared<SystemInfoQuery>());
    EXPECT_EQ(detector.DetectLanguage(), LanguageCode::PT_BR);
    // The log shows the raw inputs, not the resulting code, with the language before the country.
    EXPECT_THAT(log->Messages("LanguageDetector"), ElementsAre("System Language = Portuguese", "Locale = BR"));
}

TEST(DeviceLanguage, IsEnglishUntilSet) {
    // A new engine starts in English, so a language chosen under another engine must not show
    // through here.
    engine::Engine engine;
    EXPECT_EQ(engine::Application::systemLanguage(), SystemLanguage::English);
    // Written through the instance and read through the static function: both must reach the same
    // value.
    engine.application().systemLanguage = SystemLanguage::Japanese;
    EXPECT_EQ(engine::Application::systemLanguage(), SystemLanguage::Japanese);
    EXPECT_EQ(engine::SystemLanguageName(SystemLanguage::ChineseTraditional), "ChineseTraditional");
    EXPECT_EQ(engine::SystemLanguageName(static_cast<SystemLanguage>(43)), "");
}

}  // namespace
