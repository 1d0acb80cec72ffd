// Responses: how an attempt's outcome reads as a typed response, decoding off the main thread, the
// handling of nonce, metadata and server time, the error log, and the persisted state.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/fibers/Fiber.h"
#include "core/logging/Log.h"
#include "engine/scene/Engine.h"
#include "runtime/prefs/SignedPrefString.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "services/web/request/response/CloudResponse.h"
#include "services/web/request/response/ResponseHandling.h"
#include "tests/services/web/request/RequestFakes.h"

using namespace webrequest_test;
using namespace VantrelModules::VantrelCloud::RequestManagement;
namespace JSON = VantrelModules::JSON;
namespace Logging = VantrelModules::VantrelLogging;
using RequestWrapper::ICloudEngineWebRequest;
using RequestWrapper::ResponseHeaders;

namespace {

// Scripted answer for one attempt: a test fills the public fields first, and since IsDone is true
// from the start, whoever waits on it goes straight to the error and the text. Send and Dispose do
// nothing, so these tests say nothing about sending or clean-up.
class StubWebRequest : public ICloudEngineWebRequest {
public:
    std::optional<std::string> error;
    std::string text;
    ResponseHeaders headers;
    void Send() override {}
    bool IsDone() override { return true; }
    std::optional<std::string> GetError() override { return error; }
    std::string GetText() override { return text; }
    const ResponseHeaders& GetResponseHeaders() override { return headers; }
    void Dispose() override {}
};

// Steps the fiber to its end before returning, so callers can check results on the next line. The
// Manual bucket leaves the stepping to this function.
void Run(Fibers::Coroutine coroutine) {
    Fibers::Fiber fiber(std::move(coroutine), Fibers::FiberBucket::Manual);
    fiber.StepUntilTerminated();
}

using Response = CloudResponse<JSON::HashtablePtr>;

// A null request stands for an attempt that brought no answer. Without info it reads as a time-out
// (-10000), with info as an abort (-10) carrying that text.
std::shared_ptr<Response> Fill(std::shared_ptr<StubWebRequest> request, std::optional<std::string> info = {}) {
    auto response = std::make_shared<Response>();
    ResponseFiller filler;
    Run(filler.FillResponse(response, std::move(request), std::move(info)));
    return response;
}

// The error stays unset unless given, which keeps an empty answer (-1) apart from an engine error
// (-10000).
std::shared_ptr<StubWebRequest> Answer(std::string text, std::optional<std::string> error = {}) {
    auto request = std::make_shared<StubWebRequest>();
    request->text = std::move(text);
    request->error = std::move(error);
    return request;
}

class ResponseTest : public ::testing::Test {
protected:
    // Being in the base fixture, the engine is built before the handler, log and subscriptions of
    // ResultHandlerTest and destroyed after them.
    engine::Engine eng;
};

TEST_F(ResponseTest, EveryOutcomeReadsAsAServiceAnswer) {
    struct Case {
        const char* what;
        std::shared_ptr<StubWebRequest> request;
        std::optional<std::string> info;
        int code;
        std::string errorInfo;
    };
    // The engine error case carries a body with returnCode 0 and still reads -10000, so an error
    // outranks whatever text arrived. Its quotes, backslash and newline must come back unchanged.
    // Text that is not a JSON object, or has a returnCode of the wrong kind, ends as -1 instead of
    // throwing, while a missing returnCode gives -1 but keeps the errorInfo that came with it.
    const Case cases[] = {
        {"time-out", nullptr, std::nullopt, -10000, "Client timeout. Request timed out..."},
        {"aborted", nullptr, "Authentication unavailable, request aborted...", -10,
         "Authentication unavailable, request aborted..."},
        {"engine error with quotes", Answer("{\"returnCode\":0}", "HTTP/1.1 500 \"Internal\" \\ error\n"), std::nullopt,
         -10000, "HTTP/1.1 500 \"Internal\" \\ error\n"},
        {"empty", Answer(""), std::nullopt, -1, "Unexpected error..."},
        {"not JSON", Answer("<html>oops</html>"), std::nullopt, -1,
         "No response data available - errorInfo not available"},
        {"truncated", Answer(R"({"returnCode":0,"data":{"a":)"), std::nullopt, -1,
         "No response data available - errorInfo not available"},
        {"a list", Answer("[1,2]"), std::nullopt, -1, "No response data available - errorInfo not available"},
        {"wrong kind", Answer(R"({"returnCode":"0"})"), std::nullopt, -1,
         "No response data available - errorInfo not available"},
        {"bare success", Answer(R"({"returnCode":0})"), std::nullopt, 0, "errorInfo was not available in response data"},
        {"service error", Answer(R"({"returnCode":-8,"errorInfo":"stale"})"), std::nullopt, -8, "stale"},
        {"no code", Answer(R"({"errorInfo":"x"})"), std::nullopt, -1, "x"},
    };
    for (const Case& c : cases) {
        auto response = Fill(c.request, c.info);
        EXPECT_EQ(static_cast<int>(response->GetReturnCode()), c.code) << c.what;
        EXPECT_EQ(response->GetErrorInfo(), c.errorInfo) << c.what;
        // Zero counts as success, so "bare success" passes although it has no errorInfo; the other
        // rows are all negative.
        EXPECT_EQ(response->WasSuccessful(), c.code >= 0) << c.what;
    }
    // The quote inside the info has to be escaped, or the made-up body could not be decoded like a
    // service answer.
    EXPECT_EQ(ResponseFiller::ErrorBody(ReturnCode::UnexpectedError, "a\"b"), R"({"returnCode":-1,"errorInfo":"a\"b"})");
}

