// Tests of the text, URL, asset-path, emoji, MD5 and sorting helpers.
#include "engine/scene/Engine.h"
#include "runtime/util/assets/AssetPathUtility.h"
#include "runtime/util/text/StringExtensions.h"
#include "runtime/util/text/URLHelper.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using namespace runtime::util;
using namespace VantrelModules::RuntimeTools;
using Table = std::unordered_map<std::string, std::string>;

TEST(StringExtensionsTest, ToConcatenatedString) {
    const std::vector<std::optional<std::string>> values{"1", std::nullopt, "a"};
    // A missing value becomes an empty field and keeps its comma, so positions in the joined text
    // still match the list.
    EXPECT_EQ(StringExtensions::ToConcatenatedString(values), "1,,a");
    // The text is exactly 4 units long, and a text that just meets the limit is not cut.
    EXPECT_EQ(StringExtensions::ToConcatenatedString(values, 4), "1,,a");
    EXPECT_EQ(StringExtensions::ToConcatenatedString({}, 4), "");
    const std::vector<std::optional<std::string>> ten{"abcdefghij"};
    // Ten units exceed the limit of 6, so two are kept and the dots added. A limit of 0, as in the
    // next check, means no limit.
    EXPECT_EQ(StringExtensions::ToConcatenatedString(ten, 6), "ab...");
    EXPECT_EQ(StringExtensions::ToConcatenatedString(ten, 0), "abcdefghij");
    // Limits count UTF-16 units and never split a character.
    const std::vector<std::optional<std::string>> accented{"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"};
    EXPECT_EQ(StringExtensions::ToConcatenatedString(accented, 6), "\xC3\xA9\xC3\xA9...");
    const std::vector<std::optional<std::string>> emoji{"a\xF0\x9F\x98\x80" "bcdef"};
    // The emoji takes two units, so keeping two would cut it after its first half; it is dropped
    // whole and "a" alone remains.
    EXPECT_EQ(StringExtensions::ToConcatenatedString(emoji, 6), "a...");
}

TEST(StringExtensionsTest, IsBase64String) {
    struct Case { const char* text; bool expected; };
    // The check looks at form: outer blanks are ignored, the length must be a multiple of four,
    // and '=' may stand only at the end. Inner blanks and the URL-style characters '-' and '_' are
    // refused.
    const Case cases[] = {
        {"", true}, {"QUJD", true}, {"  QUI= ", true}, {"QQ==", true}, {"Q===", true}, {"QUJ", false},
        {"QU JD", false}, {"QUJD=", false}, {"QU=D", false}, {"Q-_D", false},
    };
    for (const Case& c : cases) EXPECT_EQ(StringExtensions::IsBase64String(c.text), c.expected) << c.text;
}

// The decoded text is split at ';' and then at '='. Blanks, line breaks, quotes and outer braces
// are trimmed away, and pieces that are empty or lack '=' are skipped.
TEST(StringExtensionsTest, Base64StringToDictionary) {
    // {"a"= 1; b=two;;} and "x=1;\n y = 2 ; broken ;"
    EXPECT_EQ(StringExtensions::Base64StringToDictionary("eyJhIj0gMTsgYj10d287O30="), (Table{{"a", "1"}, {"b", "two"}}));
    EXPECT_EQ(StringExtensions::Base64StringToDictionary("eD0xOwogeSA9IDIgOyBicm9rZW4gOw=="), (Table{{"x", "1"}, {"y", "2"}}));
    // Empty input is a valid, empty table, while text that cannot be decoded gives nullopt, so
    // callers can tell the two apart. "Q===" passes IsBase64String but still fails to decode. A
    // repeated key throws instead.
    EXPECT_EQ(StringExtensions::Base64StringToDictionary(""), Table{});
    EXPECT_EQ(StringExtensions::Base64StringToDictionary("not base64!"), std::nullopt);
    EXPECT_EQ(StringExtensions::Base64StringToDictionary("Q==="), std::nullopt);
    // "a=1;a=2"
    EXPECT_THROW(StringExtensions::Base64StringToDictionary("YT0xO2E9Mg=="), std::invalid_argument);
}

TEST(URLHelperTest, DecodesAndParsesQueries) {
    // Decoding is a single pass, so the '+' that comes from %2B is not turned into a blank like a
    // literal '+'. Malformed escapes such as %zz and a cut-off %4 stay as written.
    EXPECT_EQ(URLHelper::UrlDecode("a%20b+c%2Bd%zz%4"), "a b c d%zz%4");
    EXPECT_EQ(URLHelper::ParseQueryParams("https://x.test/path?a=1&b&c=%20d+e"), (Table{{"a", "1"}, {"b", ""}, {"c", " d e"}}));
    // Without a '?' the whole text is taken as the query, and a pair is split at its first '=', so
    // the value may contain more of them.
    EXPECT_EQ(URLHelper::ParseQueryParams("k=v=w"), (Table{{"k", "v=w"}}));
    // An empty query still yields one pair, with an empty key and value.
    EXPECT_EQ(URLHelper::ParseQueryParams("?"), (Table{{"", ""}}));
    EXPECT_THROW(URLHelper::ParseQueryParams("a=1&a=2"), std::invalid_argument);
    // Keys are compared after decoding: %61 is "a", so this counts as a duplicate.
    EXPECT_THROW(URLHelper::ParseQueryParams("a=1&%61=2"), std::invalid_argument);
}

