// The ad server client against the loopback ad server over real HTTP: the signature, the bodies, and
// every kind of answer (an ad, none, a refusal, garbage, an HTTP error, a time-out) as the ad cloud
// and the parser turn it into a result, a report and the last successful request time.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/reflection/ConstantsProvider.h"

#include "runtime/json/MiniJSON.h"
#include "services/ads/crosspromotion/AdServerCloud.h"
#include "tests/services/ads/crosspromotion/CrossPromotionFakes.h"

using namespace crosspromotion_test;

namespace {

namespace JSON = VantrelModules::JSON;
namespace Cloud = VantrelModules::CrossPromotion::Cloud;
using Script = peers::AdServerScript;
using AdResult = Fibers::EnumeratorResult<std::shared_ptr<Data::CrossPromotionAdMetaData>>;

// The expected digest is written out instead of computed, so a change in what is signed, in how
// the parts are joined or in the case of the digits fails here without any server.
TEST(AdServerSignature, IsTheHmacOfThePathAndTheBodyInLowerHex) {
    EXPECT_EQ(Cloud::ComputeRequestSignature(std::string(64, 'a'), "/api/ad/config-v3", R"({"deviceId":"d"})"),
              "5eec012b998e3817ff0f6f512e96f8b2daa5912fe209369b9d6b5ead49658408");
}

class MapConstants final : public VantrelModules::Foundation::IConstantsProvider {
public:
    // A name that is not in the map throws std::out_of_range, which the handler for
    // std::invalid_argument below does not catch. A constant left out by mistake therefore cannot
    // pass for a malformed one.
    std::string GetConstantValue(std::string_view name) const override { return values.at(std::string(name)); }
    void AddConstantRepository(const core::reflection::TypeInfo*) override {}
    void AddConstantRepositories(const std::vector<const core::reflection::TypeInfo*>&) override {}
    std::map<std::string, std::string> values;
};

TEST(AdServerSettings, AreReadFromTheBuildConstantsAndAMalformedOneIsNamedButNeverShown) {
    MapConstants constants;
    constants.values = {{"CROSS_PROMOTION_SERVER_URL", "https://ads.example"}, {"CROSS_PROMOTION_SECRET", kSecret}};
    const auto settings = Cloud::AdServerSettings::FromConstants(constants);
    EXPECT_EQ(settings.ServerUrl, "https://ads.example");
    EXPECT_EQ(settings.Secret, kSecret);

    // One secret is a character too short, one has the right length of 64 but ends in a character
    // that is no hex digit, and one is empty.
    for (const std::string& bad : {std::string(63, 'a'), std::string(63, 'a') + "-", std::string()}) {
        constants.values["CROSS_PROMOTION_SECRET"] = bad;
        try {
            (void)Cloud::AdServerSettings::FromConstants(constants);
            ADD_FAILURE() << "accepted " << bad;
        } catch (const std::invalid_argument& error) {
            // The whole text is compared, so the message may name the constant but can never carry
            // its value into a log.
            EXPECT_STREQ(error.what(), "Malformed constant CROSS_PROMOTION_SECRET");
        }
    }
    // The valid secret is put back first, so the exception below can only be caused by the
    // address.
    constants.values["CROSS_PROMOTION_SECRET"] = kSecret;
    // A trailing slash is refused. Request paths such as the one signed above begin with a slash
    // of their own.
    constants.values["CROSS_PROMOTION_SERVER_URL"] = "https://ads.example/";
    EXPECT_THROW((void)Cloud::AdServerSettings::FromConstants(constants), std::invalid_argument);
}

TEST(AdServerResponse, ReadsItsCodeAndErrorTextAsTheServerMeantThem) {
    struct Case {
        std::string body;
        int code;
        std::string errorInfo;
    };
    // A code counts only if it is a JSON number: 2.9 is cut to 2, while the text "0" gives -1 and
    // is not taken for success. The error text tells an object without errorInfo from a body that
    // is not an object at all.
    const std::vector<Case> cases{
        {R"({"returnCode":0})", 0, "errorInfo was not available in response data"},
        {R"({"returnCode":2.9})", 2, "errorInfo was not available in response data"},
        {R"({"returnCode":"0"})", -1, "errorInfo was not available in response data"},
        {R"({"errorInfo":"x"})", -1, "x"},
        {R"([])", -1, "Unexpected error..."},
        {R"(not json)", -1, "Unexpected error..."},
    };
    // The smallest request that can fill a response: already done, with no transport error, and
    // with only the body differing between cases.
    class Answer final : public VantrelModules::VantrelRequest::IWebRequest {
    public:
        explicit Answer(std::string body) : body(std::move(body)) {}
        std::string Error() override { return {}; }
        std::string Text() override { return body; }
        std::string Url() override { return {}; }
        bool IsDone() override { return true; }
        std::vector<std::uint8_t> Bytes() override { return {}; }
        VantrelModules::VantrelRequest::Headers ResponseHeaders() override { return {}; }
        void Dispose() override {}
        Fibers::Coroutine WaitForCompletion() override { co_return; }
        std::string body;
    };
    for (const Case& c : cases) {
        Cloud::Response response;
        response.FillResponse(std::make_shared<Answer>(c.body), Utc(2026, 1, 1));
        EXPECT_EQ(response.ReturnCode(), c.code) << c.body;
        EXPECT_EQ(response.ErrorInfo(), c.errorInfo) << c.body;
        // The body is kept as received even when it cannot be parsed, so a garbled reply can still
        // be inspected.
        EXPECT_EQ(response.Body, c.body);
    }
    // A response that was never filled has the code -1 as well, but its own error text, which
    // tells it from a reply that could not be read.
    Cloud::Response empty;
    EXPECT_EQ(empty.ReturnCode(), -1);
    EXPECT_EQ(empty.ErrorInfo(), "No response data available - errorInfo not available");
}

Script Kind(Script::Kind kind) {
    Script script;
    script.kind = kind;
    return script;
}
Script NoAd() { return Kind(Script::Kind::NoAd); }
// The peer leaves the request unanswered until ReleaseStalled is called, which drives the client
// into its time-out.
Script Stall() { return Kind(Script::Kind::Stall); }

// The tests work at two levels. The inherited cloudInterface sends a request and fills a raw
// response; the ad cloud built here adds the parser, which reports errors to the analytics, and
// the state, which remembers the last success.
class AdServerCloudTest : public OverPeerTest {
public:
    std::shared_ptr<Cloud::RequestStateHandler> state =
        std::make_shared<Cloud::RequestStateHandler>(SignedRecord<Cloud::RequestState::RequestState>("InterstitialRequestStateDataStorage"));
    std::shared_ptr<Cloud::CloudResponseParser> parser = std::make_shared<Cloud::CloudResponseParser>(analytics);
    std::shared_ptr<Cloud::InterstitialCloud> interstitials = std::make_shared<Cloud::InterstitialCloud>(cloudInterface, parser, state, clock);