TEST_F(ResponseTest, TheResultIsReadFromTheSameTopLevelAsTheCommonMembers) {
    // There is no wrapper object here: "version" belongs to the result, "time" and "nonce" to the
    // common members, and all sit side by side. The returnCode of 1 also shows that positive codes
    // are successes.
    auto response = Fill(Answer(R"({"returnCode":1,"time":5,"version":3,"nonce":{"session":"s","value":"v"}})"));
    ASSERT_TRUE(response->GetResult().has_value());
    // Two dereferences are needed: the first opens the optional, the second the table pointer it
    // holds.
    EXPECT_EQ((*response->GetResult())->getInt("version"), 3);
    ASSERT_TRUE(response->GetDataAsObject());
    EXPECT_EQ(response->GetDataAsObject()->ServerTime, 5);
    EXPECT_EQ(response->GetDataAsObject()->Nonce->Value, "v");
    EXPECT_TRUE(response->WasSuccessful());
}

TEST_F(ResponseTest, DecodingRunsOnAWorkerAndTheResponseIsUntouchedUntilItEnds) {
    std::function<void()> held;
    // Instead of starting a thread, this enumerator parks the job in held, so the test decides
    // when decoding happens. The lambda captures held by reference, so held has to be declared
    // first.
    auto enumerator = std::make_shared<VantrelModules::RuntimeTools::ThreadEnumerator>(
        [&](std::function<void()> job) { held = std::move(job); });
    auto response = std::make_shared<Response>(enumerator);
    Fibers::Fiber fiber(response->SetBody(R"({"returnCode":0})"), Fibers::FiberBucket::Manual);
    // Several steps with the job still parked show that the fiber keeps waiting, rather than
    // finishing after a fixed number of frames.
    for (int frame = 0; frame < 3; ++frame) fiber.Step();
    EXPECT_FALSE(fiber.IsTerminated());
    EXPECT_FALSE(response->GetDataAsObject().has_value()) << "read before the worker ended";
    // The raw text is readable before decoding; just the typed view has to wait for the worker.
    EXPECT_EQ(response->Body(), R"({"returnCode":0})");
    ASSERT_TRUE(held);
    std::thread worker(held);
    // Joining before the next step makes the job's completion certain, so the remaining steps
    // cannot race with the worker.
    worker.join();
    fiber.StepUntilTerminated();
    EXPECT_EQ(response->GetReturnCode(), ReturnCode::NoError);
}

