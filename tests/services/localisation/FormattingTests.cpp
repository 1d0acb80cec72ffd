// Numbers, short dates and countdowns per language, and the line-break marks of Chinese and Japanese.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/localisation/L.h"
#include "services/localisation/LanguageFormatters.h"
#include "services/localisation/StringFormatter.h"
#include "tests/services/localisation/LocalizationFakes.h"

namespace {

using namespace VantrelModules::Localization;
using runtime::util::DateTime;

// The options go in before the culture, so each use also checks that SetCulture carries the
// separator into the culture it makes.
StringFormatter SpaceSeparated(LanguageCode code) {
    StringFormatter formatter;
    formatter.ApplyFormatOptions({U' '});
    formatter.SetCulture(code);
    return formatter;
}

// Languages with a culture of their own. PT_BR is listed but plain PT is not: PT formats as en-US,
// as the next test checks.
const LanguageCode kCulturedLanguages[] = {LanguageCode::PT_BR, LanguageCode::EN_GB, LanguageCode::EN_US, LanguageCode::DA,
                                           LanguageCode::DE,    LanguageCode::EN,    LanguageCode::ES,    LanguageCode::FR,
                                           LanguageCode::IT,    LanguageCode::NO,    LanguageCode::PL,    LanguageCode::SV,
                                           LanguageCode::TR,    LanguageCode::NL};

TEST(NumberFormatting, TheOverrideSeparatesThousandsWithASpaceInEveryCulture) {
    for (LanguageCode code : kCulturedLanguages) {
        const StringFormatter formatter = SpaceSeparated(code);
        EXPECT_EQ(formatter.FormatNumberAsIntegerWithThousandSeparators(1234567), "1 234 567") << LanguageCodeName(code);
        // The sign is no digit of a group: -1234 has the groups 1 and 234, and the minus stays
        // directly in front of the first.
        EXPECT_EQ(formatter.FormatNumberAsIntegerWithThousandSeparators(-1234), "-1 234") << LanguageCodeName(code);
    }
}

TEST(NumberFormatting, OtherLanguagesUseEnUsAndTheOptionsSurviveACultureChange) {
    // None of these four has its own culture, including N, which stands for no known language. The
    // date 3/5/2024 is 5 March with the month first, so it confirms en-US independently of the
    // culture's name.
    for (LanguageCode code : {LanguageCode::JA, LanguageCode::ZH_HANS, LanguageCode::N, LanguageCode::PT}) {
        StringFormatter formatter = SpaceSeparated(code);
        EXPECT_EQ(formatter.GetCulture().name, "en-US") << LanguageCodeName(code);
        EXPECT_EQ(formatter.FormatNumberAsIntegerWithThousandSeparators(1234567), "1 234 567");
        EXPECT_EQ(formatter.FormatDateTimeAsShortDate(DateTime(2024, 3, 5)), "3/5/2024");
    }
    // The steps below build on one another, as the formatter keeps both its options and its
    // culture between calls. Changing their order changes the expected texts.
    StringFormatter plain;
    plain.SetCulture(LanguageCode::DE);
    EXPECT_EQ(plain.FormatNumberAsIntegerWithThousandSeparators(1234567), "1.234.567") << "no override";
    plain.ApplyFormatOptions({U'\u00A0'});
    plain.SetCulture(LanguageCode::EN);
    EXPECT_EQ(plain.FormatNumberAsIntegerWithThousandSeparators(1234567), "1\u00A0234\u00A0567") << "applied again";
    // Empty options do not rebuild the culture, so the no-break space from the previous step is
    // still in use. The comma of EN returns only with the next SetCulture call.
    plain.ApplyFormatOptions({});
    EXPECT_EQ(plain.FormatNumberAsIntegerWithThousandSeparators(1234567), "1\u00A0234\u00A0567")
        << "dropping the override keeps the culture it made";
    plain.SetCulture(LanguageCode::EN);
    EXPECT_EQ(plain.FormatNumberAsIntegerWithThousandSeparators(1234567), "1,234,567");
}

TEST(NumberFormatting, EachCultureGroupsByItsOwnSeparator) {
    // French groups with U+202F and Swedish with U+00A0. Both look like a plain space in a failure
    // message, so they are written as escapes. Japanese gets the comma through en-US.
    const std::vector<std::pair<LanguageCode, const char*>> cases{
        {LanguageCode::EN, "1,234,567"},          {LanguageCode::DE, "1.234.567"},
        {LanguageCode::PT_BR, "1.234.567"},       {LanguageCode::FR, "1\u202F234\u202F567"},
        {LanguageCode::SV, "1\u00A0234\u00A0567"}, {LanguageCode::JA, "1,234,567"},
    };
    for (const auto& [code, text] : cases) {
        StringFormatter formatter;
        formatter.SetCulture(code);
        EXPECT_EQ(formatter.FormatNumberAsIntegerWithThousandSeparators(1234567), text) << LanguageCodeName(code);
    }
}

TEST(NumberFormatting, GroupsEveryMagnitude) {
    const StringFormatter formatter = SpaceSeparated(LanguageCode::EN);
    // The values sit on both sides of the group limits: 999 has no separator and 1000 has the
    // first one. The smallest 32-bit number is included because its magnitude, 2147483648, does
    // not fit in 32 signed bits.
    const std::vector<std::pair<std::int64_t, const char*>> cases{
        {0, "0"}, {7, "7"}, {999, "999"}, {1000, "1 000"}, {-1000, "-1 000"}, {100000, "100 000"}, {-999999, "-999 999"},
        {std::numeric_limits<std::int32_t>::min(), "-2 147 483 648"},
    };
    for (const auto& [number, text] : cases) {
        EXPECT_EQ(formatter.FormatNumberAsIntegerWithThousandSeparators(number), text);
        // Every number in the table can be held exactly by a double, so both overloads must give
        // the same text.
        EXPECT_EQ(formatter.FormatNumberAsIntegerWithThousandSeparators(static_cast<double>(number)), text);
    }
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. -0.4 rounds to zero and must
    // lose its sign. 1e20 is beyond the 64-bit integer range, so the double overload cannot simply
    // convert to an integer first.
    const std::vector<std::pair<double, const char*>> doubles{
        {2.5, "2"}, {3.5, "4"}, {1234.6, "1 235"}, {-0.4, "0"}, {-2.6, "-3"}, {1e20, "100 000 000 000 000 000 000"},
    };
    for (const auto& [number, text] : doubles) EXPECT_EQ(formatter.FormatNumberAsIntegerWithThousandSeparators(number), text) << number;
}

TEST(ShortDates, FollowTheCulture) {
    // Day and month differ and both have one digit, so the order and the leading zeros show.
    // Turkish, for example, pads only the month: 5.03.2024. The time of day must leave no trace in
    // the text.
    const DateTime date(2024, 3, 5, 17, 45, 0);
    const std::vector<std::pair<LanguageCode, const char*>> cases{
        {LanguageCode::EN, "3/5/2024"},     {LanguageCode::EN_GB, "05/03/2024"}, {LanguageCode::DE, "05.03.2024"},
        {LanguageCode::PT_BR, "05/03/2024"}, {LanguageCode::SV, "2024-03-05"},   {LanguageCode::NL, "5-3-2024"},
        {LanguageCode::TR, "5.03.2024"},    {LanguageCode::DA, "05.03.2024"},   {LanguageCode::PL, "05.03.2024"},
        {LanguageCode::JA, "3/5/2024"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(SpaceSeparated(code).FormatDateTimeAsShortDate(date), text) << LanguageCodeName(code);
}

// The unit texts go through L, so these run over a German table.
class Countdowns : public localisation_test::LocalisationTest {
protected:
    Countdowns() {
        localisation_test::Table table;
        // The source " days" starts with a blank because the number is put directly before it: "2"
        // and " Tage" make "2 Tage". A single day has a source text of its own instead of a number
        // and a unit.
        table.sources = {"1 day", " days", "d", "h", "m"};
        table.languages["DE"] = {"1 Tag", " Tage", "T", "Std", "Min"};
        // The returned pointer is not kept, as the tests reach the runtime through L, where Boot
        // has set it.
        Boot(table, LanguageCode::DE);
    }
};

TEST_F(Countdowns, FollowTheirOptions) {
    using O = TimeFormatOptions;
    struct Case {
        int seconds;
        TimeFormatOptions options;
        const char* text;
    };
    // Zero and negative times give the finished text, and a started day is not rounded up: 172799
    // seconds are one second short of two days and show "1 Tag". 90000 is 86400 + 3600, so the
    // detailed form says "1T 1Std". With days disallowed as well, that option wins and gives
    // 25:00:00. 200000 is 55 hours (198000), 33 minutes (1980) and 20 seconds. Thirty seconds in
    // detailed hours give an empty text, not the finished one, as time is still left.
    const Case cases[] = {
        {0, O::None, "Zeit!"},
        {-5, O::None, "Zeit!"},
        {1, O::None, "00:00:01"},
        {86399, O::None, "23:59:59"},
        {86400, O::None, "1 Tag"},
        {172799, O::None, "1 Tag"},
        {172800, O::None, "2 Tage"},
        {3599, O::HideHoursIfZero, "59:59"},
        {3600, O::HideHoursIfZero, "01:00:00"},
        {90000, O::DetailedDaysFormatting, "1T 1Std"},
        {86400, O::DetailedDaysFormatting, "1T"},
        {3600, O::DetailedDaysFormatting, "01:00:00"},
        {50 * 3600, O::DisallowDaysFormatting, "50:00:00"},
        {3599, O::All, "59:59"},
        {200000, O::All, "55:33:20"},
        {90000, O::DisallowDaysFormatting | O::DetailedDaysFormatting, "25:00:00"},
        {3660, O::DetailedHoursFormatting, "1Std1Min"},
        {30, O::DetailedHoursFormatting, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(L::FormatSecondsAsColumnSeparated(c.seconds, "Zeit!", c.options), c.text)
            << c.seconds << " options " << static_cast<int>(c.options);
    // All does not include the detailed forms, whatever its name suggests: above, it hides zero
    // hours and disallows days, and 200000 seconds stay in columns.
    EXPECT_EQ(static_cast<int>(O::All), 3);
    // In the overload with a bool, true allows days and false counts the hours on past 23.
    EXPECT_EQ(L::FormatSecondsAsColumnSeparated(86400, "Zeit!", true), "1 Tag");
    EXPECT_EQ(L::FormatSecondsAsColumnSeparated(86400, "Zeit!", false), "24:00:00");
}

TEST_F(Countdowns, DetailedHoursNameHoursAndMinutes) {
    // No culture is set here, as the texts hold only plain numbers and unit names. The unit names
    // come from L, which is why this test needs the German fixture.
    const StringFormatter formatter;
    EXPECT_EQ(formatter.FormatDetailedHours(59), "");
    EXPECT_EQ(formatter.FormatDetailedHours(60), "1Min");
    EXPECT_EQ(formatter.FormatDetailedHours(3600), "1Std");
    EXPECT_EQ(formatter.FormatDetailedHours(3660), "1Std1Min");
    // Seconds below a full minute are dropped, and hours are not turned into days: 360059 seconds
    // are 100 hours and 59 seconds, shown as "100Std".
    EXPECT_EQ(formatter.FormatDetailedHours(100 * 3600 + 59), "100Std");
}

// Through L: 64-bit numbers keep every digit (a trip through double would lose the last ones).
TEST_F(Countdowns, TheFacadeFormatsNumbersAndDatesInTheLanguagesCulture) {
    EXPECT_EQ(L::FormatNumber(1234567), "1 234 567");
    // This is 2^53 + 1, the first positive integer a double cannot hold; through a double it would
    // end in 992.
    EXPECT_EQ(L::FormatNumber(std::int64_t{9007199254740993}), "9 007 199 254 740 993");
    EXPECT_EQ(L::FormatNumber(std::numeric_limits<std::int64_t>::max()), "9 223 372 036 854 775 807");
    // The smallest 64-bit number has no positive counterpart in its type, so a formatter that
    // negates it to get the digits would overflow.
    EXPECT_EQ(L::FormatNumber(std::numeric_limits<std::int64_t>::min()), "-9 223 372 036 854 775 808");
    EXPECT_EQ(L::FormatDateTimeAsShortData(DateTime(2024, 12, 24)), "24.12.2024");
    // Here new options take effect at once: the next number already uses the underscore, with no
    // change of language between.
    L::SetLocalizationFormatOptions({U'_'});
    EXPECT_EQ(L::FormatNumber(std::int64_t{-1234567}), "-1_234_567");
}

TEST(FormatterPicker, GivesTheApplyingFormattersInTheOrderOfAdding) {
    LanguageFormatterPicker picker;
    auto chinese = std::make_shared<ChineseWordWrappingFormatter>();
    auto japanese = std::make_shared<JapaneseWordWrappingFormatter>();
    // A second formatter of the same type is a separate entry, not a duplicate to drop. The
    // Japanese one is added between the two, so the order must also survive the filtering.
    auto secondChinese = std::make_shared<ChineseWordWrappingFormatter>();
    picker.AddFormatter(chinese);
    picker.AddFormatter(japanese);
    picker.AddFormatter(secondChinese);
    using Formatters = std::vector<std::shared_ptr<ILanguageFormatter>>;
    // The vectors compare shared pointers, so this checks the very instances and not just their
    // types.
    EXPECT_EQ(picker.GetFormattersForLanguage(LanguageCode::ZH_HANT), (Formatters{chinese, secondChinese}));
    EXPECT_EQ(picker.GetFormattersForLanguage(LanguageCode::ZH), (Formatters{chinese, secondChinese}));
    EXPECT_EQ(picker.GetFormattersForLanguage(LanguageCode::JA), (Formatters{japanese}));
    EXPECT_TRUE(picker.GetFormattersForLanguage(LanguageCode::EN).empty());
    EXPECT_TRUE(picker.GetFormattersForLanguage(LanguageCode::N).empty());
}

// "|" in an expected text stands for the carriage return of a mark.
std::string Marks(std::string text) {
    // The text is taken by value and changed in place, one byte for one byte. An expected text
    // cannot contain a real "|", as it would become a carriage return.
    for (char& c : text)
        if (c == '|') c = '\r';
    return text;
}

TEST(LineBreaks, MarkAfterWideCharactersUnlessTheRulesForbid) {
    const ChineseWordWrappingFormatter chinese;
    const JapaneseWordWrappingFormatter japanese;
    struct Case {
        const char* label;
        const char* input;
        const char* chineseText;
        const char* japaneseText;
    };
    // A mark is due once four characters are counted, and comes after the first wide character
    // from there on that the rules let end a line; then the count restarts. In "一二三「四五" the
    // opening bracket is fourth but may not end a line, so the mark waits for 四. In "一二三a四" the
    // fourth is ASCII, so it waits as well. After a wide blank the count starts anew, so 四五六七 gets
    // its mark at the very end. The last rows differ where Japanese has stricter rules for small
    // kana and the ellipsis.
    const Case cases[] = {
        {"three characters", "一二三", "一二三", "一二三"},
        {"ASCII only", "Play again, now!", "Play again, now!", "Play again, now!"},
        {"every four", "一二三四五六七八九", "一二三四|五六七八|九", "一二三四|五六七八|九"},
        {"may not begin a line", "一二三四。五六", "一二三四。|五六", "一二三四。|五六"},
        {"may not end a line", "一二三「四五", "一二三「四|五", "一二三「四|五"},
        {"wide blank resets without a mark", "一二三\u3000四五六七", "一二三\u3000四五六七|", "一二三\u3000四五六七|"},
        {"ASCII counts but takes no mark", "abc一二", "abc一|二", "abc一|二"},
        {"ASCII at the count keeps counting", "一二三a四", "一二三a四|", "一二三a四|"},
        {"small kana may not begin a Japanese line", "アイウエット", "アイウエ|ット", "アイウエッ|ト"},
        {"never split around an ellipsis", "あいうえ…お", "あいうえ|…お", "あいうえ…お|"},
        {"a pair is one character", "一二三\U00020000四", "一二三\U00020000|四", "一二三\U00020000|四"},
    };
    for (const Case& c : cases) {
        // Both formatters see the same input, so a rule that belongs to only one language shows up
        // as a difference between the two columns.
        EXPECT_EQ(chinese.ApplyFormatting(c.input), Marks(c.chineseText)) << c.label;
        EXPECT_EQ(japanese.ApplyFormatting(c.input), Marks(c.japaneseText)) << c.label;
    }
    EXPECT_TRUE(chinese.DoesApplyToLanguage(LanguageCode::ZH_HANS));
    EXPECT_FALSE(chinese.DoesApplyToLanguage(LanguageCode::JA));
    EXPECT_TRUE(japanese.DoesApplyToLanguage(LanguageCode::JA));
    EXPECT_FALSE(japanese.DoesApplyToLanguage(LanguageCode::ZH));
}

}  // namespace
