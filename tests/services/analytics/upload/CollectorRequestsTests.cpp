// Collector requests: the header list and its order, the signature and the package-signature
// digest against computed vectors, return-code names, and the choice of a collector per user.
#include "services/analytics/upload/CollectorRequests.h"
#include "tests/services/analytics/events/AnalyticsFakes.h"

#include <gtest/gtest.h>

namespace A = VantrelModules::Analytics;

namespace {

const std::string kSecret = "01234567-89ab-cdef-0123-456789abcdef";
const std::string kEmptyBody = R"({"eventList":[]})";
const std::string kSignature = "b24f337f4dba56a17e3c94b03eeb7e078094acb6d4fe680d15769b9694dcc7e1";

A::PackageFacts Package() { return {"com.example.bubbles", "5.1.3", "412", "TESTSIG"}; }

std::vector<std::string> Names(const engine::HeaderList& headers) {
    std::vector<std::string> names;
    for (const auto& [name, value] : headers) names.push_back(name);
    return names;
}

}  // namespace

TEST(SignatureEncoder, SignsTheExactBytesAndDigestsThePackageSignature) {
    EXPECT_EQ(A::SignatureEncoder::Encode(kSecret, kEmptyBody), kSignature);
    EXPECT_EQ(A::SignatureEncoder::GenerateApkSignature("TESTSIG", kSignature), "3b79b4ff2d8a76f905fc0c83bf4d6e4b");
    // The same JSON written with a space is other bytes, and another signature.
    EXPECT_NE(A::SignatureEncoder::Encode(kSecret, R"({"eventList": []})"), kSignature);
}

TEST(UploadHeaders, EveryHeaderOnceInOrderWithTheInstallIdLast) {
    auto installId = std::make_shared<analytics_test::MemoryInstallId>();
    installId->id = "install-7";
    auto android = std::make_shared<A::AndroidSignatureHeadersGenerator>(A::SigningSecret{"vantrel", kSecret}, "TESTSIG");
    const A::UploadHeadersBuilderWithInstallId withId(Package(), android, installId);
    const engine::HeaderList headers = withId.ConfigureHTTPHeaders(kEmptyBody);
    const engine::HeaderList expected{
        {"Content-Type", "application/json"},
        {"x-vantrel-analytics-bundle-identifier", "com.example.bubbles"},
        {"x-vantrel-analytics-app-version-name", "5.1.3"},
        {"x-vantrel-analytics-app-version-code", "412"},
        {"x-vantrel-analytics-secret-id", "vantrel"},
        {"x-vantrel-analytics-signature", kSignature},
        {"x-vantrel-analytics-apk-signature", "3b79b4ff2d8a76f905fc0c83bf4d6e4b"},
        {"x-vantrel-install-id", "install-7"},
    };
    EXPECT_EQ(headers, expected);

    const A::UploadHeadersBuilderWithoutInstallId withoutId(Package(), android);
    EXPECT_EQ(withoutId.ConfigureHTTPHeaders(kEmptyBody).back(), (std::pair<std::string, std::string>{"x-vantrel-install-id", "UNKNOWN"}));

    auto plain = std::make_shared<A::DefaultSignatureHeadersGenerator>(A::SigningSecret{"vantrel", kSecret});
    EXPECT_EQ(Names(A::UploadHeadersBuilderWithoutInstallId(Package(), plain).ConfigureHTTPHeaders(kEmptyBody)),
              (std::vector<std::string>{"Content-Type", "x-vantrel-analytics-bundle-identifier", "x-vantrel-analytics-app-version-name",
                                        "x-vantrel-analytics-app-version-code", "x-vantrel-analytics-secret-id",
                                        "x-vantrel-analytics-signature", "x-vantrel-install-id"}));
}

TEST(UploadHeaders, PackageFactsComeFromTheSystemInformation) {
    analytics_test::FakeSystemInfo info;
    const A::PackageFacts facts = A::PackageFacts::FromSystemInfo(info);
    EXPECT_EQ(facts.bundleIdentifier, "com.example.bubbles");
    EXPECT_EQ(facts.versionName, "5.1.3");
    EXPECT_EQ(facts.versionCode, "412");
    EXPECT_EQ(facts.signature, "AppSig");
}

TEST(ReturnCodes, NamedOrShownAsTheirNumber) {
    struct Case {
        std::int32_t code;
        const char* name;
        bool failsOver;
    };
    const Case cases[] = {
        {0, "NoError", false},          {-1, "MissingBody", false},         {-5, "InvalidSignature", false},
        {-999, "-999", false},          {-1000, "RetryLater", true},        {-1001, "Overloaded", true},
        {-10000, "ClientConnectionError", true}, {-20000, "UnexpectedResponse", true}, {7, "7", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(A::ReturnCodeName(c.code), c.name);
        EXPECT_EQ(A::IsCollectorUnusable(c.code), c.failsOver) << c.code;
    }
}

TEST(CollectorLoadBalancer, ChoosesByTheUserIdHashAndFailsOverInTurn) {
    struct Case {
        const char* userId;
        int first;
    };
    // "abc" hashes to 1099313834 (even), "device-b" to an odd value.
    for (const Case& c : {Case{"abc", 0}, Case{"", 0}, Case{"device-b", 1}}) {
        A::CollectorLoadBalancer balancer(c.userId, {"https://main/", "https://eu/"});
        EXPECT_EQ(balancer.ActiveIndex(), c.first) << c.userId;
        balancer.FailoverToNextCollector();
        EXPECT_EQ(balancer.ActiveIndex(), 1 - c.first) << c.userId;
        balancer.FailoverToNextCollector();
        EXPECT_EQ(balancer.ActiveIndex(), c.first) << c.userId;
    }
    A::CollectorLoadBalancer single("device-b", {"https://only/"});
    single.FailoverToNextCollector();
    EXPECT_EQ(single.ActiveCollector(), "https://only/");
    A::CollectorLoadBalancer none("abc", {});
    none.FailoverToNextCollector();
    EXPECT_EQ(none.ActiveCollector(), "");
}

TEST(CollectorLoadBalancers, ResetReturnsEveryBalancerToItsUsersEndpoint) {
    auto first = std::make_shared<A::CollectorLoadBalancer>("abc", std::vector<std::string>{"a/", "b/", "c/"});
    auto second = std::make_shared<A::CollectorLoadBalancer>("device-b", std::vector<std::string>{"a/", "b/"});
    A::CollectorLoadBalancers all;
    all.Add(first);
    all.Add(second);
    const int firstStart = first->ActiveIndex();
    first->FailoverToNextCollector();
    second->FailoverToNextCollector();
    all.Reset();
    EXPECT_EQ(first->ActiveIndex(), firstStart);
    EXPECT_EQ(second->ActiveIndex(), 1);
    EXPECT_EQ(A::ServicePath("/count/v2/", "fablewick").GetPath(), "/count/v2/fablewick");
}

TEST(CollectorEndpointSettings, ProductionHasTwoCollectorsAndStagingOne) {
    const A::CollectorEndpointSettings settings;
    ASSERT_EQ(settings.productionCollectUrls.size(), 2u);
    ASSERT_EQ(settings.stagingCollectUrls.size(), 1u);
    for (const auto& url : settings.productionCollectUrls) EXPECT_TRUE(url.ends_with("/collect/v4/")) << url;
    EXPECT_EQ(settings.productionCountUrls.size(), 2u);
}