class FixedDateTime : public IDateTime {
public:
    // Ticks are 100 ns counted from year 1, and the first term is 1970-01-01. Adding 1,700,000,000
    // s and 9,999,999 ticks lands one tick short of the next second: cutting to whole seconds
    // gives 1700000000, whereas rounding would give 1700000001.
    std::int64_t ticks = 621355968000000000LL + 1'700'000'000LL * 10'000'000LL + 9'999'999LL;
    runtime::util::DateTime UtcNow() override { return runtime::util::DateTime(ticks, runtime::util::DateTimeKind::Utc); }
};

class RecordingTransport : public Logging::ITransport {
public:
    struct Line {
        Logging::Level level;
        std::string message;
    };
    std::vector<Line> lines;
    void Log(Logging::Level level, std::string_view, std::string_view message, Logging::LogContext) override {
        // The message arrives as a view, so it is copied into a string that can outlive the call.
        lines.push_back({level, std::string(message)});
    }
};

class ResultHandlerTest : public ResponseTest {
protected:
    // Transports are registered on the static Log, which outlives the fixture. TearDown has to
    // remove this one, or later tests would go on writing to it.
    void SetUp() override { Logging::Log::AddTransport(log); }
    void TearDown() override { Logging::Log::RemoveTransport(log); }

    std::shared_ptr<RecordingTransport> log = std::make_shared<RecordingTransport>();
    std::shared_ptr<MemoryPersistedState> state = std::make_shared<MemoryPersistedState>();
    std::shared_ptr<FixedDateTime> clock = std::make_shared<FixedDateTime>();
    // Member order matters from here on. The handler is built from state and clock, so both come
    // before it; the subscriptions follow the handler and the vectors their callbacks write to, so
    // they are released first.
    CloudRequestResultHandler handler{std::make_shared<ErrorMessages>(), std::make_shared<Nonce>(state),
                                      std::make_shared<ServerTime>(state, clock)};
    std::vector<std::string> metaData;
    std::vector<int> times;
    // Endpoint and table are joined into one string, so a single comparison checks that both
    // arrived together.
    engine::Subscription onMeta = handler.MetaDataReceived().Subscribe(
        [this](JSON::HashtablePtr table, std::string endpoint) {
            metaData.push_back(endpoint + ":" + JSON::MiniJsonExtensions::toJson(JSON::JsonValue(table)));
        });
    engine::Subscription onTime = handler.ServerTimeUpdated().Subscribe([this](int time) { times.push_back(time); });

    // Sends the body through the real filler first, so the handler sees the response as decoded
    // from text and not one assembled by hand.
    void Handle(const std::string& body, std::string_view endpoint = "/game/v1/x") {
        handler.HandleResponse(*Fill(Answer(body)), endpoint);
    }
};

TEST_F(ResultHandlerTest, EmptyOrZeroMembersChangeNothing) {
    // Old values are stored beforehand so that a wrong overwrite shows. A nonce with one empty
    // half must be dropped whole: with session "s" and value "", the session stays "old" and does
    // not become "s".
    state->session = "old";
    state->value = "oldv";
    for (const char* body : {R"({"returnCode":0})", R"({"returnCode":0,"nonce":{"session":"s","value":""}})",
                             R"({"returnCode":0,"nonce":{"session":"","value":"v"}})", R"({"returnCode":0,"metaData":{}})",
                             R"({"returnCode":0,"time":0})"}) {
        Handle(body);
        EXPECT_EQ(state->session, "old") << body;
        EXPECT_EQ(state->value, "oldv") << body;
    }
    EXPECT_TRUE(metaData.empty());
    EXPECT_TRUE(times.empty());
    EXPECT_EQ(state->serverTime, 0);
    EXPECT_TRUE(log->lines.empty()) << "successes are not logged";
}

