// The loopback analytics collector: what it checks of a post and which rc each failure gets, what
// it keeps and counts, and how it can be steered.
#include <gtest/gtest.h>

#include <atomic>

#include "engine/encoding/Hashes.h"
#include "engine/web/WebRequest.h"
#include "peers/AnalyticsCollectorPeer.h"

namespace {

const std::string kSecret = "01234567-89ab-cdef-0123-456789abcdef";
const std::string kBody = R"({"eventList":[{"eventName":"gameStarted"},{"eventName":"clientDevice"}]})";

engine::HeaderList SignedHeaders(const std::string& body, const std::string& secret = kSecret) {
    const std::string signature = engine::Hashes::HmacSha256Hex(secret, body);
    return {{"Content-Type", "application/json"},
            {"x-vantrel-analytics-bundle-identifier", "com.example.bubbles"},
            {"x-vantrel-analytics-app-version-name", "5.1.3"},
            {"x-vantrel-analytics-app-version-code", "412"},
            {"x-vantrel-analytics-secret-id", "vantrel"},
            {"x-vantrel-analytics-signature", signature},
            {"x-vantrel-analytics-apk-signature", engine::Hashes::Md5Hex("TESTSIG" + signature)},
            {"x-vantrel-install-id", "install-1"}};
}

engine::HttpResponse Send(const std::string& url, const std::string& body, engine::HeaderList headers) {
    engine::HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.body = body;
    request.headers = std::move(headers);
    request.timeoutSeconds = 10;
    std::atomic<bool> aborted{false};
    return engine::CurlTransport().Send(request, aborted);
}

engine::HeaderList With(engine::HeaderList headers, const std::string& name, const std::string& value) {
    for (auto& [key, current] : headers)
        if (key == name) current = value;
    return headers;
}

engine::HeaderList Without(engine::HeaderList headers, const std::string& name) {
    std::erase_if(headers, [&](const auto& header) { return header.first == name; });
    return headers;
}

}  // namespace

TEST(AnalyticsCollectorPeer, AnswersTheRcOfEachCheckAndKeepsOnlyWhatItAccepts) {
    peers::AnalyticsCollectorPeer peer({"fablewick", "vantrel", kSecret, "TESTSIG"});
    peer.Start(0);
    const std::string url = peer.CollectUrl() + "fablewick";
    struct Case {
        const char* name;
        std::string url;
        std::string body;
        engine::HeaderList headers;
        const char* answer;
    };
    const Case cases[] = {
        {"accepted", url, kBody, SignedHeaders(kBody), R"({"rc":0})"},
        {"no body", url, "", SignedHeaders(""), R"({"rc":-1})"},
        {"another app id", peer.CollectUrl() + "otherapp", kBody, SignedHeaders(kBody), R"({"rc":-2})"},
        {"a header missing", url, kBody, Without(SignedHeaders(kBody), "x-vantrel-analytics-app-version-code"), R"({"rc":-3})"},
        {"no install id", url, kBody, Without(SignedHeaders(kBody), "x-vantrel-install-id"), R"({"rc":-3})"},
        {"another secret id", url, kBody, With(SignedHeaders(kBody), "x-vantrel-analytics-secret-id", "other"), R"({"rc":-4})"},
        {"signed with another secret", url, kBody, SignedHeaders(kBody, "ffffffff-89ab-cdef-0123-456789abcdef"), R"({"rc":-5})"},
        {"signed other bytes", url, kBody, SignedHeaders(R"({"eventList": []})"), R"({"rc":-5})"},
        {"bad package digest", url, kBody, With(SignedHeaders(kBody), "x-vantrel-analytics-apk-signature", std::string(32, '0')), R"({"rc":-5})"},
        {"signed, but no event list", url, R"({"events":[]})", SignedHeaders(R"({"events":[]})"), R"({"rc":-1})"},
    };
    for (const Case& c : cases) {
        const engine::HttpResponse response = Send(c.url, c.body, c.headers);
        EXPECT_EQ(response.status, 200) << c.name;
        EXPECT_EQ(response.body, c.answer) << c.name;
    }
    EXPECT_EQ(peer.Posts().size(), std::size(cases));
    EXPECT_EQ(peer.AcceptedEvents(), (std::vector<std::string>{R"({"eventName":"gameStarted"})", R"({"eventName":"clientDevice"})"}));
    EXPECT_EQ(peer.CountOfEvent("gameStarted"), 1);
    EXPECT_EQ(peer.CountOfInstallId("install-1"), 2);
}

TEST(AnalyticsCollectorPeer, CanBeSteeredPerInstance) {
    peers::AnalyticsCollectorPeer steered({"fablewick", "vantrel", kSecret, "TESTSIG"}), plain({"fablewick", "vantrel", kSecret, "TESTSIG"});
    steered.Start(0);
    plain.Start(0);
    using Steer = peers::AnalyticsCollectorPeer::Steer;
    struct Case {
        Steer steer;
        long status;
        const char* body;
    };
    for (const Case& c : {Case{Steer::NotJson, 200, "<html><body>Bad gateway</body></html>"}, Case{Steer::EmptyObject, 200, "{}"},
                          Case{Steer::ServerError, 500, "scripted failure"}}) {
        steered.SetSteer(c.steer);
        const engine::HttpResponse response = Send(steered.CollectUrl() + "fablewick", kBody, SignedHeaders(kBody));
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.body, c.body);
    }
    steered.SetSteer(Steer::Reset);
    EXPECT_FALSE(Send(steered.CollectUrl() + "fablewick", kBody, SignedHeaders(kBody)).transportError.empty());
    steered.SetForcedCode(-1000, 1);
    EXPECT_EQ(Send(steered.CollectUrl() + "fablewick", kBody, SignedHeaders(kBody)).body, R"({"rc":-1000})");
    EXPECT_EQ(Send(steered.CollectUrl() + "fablewick", kBody, SignedHeaders(kBody)).body, R"({"rc":0})");
    EXPECT_EQ(Send(plain.CollectUrl() + "fablewick", kBody, SignedHeaders(kBody)).body, R"({"rc":0})");
    EXPECT_TRUE(steered.AcceptedEvents().size() == 2u && plain.AcceptedEvents().size() == 2u);
}
