// Tests of finding links in an answer: the scanner against the search expression itself, the
// scheme rules, the validation of a collection, and opening a link.
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Engine.h"
#include "game/support/model/UrlExtraction.h"

namespace url_extraction_test {

namespace US = VantrelModules::UserSupport;

// Checks how links are found in a support answer, given an https scheme, validated and opened. The
// hand-written scanner is held to the two expressions kept here as references: its matches must
// equal those of the search expression, and the collection's check must agree with the validation
// expression. Links pass from the scanner through the parser, which settles the scheme, into a
// UrlCollection, which refuses invalid ones.
const char* const kSearch =
    R"([(http(s)?):\/\/(www\.)?a-zA-Z0-9@:%._\+~#=]{2,256}\.[a-z]{2,6}\b([-a-zA-Z0-9@:%_\+.~#?&//=]*))";
// Needs a word boundary before https, at least one character other than white space after the
// slashes, and a match that ends at a word boundary.
const char* const kValidation = R"(\b(?:https:\/\/)\S+\b)";

std::vector<std::string> RegexMatches(const std::string& text) {
    // Static, so the expression is compiled once and not on each of the thousands of calls from
    // the random texts.
    static const std::regex search(kSearch);
    std::vector<std::string> matches;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), search); it != std::sregex_iterator(); ++it) {
        matches.push_back(it->str());
    }
    return matches;
}

// The scanner returns views, which are copied into strings so the result can be compared with the
// expression's matches.
std::vector<std::string> ScannerMatches(const std::string& text) {
    std::vector<std::string> matches;
    for (std::string_view match : US::RegexUrlsTextParser::FindMatches(text)) matches.emplace_back(match);
    return matches;
}

// In the search expression everything up to the first closing bracket is one set of characters, so
// the scheme and www are not separate parts. A match is 2 to 256 characters of that set, a dot, 2
// to 6 lowercase letters ending at a word boundary, and an optional tail.
TEST(UrlExtractionTest, TheScannerFindsWhatTheSearchExpressionFinds) {
    // The long runs test the limit of 256. With 300 letters before ".com" the match can only begin
    // at the 45th letter, which leaves 256; with 255 before ".org/tail" it takes the whole text.
    const std::vector<std::string> written{
        "",
        "no links here",
        "see www.example.com for more",
        "http://example.com/a/b?c=d&e=f#top and https://shop.example.org/x",
        "EXAMPLE.COM is shouted",
        "mixed Example.Com and example.Com",
        "a.bc.de",
        "ends with a dot example.com.",
        "(www.example.com) in brackets",
        "too long a top level: example.abcdefg, just right: example.abcdef",
        "followed by a word char: example.com_x example.co1",
        "mail me at ann@mail.example.net today",
        "x.y z.ab v.abc:8080/path",
        "twice: go.to go.to",
        "a query naming another: http://site.com/login?next=http://other.org/home",
        std::string(300, 'a') + ".com",
        std::string(255, 'b') + ".org/tail",
        "::..//..ab.cd",
    };
    for (const std::string& text : written) EXPECT_EQ(ScannerMatches(text), RegexMatches(text)) << text;

    // Texts drawn from the characters that matter, many short ones, always the same.
    std::mt19937 random(190);
    const std::string alphabet = "abcxyzAZ09._:/?#=&-()@ %~+\t";
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        // Gives lengths from 0 to 23, so the empty text is drawn as well. Short texts make near
        // misses around dots and word ends frequent.
        const int length = static_cast<int>(random() % 24);
        for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        // Stops at the first difference, and the quotes around the text make blanks and tabs at
        // its ends visible.
        ASSERT_EQ(ScannerMatches(text), RegexMatches(text)) << '"' << text << '"';
    }
}