TEST_F(ResultHandlerTest, AFullAnswerStoresTheNonceRaisesMetadataAndStoresTheTimeOnce) {
    // The answer's time is deliberately 123 s ahead of the fake device clock, so a mix-up of
    // serverTime and serverTimeReceived would show.
    Handle(R"({"returnCode":0,"time":1700000123,"metaData":{"abTests":[1]},"nonce":{"session":"s2","value":"v2"}})",
           "/game/v1/ab-tests/get");
    EXPECT_EQ(state->session, "s2");
    EXPECT_EQ(state->value, "v2");
    EXPECT_EQ(metaData, (std::vector<std::string>{R"(/game/v1/ab-tests/get:{"abTests":[1]})"}));
    // Comparing the whole vector also proves that the event was raised exactly once.
    EXPECT_EQ(times, (std::vector<int>{1700000123}));
    EXPECT_EQ(state->serverTime, 1700000123);
    EXPECT_EQ(state->serverTimeReceived, 1700000000) << "the device's whole seconds since 1970";
}

TEST_F(ResultHandlerTest, NegativeCodesAreLoggedWithTheirTextAndSecretsMasked) {
    Handle(R"({"returnCode":-12,"errorInfo":"no"})", "/users/v4/get");
    // The second secret has a space before the colon and an escaped quote in its value. Masking
    // must step over \" to the real closing quote, or x would leak into the log; the spacing
    // outside the value is kept.
    Handle(R"({"returnCode":-20,"authSecret":"TOPSECRET","user":{"authSecret" : "S2\"x"}})", "/users/v4/create-or-update");
    Handle(R"({"returnCode":-11})", "/game/v1/x");
    ASSERT_EQ(log->lines.size(), 3u);
    EXPECT_EQ(log->lines[0].level, Logging::Level::Error);
    EXPECT_EQ(log->lines[0].message,
              "/users/v4/get - Tried to access data not available for the authenticated user/device - client logic "
              "error!\n{\"returnCode\":-12,\"errorInfo\":\"no\"}");
    // Code -20 has a name but no text of its own, so it gets the general sentence with the name in
    // brackets.
    EXPECT_EQ(log->lines[1].message,
              "/users/v4/create-or-update - An unknown error return code (Incompatible) was received - client/server "
              "logic error!\n{\"returnCode\":-20,\"authSecret\":\"***\",\"user\":{\"authSecret\" : \"***\"}}");
    // A stale nonce (-11) is logged as Info, unlike the Error level checked for -12.
    EXPECT_EQ(log->lines[2].level, Logging::Level::Info);
    for (const auto& line : log->lines) EXPECT_EQ(line.message.find("TOPSECRET"), std::string::npos);
}

TEST(MaskSecrets, HidesEveryAuthSecretValueAndKeepsTheRest) {
    // In the second row the value ends in two backslashes, an escaped backslash, so the quote
    // after them does close it; looking back one character would run on into y. A value cut off
    // before its closing quote is still masked. null is no string and stays, as does "authSecret"
    // used as a value.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"authSecret":"a"})", R"({"authSecret":"***"})"},
        {R"(x "authSecret":"a\\" y "authSecret": "b")", R"(x "authSecret":"***" y "authSecret": "***")"},
        {R"({"authSecret":"cut)", R"({"authSecret":"***)"},
        {R"({"authSecret":null,"k":"authSecret"})", R"({"authSecret":null,"k":"authSecret"})"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(MaskSecrets(in), out) << in;
    // A number without a name in the enum is printed as the number itself, here -16.
    EXPECT_EQ(ErrorMessages().GetErrorMessage(static_cast<ReturnCode>(-16), "b"),
              "An unknown error return code (-16) was received - client/server logic error!\nb");
}

class PersistedStateTest : public ::testing::Test {
protected:
    // The store and the secret source are set through static calls and outlive a test, so each
    // test starts from an empty store with a known secret, and TearDown undoes both.
    void SetUp() override {
        ::VantrelPrefStore::ResetForNewRun();
        ::VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("test-secret"); });
    }
    void TearDown() override {
        ::VantrelPrefsExtensions::SetGameSecretSource({});
        ::VantrelPrefStore::ResetForNewRun();
    }
    std::shared_ptr<VantrelModules::VantrelPrefs::SignedPrefString> text =
        std::make_shared<VantrelModules::VantrelPrefs::SignedPrefString>(PersistedStateHandler::DOMAIN,
                                                                          PersistedStateHandler::PERSISTED_STATE_KEY);
    // A new handler and a new storage object over the same stored text stand in for the next run
    // of the game: values carry over through the store alone.
    std::shared_ptr<PersistedStateHandler> Load() {
        return std::make_shared<PersistedStateHandler>(
            std::make_shared<VantrelModules::VantrelPrefs::LocalStorageJSONObject<PersistedState>>(text));
    }
    engine::Engine eng;
};

