// Sending a backup: the signed message and its vector, the form, the URL, one compression for both,
// and how every kind of answer is read.
#include <gtest/gtest.h>

#include "core/logging/Log.h"
#include "engine/encoding/Encoding.h"
#include "engine/encoding/Gzip.h"
#include "engine/encoding/Hashes.h"
#include "services/sync/backup/CompressedBackupService.h"
#include "tests/core/logging/RecordingTransport.h"
#include "tests/services/sync/backup/BackupFakes.h"
#include "tests/services/web/request/RequestFakes.h"

using namespace backup_test;
using namespace VantrelModules::UserSettingsBackup;

namespace {

// The generators and the tests' own calculations use this same value, so the signatures can be
// compared.
constexpr const char* kSecret = "01234567-89ab-cdef-0123-456789abcdef";

TEST(BackupSignature, KnownVector) {
    const std::string message = HmacRequestSignatureGenerator::Message({"installId", "inst-1"}, "g", {1, 2, 3});
    // The signed text is compared character by character, since a different key order or an added
    // space would change the signature. The bytes 1, 2, 3 appear in Base64 as AQID.
    EXPECT_EQ(message, R"({"installId":"inst-1","game":"g","userSettings":"AQID"})");
    // The fixed digest ties the signature to a known result; comparing two calls of the same
    // helper would not notice a change in both.
    EXPECT_EQ(engine::Hashes::HmacSha256Hex(kSecret, message),
              "a92c76f8b4262747338fc80edb57af77ca58be3781065334dc815848cef6640f");

    auto systemInfo = std::make_shared<webrequest_test::FakeSystemInfo>();
    auto installId = std::make_shared<webrequest_test::MemoryInstallId>();
    // Without an install id the generator would sign the device id under another key, and the
    // digest would differ.
    installId->id = "inst-1";
    HmacRequestSignatureGenerator generator("g", std::make_shared<GzipStringCompressor>(), systemInfo, installId, kSecret);
    // The bytes are passed as already compressed, so the result does not depend on what the
    // compressor produces.
    EXPECT_EQ(generator.GenerateFromCompressed({1, 2, 3}), "a92c76f8b4262747338fc80edb57af77ca58be3781065334dc815848cef6640f");
}

TEST(BackupUrl, JoinsWithExactlyOneSlash) {
    // None, one or two trailing slashes must all give one before save, while the double slash
    // after the scheme has to stay.
    const std::pair<const char*, const char*> cases[] = {
        {"https://backup-staging.vantrel.example/", "https://backup-staging.vantrel.example/save"},
        {"https://backup-staging.vantrel.example", "https://backup-staging.vantrel.example/save"},
        {"http://127.0.0.1:8080//", "http://127.0.0.1:8080/save"},
    };
    for (const auto& [base, expected] : cases) EXPECT_EQ(CompressedBackupService::SaveUrl(base), expected) << base;
}

class BackupSendTest : public ::testing::Test {
protected:
    // Each call builds a new service over the fixture's client and install id, so a test can
    // change the id or the script between calls. One compressor is shared by the service, the form
    // factory and the signature generator.
    std::shared_ptr<CompressedBackupService> Service(const std::string& baseUrl = "https://backup.example/") {
        auto compressor = std::make_shared<GzipStringCompressor>();
        return std::make_shared<CompressedBackupService>(
            baseUrl, compressor, std::make_shared<CompressedBackupWebFormFactory>("bubbles", compressor, systemInfo, installId),
            std::make_shared<HmacRequestSignatureGenerator>("bubbles", compressor, systemInfo, installId, kSecret),
            std::make_shared<BackupHttpResponseHandler>(), client);
    }

