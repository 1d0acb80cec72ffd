// The set-up pieces: the base URL with its stored override, and the merged targeting parameters.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/ILocalStorageString.h"
#include "services/web/request/envelope/CloudRequestConfiguration.h"
#include "services/web/request/setup/CloudUrl.h"
#include "services/web/request/setup/TargetingParameters.h"
#include "tests/services/web/request/RequestFakes.h"

using namespace VantrelModules::VantrelCloud::CloudUrlProviding;
using namespace VantrelModules::VantrelCloud::TargetingParameters;
namespace JSON = VantrelModules::JSON;
namespace Prefs = VantrelModules::VantrelPrefs;

namespace {

// A stored text that counts its writes.
class MemoryString : public Prefs::ILocalStorageString {
public:
    std::string text;
    bool exists = false;
    int saves = 0;
    void Save(const std::string& data) override {
        text = data;
        exists = true;
        ++saves;
    }
    std::string Load() override { return text; }
    bool Exists() override { return exists; }
    void Delete() override {
        text.clear();
        exists = false;
    }
};

std::shared_ptr<PersistableCloudUrlCache> CacheOver(const std::shared_ptr<MemoryString>& stored) {
    return std::make_shared<PersistableCloudUrlCache>(std::make_shared<Prefs::LocalStorageJSONObject<PersistableCloudUrl>>(stored));
}

class FixedInstallTime : public VantrelModules::InstallTimeTracking::IInstallTime {
public:
    int GetSecondsSinceFirstInstall() override { return 3600; }
};

class FixedParameters : public ITargetingParametersProvider {
public:
    explicit FixedParameters(JSON::HashtablePtr table) : table(std::move(table)) {}
    JSON::HashtablePtr GetAdditionalTargetingParameters() override { return table; }
    JSON::HashtablePtr table;
};

constexpr const char* kBuiltIn = "https://qrv-dev.vantrel.example/";

}  // namespace

TEST(CloudUrlTest, StoredNonEmptyOverrideWinsOverTheBuiltInUrl) {
    const struct {
        const char* stored;
        const char* expected;
    } cases[] = {
        {"", kBuiltIn},
        {R"({"cloudUrl":""})", kBuiltIn},
        {R"({"cloudUrl":"https://override.example"})", "https://override.example"},
        {"not json", kBuiltIn},
        {R"({"cloudUrl":5})", kBuiltIn},
    };
    for (const auto& c : cases) {
        auto stored = std::make_shared<MemoryString>();
        stored->text = c.stored;
        CloudUrlProvider provider(CacheOver(stored), kBuiltIn);
        EXPECT_EQ(provider.GetCloudUrl(), c.expected) << c.stored;
        EXPECT_EQ(stored->text, c.stored) << "reading never rewrites what is stored";
    }
}

TEST(CloudUrlTest, SetCloudUrlWritesOnlyAChange) {
    auto stored = std::make_shared<MemoryString>();
    stored->text = R"({"cloudUrl":"https://a.example"})";
    auto cache = CacheOver(stored);
    cache->SetCloudUrl("https://a.example");
    EXPECT_EQ(stored->saves, 0);
    cache->SetCloudUrl("https://b.example");
    EXPECT_EQ(stored->saves, 1);
    EXPECT_EQ(stored->text, R"({"cloudUrl":"https://b.example"})");
    EXPECT_EQ(CacheOver(stored)->GetCloudUrl(), "https://b.example");
}

TEST(TargetingParametersTest, BuiltInProviderGivesExactlyItsFiveKeys) {
    auto systemInfo = std::make_shared<webrequest_test::FakeSystemInfo>();
    TargetingParametersHandler handler;
    handler.RegisterTargetingParametersProvider(std::make_shared<CloudTargetingParametersProvider>(
        std::make_shared<FixedInstallTime>(), systemInfo, [] { return std::string("English"); }));
    JSON::HashtablePtr parameters = handler.GetTargetingParameters();
    std::vector<std::string> keys;
    for (const auto& [key, value] : *parameters) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"currentLocale", "deviceId", "deviceLanguage", "localeCountryCode",
                                              "secondsSinceInstall"}));
    EXPECT_EQ(parameters->getString("deviceLanguage"), "English");
    EXPECT_EQ(parameters->getInt("secondsSinceInstall"), 3600);
    EXPECT_EQ(parameters->getString("localeCountryCode"), "US");
    EXPECT_EQ(parameters->getString("currentLocale"), "en-US");
    EXPECT_EQ(parameters->getString("deviceId"), "abcdef12");
}

TEST(TargetingParametersTest, KeySuppliedTwiceRaisesNamingTheKey) {
    TargetingParametersHandler handler;
    handler.RegisterTargetingParametersProvider(std::make_shared<FixedParameters>(JSON::Hashtable::Make({{"levelId", 3}})));
    handler.RegisterTargetingParametersProvider(std::make_shared<FixedParameters>(JSON::Hashtable::Make({{"adGroup", "a"}, {"levelId", 4}})));
    try {
        (void)handler.GetTargetingParameters();
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Key duplication when adding: levelId");
    }
}

TEST(CloudRequestConfigurationTest, VersionCodeIsTheNumberOrZero) {
    auto systemInfo = std::make_shared<webrequest_test::FakeSystemInfo>();
    const std::pair<const char*, int> cases[] = {{"123", 123}, {"abc", 0}, {"", 0}};
    for (const auto& [text, number] : cases) {
        systemInfo->versionCode = text;
        VantrelModules::VantrelCloud::RequestManagement::CloudRequestConfiguration configuration(systemInfo, kBuiltIn, "s");
        EXPECT_EQ(configuration.VersionCode(), number) << text;
    }
}
