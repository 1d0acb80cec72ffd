// Tests of parsing a link into its domain, path and parameters.
#include <gtest/gtest.h>

#include "services/device/deeplinks/DeepLink.h"

using VantrelModules::DeepLinking::DeepLink;

namespace {

struct ParseCase {
    const char* url;
    bool valid;
    const char* domain;
    std::vector<std::string> path;
    std::map<std::string, std::string> parameters;
};

TEST(DeepLinkTest, SplitsDomainPathAndQuery) {
    const std::vector<ParseCase> cases{
        {"scheme://engagement-reward/abc123", true, "engagement-reward", {"abc123"}, {}},
        {"scheme://season-pass/?a=1&b&c=x=y", true, "season-pass", {}, {{"a", "1"}, {"c", "x=y"}}},
        {"scheme://engagement-reward//one//two/", true, "engagement-reward", {"one", "two"}, {}},
        {"scheme://engagement-reward", true, "engagement-reward", {}, {}},
        {"my-app+x.1://season-pass?a=1&a=2#top", true, "season-pass", {}, {{"a", "2"}}},
        {"scheme://engagement-reward/a?=v&k=", true, "engagement-reward", {"a"}, {{"", "v"}, {"k", ""}}},
        {"", false, "", {}, {}},
        {"engagement-reward/abc123", false, "", {}, {}},
        {"scheme:engagement-reward/abc123", false, "", {}, {}},
        {"1scheme://engagement-reward/abc", false, "", {}, {}},
        {"://engagement-reward/abc", false, "", {}, {}},
        {"scheme:///abc", false, "", {}, {}},
        {"scheme://engagement reward/abc", false, "", {}, {}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.url);
        const DeepLink link(c.url);
        EXPECT_EQ(link.GetUrl(), c.url);
        EXPECT_EQ(link.IsValid(), c.valid);
        EXPECT_EQ(link.GetDomain(), c.domain);
        EXPECT_EQ(link.GetPath(), c.path);
        EXPECT_EQ(link.GetParameters(), c.parameters);
    }
}

}  // namespace