    std::shared_ptr<webrequest_test::FakeSystemInfo> systemInfo = std::make_shared<webrequest_test::FakeSystemInfo>();
    std::shared_ptr<webrequest_test::MemoryInstallId> installId = std::make_shared<webrequest_test::MemoryInstallId>();
    std::shared_ptr<ScriptedWebClient> client = std::make_shared<ScriptedWebClient>();
};

TEST_F(BackupSendTest, FormAndSignatureCarryTheSameIdAndTheSameCompressedBytes) {
    // The accented letter takes more than one byte in UTF-8, so a length or conversion mistake on
    // the way through compression would show.
    const std::string settings = R"({"privateSettings":{"a":1},"publicSettings":{"b":"é"}})";
    struct Case {
        std::optional<std::string> installId;
        // An absent id and an empty one both fall back to the device id, whose value comes from
        // FakeSystemInfo. Form and signature must make the same choice.
        std::string key, value;
    } cases[] = {{"inst-9", "installId", "inst-9"}, {std::nullopt, "deviceUid", "abcdef12"}, {"", "deviceUid", "abcdef12"}};
    for (const Case& c : cases) {
        installId->id = c.installId;
        client->sent.clear();
        // The client answers within Send, so the request can be examined right after this call
        // without stepping a frame.
        Service()->Backup(settings, [] {}, [](const std::exception&) {});
        ASSERT_EQ(client->sent.size(), 1u);
        const HttpRequest& request = client->sent[0];
        EXPECT_EQ(request.Method, "POST");
        EXPECT_EQ(request.Url, "https://backup.example/save");
        ASSERT_TRUE(request.Form && request.Form->Fields && request.Form->Binary);
        // A vector of pairs is compared, not a map, so the order counts: the id comes first, then
        // the game.
        const std::vector<std::pair<std::string, std::string>> fields = {{c.key, c.value}, {"game", "bubbles"}};
        EXPECT_EQ(*request.Form->Fields, fields) << c.key;
        EXPECT_EQ(request.Form->Binary->FieldName, "userSettings");
        EXPECT_EQ(request.Form->Binary->FileName, "userSettings.gzip");
        EXPECT_EQ(request.Form->Binary->MimeType, "application/gzip");
        // The content is checked after unpacking, because compressed bytes may differ between
        // compressor versions for the same text.
        const auto unpacked = engine::Gzip::Decompress(request.Form->Binary->Bytes);
        ASSERT_TRUE(unpacked);
        EXPECT_EQ(engine::Encoding::ToString(*unpacked), settings);

        // The service checks the header over the bytes it received: they must be the signed ones.
        const std::string message = HmacRequestSignatureGenerator::Message({c.key, c.value}, "bubbles", request.Form->Binary->Bytes);
        ASSERT_TRUE(request.Headers);
        // The list must hold this one header and no other.
        const std::vector<std::pair<std::string, std::string>> headers = {
            {"x-vantrel-backup-signature", engine::Hashes::HmacSha256Hex(kSecret, message)}};
        EXPECT_EQ(*request.Headers, headers);
    }
}

TEST_F(BackupSendTest, AnswersAreReadAsSuccessFailureOrLoggedOnly) {
    auto log = std::make_shared<logging_test::RecordingTransport>();
    // The transport is added to the shared log and not to the fixture, so it has to be removed at
    // the end or it would go on recording for later tests.
    VantrelModules::VantrelLogging::Log::AddTransport(log);
    // A return code counts only as a whole number: the text 0 and the fraction 0.5 must fail,
    // since converting either to an integer would give 0 and report a success. A body that cannot
    // be read this way becomes the failure's message unchanged.
    struct Case {
        const char* what;
        HttpResponse response;
        const char* outcome;  // "ok", "ignored" or the failure's message
    } cases[] = {
        {"network error", HttpResponse::WithNetworkError(), "Connection seems to be unstable"},
        {"server error", HttpResponse::WithBody(500, "boom"), "boom"},
        {"empty body", HttpResponse::WithBody(200, ""), "Invalid response body with status code 200"},
        {"no body", HttpResponse(204, std::nullopt, false), "Invalid response body with status code 204"},
        {"success", HttpResponse::WithBody(200, R"({"returnCode":0})"), "ok"},
        {"bad request", HttpResponse::WithBody(200, R"({"returnCode":10})"), R"({"returnCode":10})"},
        {"unauthorized", HttpResponse::WithBody(200, R"({"returnCode":-7})"), R"({"returnCode":-7})"},
        {"unhandled code", HttpResponse::WithBody(200, R"({"returnCode":5})"), "ignored"},
        {"not JSON", HttpResponse::WithBody(200, "<html>proxy</html>"), "<html>proxy</html>"},
        {"no return code", HttpResponse::WithBody(200, R"({"ok":true})"), R"({"ok":true})"},
        {"text return code", HttpResponse::WithBody(200, R"({"returnCode":"0"})"), R"({"returnCode":"0"})"},
        {"fractional code", HttpResponse::WithBody(200, R"({"returnCode":0.5})"), R"({"returnCode":0.5})"},
        {"array", HttpResponse::WithBody(200, "[0]"), "[0]"},
    };
    for (const Case& c : cases) {
        // Neither callback runs for an unhandled code, so this starting value is what remains in
        // that case.
        std::string outcome = "ignored";
        bool networkError = false;
        // The assignment replaces the script, so an answer left unused by one case cannot reach
        // the next.
        client->script = {c.response};
        Service()->Backup("{}", [&] { outcome = "ok"; }, [&](const std::exception& error) {
            outcome = error.what();
            // The kind of failure is told by its type, since callers receive a plain
            // std::exception reference. Of all the cases, just the first may carry this type.
            networkError = dynamic_cast<const NetworkErrorException*>(&error) != nullptr;
        });
        EXPECT_EQ(outcome, c.outcome) << c.what;
        EXPECT_EQ(networkError, std::string(c.what) == "network error") << c.what;
    }
    // Code 5 appears in one case, so one line is expected; the failures above must not produce it.
    EXPECT_EQ(log->Count("Backup returnCode 5 is not being handled"), 1);
    VantrelModules::VantrelLogging::Log::RemoveTransport(log);
}

}  // namespace