TEST_F(PersistedStateTest, SurvivesARunAndATamperedEntryReadsAsFresh) {
    auto fresh = Load();
    // The session getter reports an unset member as nullopt, while the value getter turns it into
    // an empty string.
    EXPECT_EQ(fresh->GetNonceSession(), std::nullopt);
    EXPECT_EQ(fresh->GetNonceValue(), "");
    fresh->SetNonceSession("s");
    fresh->SetNonceValue("v");
    fresh->SetServerTime(10);
    fresh->SetServerTimeReceived(11);
    EXPECT_EQ(text->Name(), "VantrelCloudPersistedStateKey");
    // No save call comes before this, so the setters themselves have written the text. Load
    // returns the plain JSON, without what the signing adds.
    EXPECT_EQ(text->Load(), R"({"NonceSession":"s","NonceValue":"v","ServerTime":10,"ServerTimeReceived":11})");

    auto next = Load();
    EXPECT_EQ(next->GetNonceSession(), "s");
    EXPECT_EQ(next->GetNonceValue(), "v");
    EXPECT_EQ(next->GetServerTime(), 10);
    EXPECT_EQ(next->GetServerTimeReceived(), 11);

    ::VantrelPrefStore::SetString(text->Name(), "tampered" + std::string(64, '0'));
    // The entry was overwritten directly in the store, past the signing. It must not throw or
    // yield partial data: the members read like those of a new player.
    auto tampered = Load();
    EXPECT_EQ(tampered->GetNonceSession(), std::nullopt);
    EXPECT_EQ(tampered->GetNonceValue(), "");
    EXPECT_EQ(tampered->GetServerTime(), 0);
}

// The stored text names only the members the state has, in one order, and reads back as the
// same state: a nonce not had yet stays unset rather than empty.
TEST(PersistedStateText, NamesTheMembersHadAndReadsBackTheSame) {
    using Codec = VantrelModules::VantrelPrefs::JsonObjectCodec<PersistedState>;
    struct Case {
        PersistedState state;
        const char* text;
    };
    // An unset member leaves its key out, while an empty string writes the key with "", so the two
    // stay distinct after reading. The numbers are written even when 0. The lowest int is spelled
    // -2147483647 - 1 because the literal 2147483648 does not fit an int.
    const Case cases[] = {
        {{}, R"({"ServerTime":0,"ServerTimeReceived":0})"},
        {{"s", std::nullopt, 5, 6}, R"({"NonceSession":"s","ServerTime":5,"ServerTimeReceived":6})"},
        {{std::nullopt, "v", -1, 2147483647}, R"({"NonceValue":"v","ServerTime":-1,"ServerTimeReceived":2147483647})"},
        {{"", "", -2147483647 - 1, 0}, R"({"NonceSession":"","NonceValue":"","ServerTime":-2147483648,"ServerTimeReceived":0})"},
        {{"a\"b\\c", "line\nnext", 1, 2},
         R"({"NonceSession":"a\"b\\c","NonceValue":"line\nnext","ServerTime":1,"ServerTimeReceived":2})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Codec::Encode(c.state), c.text);
        // Decoding starts from the expected text and not from Encode's output, so matching
        // mistakes in both directions cannot cancel out.
        const std::optional<PersistedState> read = Codec::Decode(c.text);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->NonceSession, c.state.NonceSession);
        EXPECT_EQ(read->NonceValue, c.state.NonceValue);
        EXPECT_EQ(read->ServerTime, c.state.ServerTime);
        EXPECT_EQ(read->ServerTimeReceived, c.state.ServerTimeReceived);
    }
}

}  // namespace