TEST(UrlExtractionTest, EveryLinkComesBackWithHttps) {
    struct Case {
        const char* text;
        std::vector<std::string> urls;
    };
    const Case cases[] = {
        {"Look at www.example.com please", {"https://www.example.com"}},
        {"Our page: example.org/help?id=3", {"https://example.org/help?id=3"}},
        {"http://example.com/path?q=1&r=two#frag", {"https://example.com/path?q=1&r=two#frag"}},
        {"https://secure.example.com/x stays", {"https://secure.example.com/x"}},
        {"http://site.com/login?next=http://other.org/home", {"https://site.com/login?next=http://other.org/home"}},
        {"go.io and go.io", {"https://go.io", "https://go.io"}},
        {"a.io: one character before the dot is too few", {}},
        {"no dot and two letters here", {}},
        {"WWW.EXAMPLE.COM", {}},
        {"version 2.10.3", {}},
    };
    // One parser handles all the texts, so nothing from an earlier text may appear in a later
    // result.
    US::RegexUrlsTextParser parser;
    for (const Case& c : cases) {
        const US::UrlCollection links = parser.ParseFrom(c.text);
        EXPECT_EQ(links.Urls(), c.urls) << c.text;
        EXPECT_EQ(links.Count(), c.urls.size()) << c.text;
        EXPECT_EQ(links.IsEmpty(), c.urls.empty()) << c.text;
    }
}

TEST(UrlExtractionTest, ACollectionRefusesALinkTheValidationExpressionFindsNothingIn) {
    const std::regex validation(kValidation);
    struct Case {
        const char* url;
        bool valid;
    };
    for (const Case& c : {Case{"https://example.com", true}, Case{"http://example.com", false}, Case{"example.com", false},
                          Case{"see https://x", true}, Case{"xhttps://example.com", false}, Case{"https://", false},
                          Case{"https:// example.com", false}, Case{"https://.../a", true}, Case{"https://...", false}}) {
        EXPECT_EQ(US::UrlCollection::IsValid(c.url), c.valid) << c.url;
        EXPECT_EQ(std::regex_search(std::string(c.url), validation), c.valid) << c.url << " (the expression)";
    }
    // One bad link makes the whole collection fail, even beside a good one, and the message names
    // the link that was refused.
    try {
        US::UrlCollection({"https://fine.com", "http://example.com"});
        FAIL() << "no exception";
    } catch (const US::InvalidUrlException& e) {
        EXPECT_STREQ(e.what(), "Url http://example.com is not valid.");
    }
    EXPECT_TRUE(US::UrlCollection({}).IsEmpty());
}

// In the repeated piece a digit follows each pair of letters, so after ".cd" comes "1", there is
// no word boundary, and no top-level part is found.
TEST(UrlExtractionTest, ALongAnswerIsScannedWhole) {
    // Long runs of the host characters with dots but no top-level part, then one link: what makes a
    // backtracking engine try every start against every length.
    std::string answer;
    while (answer.size() < 10'000) answer += "ab1.cd1.ef9.";
    // The leading blank ends the run before it. Without it the link would take in characters from
    // that run, since dots and digits belong to the same set.
    answer += " www.found.net/end";
    std::string spaced;
    // Here each dot is followed by a blank, so 2000 candidates fail before the real link at the
    // very end.
    for (int i = 0; i < 2000; ++i) spaced += "word. ";
    spaced += "last.org";
    US::RegexUrlsTextParser parser;
    EXPECT_EQ(parser.ParseFrom(answer).Urls(), (std::vector<std::string>{"https://www.found.net/end"}));
    EXPECT_EQ(parser.ParseFrom(spaced).Urls(), (std::vector<std::string>{"https://last.org"}));
    // A million host characters without a single dot must still come to an end with no match.
    EXPECT_EQ(parser.ParseFrom(std::string(1'000'000, 'a')).Count(), 0u);
}

// The service is given no engine, yet the link arrives in this one's list, so the Engine has to be
// alive before Open is called.
TEST(UrlExtractionTest, OpeningHandsTheLinkToTheEngine) {
    engine::Engine engine;
    US::EngineUrlService().Open("https://example.com/help");
    EXPECT_EQ(engine.application().openedUrls, (std::vector<std::string>{"https://example.com/help"}));
}

}  // namespace url_extraction_test