TEST(URLHelperTest, OpensOnlyWebAndStoreLinks) {
    engine::Engine running;
    struct Case { const char* url; bool allowed; };
    // The scheme decides, regardless of letter case, and an allowed scheme is still refused when
    // the link contains a blank or a line break.
    const Case cases[] = {
        {"https://example.test/page", true}, {"HTTP://example.test", true}, {"market://details?id=com.x", true},
        {"itms-apps://itunes.apple.com/app/id1", true}, {"file:///data/attachments/log.txt", false},
        {"javascript:alert(1)", false}, {"content://media/1", false}, {"intent://x#Intent;end", false},
        {"no-scheme", false}, {":empty", false}, {"https://ok.test/a b", false}, {"https://ok.test/\n", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(URLHelper::IsAllowedUrl(c.url), c.allowed) << c.url;
        EXPECT_EQ(URLHelper::OpenURL(c.url), c.allowed) << c.url;
    }
    EXPECT_TRUE(URLHelper::OpenFacebookApp("1234567890"));
    // The id becomes part of a URL, so text with path or query characters is refused, as is an
    // empty id.
    EXPECT_FALSE(URLHelper::OpenFacebookApp("../evil?x=1"));
    EXPECT_FALSE(URLHelper::OpenFacebookApp(""));
    const auto& opened = running.application().openedUrls;
    // Four allowed links from the table plus one page make five; refused links must leave no
    // entry. The order is that of the calls, so index 4 is the page.
    ASSERT_EQ(opened.size(), 5u);
    EXPECT_EQ(opened[2], "market://details?id=com.x");
    EXPECT_EQ(opened[4], "https://www.facebook.com/1234567890");
    EXPECT_TRUE(running.console().Contains("refused a link"));
}

TEST(AssetPathUtilityTest, ResourcePathsAndIdentifiers) {
    struct Case { const char* path; const char* resource; };
    // The path is cut after the first Resources folder, so a second one stays in the result. The
    // extension is dropped from the last segment only, which leaves the dot in "v1.2" alone. A
    // path without that folder loses just its extension.
    const Case cases[] = {
        {"Assets/Resources/Configuration/configuration.asset", "Configuration/configuration"},
        {"Assets/Resources/BuildProperties.asset", "BuildProperties"},
        {"Assets/[ModuleAssets]/Resources/Map/MapSystemSetup.asset", "Map/MapSystemSetup"},
        {"Assets/[Inventory]/Resources/InventoryMetaData", "InventoryMetaData"},
        {"Assets/Resources/v1.2/Item", "v1.2/Item"},
        {"Assets/Resources/Resources/x.y.asset", "Resources/x.y"},
        {"Loose/File.txt", "Loose/File"},
    };
    for (const Case& c : cases) EXPECT_EQ(AssetPathUtility::AssetPathToResourcePath(c.path), c.resource) << c.path;
    // Slash, backslash and colon become underscores, and just the last extension goes, so "d.e"
    // keeps its dot. A path with no extension throws.
    EXPECT_EQ(AssetPathUtility::AssetPathToUniqueIdentifier("Assets/a\\b:c/d.e.asset"), "Assets_a_b_c_d.e");
    EXPECT_THROW(AssetPathUtility::AssetPathToUniqueIdentifier("Assets/noext"), std::invalid_argument);
}

TEST(RuntimeToolsTest, StripEmojisAndMd5) {
    EXPECT_EQ(StringUtils::StripEmojis(""), "");
    // Accented, Cyrillic and Chinese characters take two or three bytes in UTF-8 and must survive;
    // being non-ASCII is not enough to be stripped.
    EXPECT_EQ(StringUtils::StripEmojis("caf\xC3\xA9 \xD0\x96\xE4\xB8\xAD!"), "caf\xC3\xA9 \xD0\x96\xE4\xB8\xAD!");
    EXPECT_EQ(StringUtils::StripEmojis("hi\xF0\x9F\x98\x80 there\xF0\x9F\x91\x8D"), "hi there");

    EXPECT_EQ(Md5Utilities::CreateMd5(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(Md5Utilities::CreateMd5("abc"), "900150983CD24FB0D6963F7D28E17F72");
    // Characters outside ASCII are hashed as '?', one per character, so different accented texts
    // can share a hash. An emoji also counts as one '?', despite its four bytes.
    EXPECT_EQ(Md5Utilities::CreateMd5("caf\xC3\xA9"), Md5Utilities::CreateMd5("caf?"));
    EXPECT_EQ(Md5Utilities::CreateMd5("\xF0\x9F\x98\x80"), Md5Utilities::CreateMd5("?"));
}

TEST(RuntimeToolsTest, SortComparers) {
    EXPECT_EQ(SortUtils::AscendingSort(5, 3), 2);
    EXPECT_EQ(SortUtils::DescendingSort(5, 3), -2);
    // INT_MIN - 1 does not fit in an int and a wrapped difference would have the wrong sign, so
    // just the sign is checked here.
    EXPECT_LT(SortUtils::AscendingSort(INT_MIN, 1), 0);
    EXPECT_GT(SortUtils::DescendingSort(INT_MIN, 1), 0);
    std::vector<int> amounts{3, INT_MIN, 7, INT_MAX};
    // std::sort needs a strict ordering, so the three-way result is compared with < 0; using <= 0
    // would break that requirement for equal elements.
    std::sort(amounts.begin(), amounts.end(), [](int a, int b) { return SortUtils::AscendingSort(a, b) < 0; });
    EXPECT_EQ(amounts, (std::vector<int>{INT_MIN, 3, 7, INT_MAX}));
}