    // Goes the whole way through the ad cloud and the parser. The result is null for every outcome
    // that brings no ad, so callers need the reports and the request time to tell them apart.
    std::shared_ptr<Data::CrossPromotionAdMetaData> RequestInterstitial() {
        AdResult result;
        RunOverPeer(interstitials->GetCrossPromotionAd({"com.vantrel.one"}, 17, result));
        return result.value();
    }
    int Errors() const {
        int count = 0;
        // The comparison adds 1 for each clientError event and 0 for any other, so unrelated
        // events do not disturb the count.
        for (const auto& event : analytics->events) count += event.EventName == "clientError";
        return count;
    }
};

TEST_F(AdServerCloudTest, BodiesCarryTheirFieldsAndThePeerAcceptsTheSignatureOfTheBytesSent) {
    AdResult ad;
    RunOverPeer(interstitials->GetCrossPromotionAd({"com.vantrel.one", "com.vantrel.two"}, 17, ad));
    auto general = std::make_shared<Cloud::Response>();
    RunOverPeer(cloudInterface->CrossPromotionAdConfig(general));
    // The peer checks the signature against the bytes it received, so zero refusals show that the
    // client signed exactly the body it sent.
    EXPECT_EQ(peer.Refused(peers::CrossPromotionAdServerPeer::INTERSTITIAL_PATH), 0);
    EXPECT_EQ(peer.Refused(peers::CrossPromotionAdServerPeer::CONFIG_PATH), 0);

    const auto config = peer.Bodies(peers::CrossPromotionAdServerPeer::CONFIG_PATH);
    ASSERT_EQ(config.size(), 1u);
    auto body = JSON::MiniJsonExtensions::hashtableFromJson(config[0]);
    ASSERT_TRUE(body);
    std::vector<std::string> keys;
    for (const auto& [key, value] : *body) keys.push_back(key);
    // Compares the order as well as the names. The list is not alphabetical, so the table keeps
    // the order in which the fields were added.
    EXPECT_EQ(keys, (std::vector<std::string>{"deviceId", "installId", "packageName", "versionCode", "versionName", "platform"}));
    EXPECT_EQ(body->getString("installId"), "install-7");
    EXPECT_EQ(body->getString("platform"), "Android");
    // The version code is sent as text, although it looks like a number.
    EXPECT_TRUE(body->get("versionCode").isString());

    const auto requests = peer.Bodies(peers::CrossPromotionAdServerPeer::INTERSTITIAL_PATH);
    ASSERT_EQ(requests.size(), 1u);
    body = JSON::MiniJsonExtensions::hashtableFromJson(requests[0]);
    // The total catches a field that is added or lost without being named in the checks below.
    EXPECT_EQ(body->size(), 15u);
    EXPECT_EQ(JSON::MiniJSON::jsonEncode(body->get("installedApps")), R"(["com.vantrel.one","com.vantrel.two"])");
    EXPECT_EQ(body->getInt("userProgress"), 17);
    EXPECT_EQ(body->getInt("passmark"), 4321);
    EXPECT_EQ(body->getString("performanceTier"), "High");
    // Only the type is checked, because the values depend on the machine that runs the test.
    for (const char* key : {"screenDpi", "screenWidth", "screenHeight", "systemMemorySize", "graphicsMemorySize"})
        EXPECT_TRUE(body->get(key).isNumber()) << key;
}

// The wrong secret is well formed, 64 hex digits, so nothing on the client objects and the refusal
// comes from the peer.
TEST_F(AdServerCloudTest, AWrongSecretIsRefusedAndReadsAsATransportFailureWithoutAReport) {
    auto wrong = std::make_shared<Cloud::AdServerCloudInterface>(queue, tier, installId,
                                                                 Cloud::AdServerSettings{peer.Origin(), std::string(64, 'b')}, clock);
    auto response = std::make_shared<Cloud::Response>();
    RunOverPeer(wrong->CrossPromotionAdInterstitial({}, 1, response));
    EXPECT_EQ(peer.Refused(peers::CrossPromotionAdServerPeer::INTERSTITIAL_PATH), 1);
    // The same code as for an HTTP error or a time-out. The parser answers it with null and sends
    // no report, unlike a refusal that arrives as a readable reply.
    EXPECT_EQ(response->ReturnCode(), -10000);
    EXPECT_EQ(parser->ParseAd(*response), nullptr);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(AdServerCloudTest, EveryKindOfAnswerGivesItsCodeItsReportAndItsRequestTime) {
    struct Case {
        std::string name;
        Script script;
        int code;
        bool ad;
        int reports;
        bool timeUpdated;
    };
    Script ads;
    ads.kind = Script::Kind::Ads;
    ads.ads.push_back(peer.SampleAd("r1"));
    Script refusal;
    refusal.kind = Script::Kind::Refusal;
    refusal.code = -5;
    refusal.errorInfo = "no campaign";
    Script raw;
    raw.kind = Script::Kind::Raw;
    raw.raw = "[]";
    Script httpError;
    httpError.kind = Script::Kind::HttpError;
    httpError.httpStatus = 502;
    // The request time moves only for code 0, with or without an ad. A report is sent only when a
    // reply arrived but was negative or unreadable (-5 and -1); transport failures (-10000) stay
    // silent.
    const std::vector<Case> cases{
        {"ad", ads, 0, true, 0, true},
        {"none", NoAd(), 0, false, 0, true},
        {"refusal", refusal, -5, false, 1, false},
        {"garbage", raw, -1, false, 1, false},
        {"http error", httpError, -10000, false, 0, false},
        {"time-out", Stall(), -10000, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The events and the last request time are reset for every case, so neither a report nor a
        // success from the case before can satisfy the checks.
        analytics->events.clear();
        const DateTime before = Utc(2026, 1, 1);
        state->SetLastSuccessfulRequestTimestamp(before);
        // Differs from the earlier time, so the check further down can tell a time that was
        // updated from one left alone.
        clock->now = Utc(2026, 5, 4, 12, 30);
        peer.Script(peers::CrossPromotionAdServerPeer::INTERSTITIAL_PATH, c.script);

        auto response = std::make_shared<Cloud::Response>();
        RunOverPeer(cloudInterface->CrossPromotionAdInterstitial({}, 3, response));
        if (c.script.kind == Script::Kind::Stall) {
            EXPECT_EQ(response->ErrorInfo(), "Request timed out...");
            EXPECT_EQ(response->Body, "Request timed out...");
            // Frees the held request before the next one is sent to the same path.
            peer.ReleaseStalled();
        }
        if (c.script.kind == Script::Kind::Raw) {
            EXPECT_EQ(response->ErrorInfo(), "Unexpected error...");
            // An empty array is valid JSON but not an object, so it counts as unreadable, while
            // the body is still kept.
            EXPECT_EQ(response->Body, "[]");
        }
        EXPECT_EQ(response->ReturnCode(), c.code);
        // The time of receipt is filled in for every outcome, including the HTTP error and the
        // time-out.
        EXPECT_EQ(response->utcReceived, clock->now);

        // The same answer once more, through the ad cloud.
        peer.Script(peers::CrossPromotionAdServerPeer::INTERSTITIAL_PATH, c.script);
        const auto ad = RequestInterstitial();
        if (c.script.kind == Script::Kind::Stall) peer.ReleaseStalled();
        EXPECT_EQ(ad != nullptr, c.ad);
        // Counts only the request made through the ad cloud. The direct call before it returned a
        // raw response and went through neither the parser nor the state.
        EXPECT_EQ(Errors(), c.reports);
        EXPECT_EQ(state->GetLastSuccessfulRequestTimestamp(), c.timeUpdated ? clock->now : before);
        if (c.reports == 1) {
            EXPECT_EQ(analytics->events[0].Param("errorName"), "CrossPromotionRequestError");
            EXPECT_EQ(analytics->events[0].Param("data0"), JSON::MiniJSON::jsonEncode(response->data()));
        }
        if (c.ad) {
            EXPECT_EQ(ad->RequestId, "r1");
            EXPECT_EQ(ad->PackageName, "com.vantrel.othergame");
        }
    }
    // The loop compares the report with the output of the same encoder, which would hide a change
    // in that encoder. Here the text is written out in full.
    const auto refusalReport = R"({"returnCode":-5,"errorInfo":"no campaign"})";
    analytics->events.clear();
    peer.Script(peers::CrossPromotionAdServerPeer::INTERSTITIAL_PATH, refusal);
    RequestInterstitial();
    EXPECT_EQ(analytics->events.at(0).Param("data0"), refusalReport) << "the reply as JSON";
}

TEST_F(AdServerCloudTest, TheGeneralDataArrivesAndTheRequestTimeSurvivesARestart) {
    peer.SetGeneralData(R"({"clientConfiguration":{"maxAdAge":600,"maxInterstitialAdsPerSession":1,"maxRewardedAdsPerSession":2},
                           "availableApps":[{"packageName":"com.vantrel.one","schemeUrl":"one://"}],"hub":[]})");
    // Takes no request state, so fetching the general data does not touch the time of the last ad
    // request.
    Cloud::GeneralDataCloud general(cloudInterface, parser);
    Fibers::EnumeratorResult<std::shared_ptr<Data::CrossPromotionGeneralData>> result;
    RunOverPeer(general.GetCrossPromotionGeneralData(result));
    ASSERT_TRUE(result.value());
    EXPECT_EQ(result.value()->CrossPromotionClientConfiguration.MaxAdAge, 600);
    EXPECT_EQ(result.value()->AvailableApps.at(0).PackageName, "com.vantrel.one");

    state->SetLastSuccessfulRequestTimestamp(Utc(2026, 3, 3, 3, 3, 3));
    // A second handler over a record of the same name has nothing in memory, so the time it gives
    // must come from storage. The value has minutes and seconds, which shows that they survive
    // too.
    Cloud::RequestStateHandler restarted(SignedRecord<Cloud::RequestState::RequestState>("InterstitialRequestStateDataStorage"));
    EXPECT_EQ(restarted.GetLastSuccessfulRequestTimestamp(), Utc(2026, 3, 3, 3, 3, 3));
}

}  // namespace
