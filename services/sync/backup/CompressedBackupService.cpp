/*
 * Uploads the user settings as a signed, gzip-compressed form and turns the service's answer into
 * a success or error callback. Backup compresses once and gives the same bytes to the form factory
 * and the signature generator, so the signature covers exactly what is sent. Both take the
 * player's identity from IdentityOf, which keeps the form and the signed message in agreement. The
 * response handler then sorts the answer, from transport errors down to the returnCode in the
 * body.
 */
#include "services/sync/backup/CompressedBackupService.h"

#include <climits>
#include <cmath>

#include "core/logging/Log.h"
#include "engine/encoding/Encoding.h"
#include "engine/encoding/Gzip.h"
#include "engine/encoding/Hashes.h"
#include "runtime/json/JsonValue.h"
#include "runtime/json/MiniJSON.h"

namespace VantrelModules::UserSettingsBackup {

namespace JSON = VantrelModules::JSON;
namespace Logging = VantrelModules::VantrelLogging;

namespace {
const Logging::NamedLogCategory kServiceCategory{CompressedBackupService::LOG_TAG};
const Logging::NamedLogCategory kHandlerCategory{BackupHttpResponseHandler::LOGGER_TAG};
}  // namespace

Bytes GzipStringCompressor::CompressToBytes(const std::string& input) { return engine::Gzip::Compress(input); }

// The install id wins once it is set; until then the device id stands in. The key changes with the
// value, so the receiver can tell which kind of id it got. Get() is dereferenced only after
// IsSet() has confirmed there is a value.
BackupIdentity IdentityOf(VantrelModules::InstallIdentification::IInstallId& installId,
                          VantrelModules::SystemInfoHelperModule::ISystemInfo& systemInfo) {
    if (installId.IsSet()) return {CompressedBackupWebFormFactory::INSTALL_ID_KEY, *installId.Get()};
    return {CompressedBackupWebFormFactory::DEVICE_UID_KEY, systemInfo.GetDeviceId()};
}

HmacRequestSignatureGenerator::HmacRequestSignatureGenerator(
    std::string gameName, std::shared_ptr<IStringCompressor> compressor,
    std::shared_ptr<VantrelModules::SystemInfoHelperModule::ISystemInfo> systemInfo,
    std::shared_ptr<VantrelModules::InstallIdentification::IInstallId> installId, std::string hmacSecret)
    : gameName(std::move(gameName)),
      compressor(std::move(compressor)),
      systemInfo(std::move(systemInfo)),
      installId(std::move(installId)),
      hmacSecret(std::move(hmacSecret)) {}

std::string HmacRequestSignatureGenerator::Message(const BackupIdentity& identity, const std::string& game,
                                                   const Bytes& compressed) {
    // The JSON writer escapes the texts; the table keeps the order the service verifies.
    auto message = JSON::Hashtable::Make();
    message->set(identity.key, JSON::JsonValue(identity.value));
    message->set("game", JSON::JsonValue(game));
    // JSON text cannot carry raw bytes, so they are signed in Base64 form: a gzip stream, which
    // opens with the bytes 1f 8b 08, becomes text opening with "H4sI".
    message->set("userSettings", JSON::JsonValue(engine::Encoding::Base64Encode(compressed)));
    return JSON::MiniJSON::jsonEncode(JSON::JsonValue(message));
}

// Compresses for itself, for callers that hold only the JSON. Backup uses GenerateFromCompressed
// instead, which avoids compressing twice and signing bytes other than those uploaded.
std::string HmacRequestSignatureGenerator::Generate(const std::string& userSettingsJson) {
    return GenerateFromCompressed(compressor->CompressToBytes(userSettingsJson));
}

std::string HmacRequestSignatureGenerator::GenerateFromCompressed(const Bytes& compressed) {
    const std::string message = Message(IdentityOf(*installId, *systemInfo), gameName, compressed);
    // The digest depends on every byte of the message, so a change in key names, field order or
    // JSON escaping changes the signature and must be matched on the verifying side.
    return engine::Hashes::HmacSha256Hex(hmacSecret, message);
}

CompressedBackupWebFormFactory::CompressedBackupWebFormFactory(
    std::string gameId, std::shared_ptr<IStringCompressor> compressor,
    std::shared_ptr<VantrelModules::SystemInfoHelperModule::ISystemInfo> systemInfo,
    std::shared_ptr<VantrelModules::InstallIdentification::IInstallId> installId)
    : gameId(std::move(gameId)),
      compressor(std::move(compressor)),
      systemInfo(std::move(systemInfo)),
      installId(std::move(installId)) {}

std::shared_ptr<WebForm> CompressedBackupWebFormFactory::Create(const std::string& userSettingsJson) {
    return CreateFromCompressed(compressor->CompressToBytes(userSettingsJson));
}

// The form carries gameId while the signature covers the generator's gameName; a receiver that
// rebuilds the message from the form needs both to be the same text.
std::shared_ptr<WebForm> CompressedBackupWebFormFactory::CreateFromCompressed(const Bytes& compressed) {
    auto form = std::make_shared<WebForm>();
    const BackupIdentity identity = IdentityOf(*installId, *systemInfo);
    form->AddField(identity.key, identity.value);
    form->AddField(GAME_NAME_KEY, gameId);
    // The file part holds the raw compressed bytes, not the Base64 text that was signed, so a
    // verifier has to encode them before it compares signatures.
    form->AddBinaryData(USER_SETTINGS_KEY, compressed, "userSettings.gzip", "application/gzip");
    return form;
}

// The checks run from the outside in: transport, HTTP status, empty body, readable returnCode,
// then its value. Each failure returns at once, so at most one callback is called per response.
void BackupHttpResponseHandler::Handle(const HttpResponse& response, const SuccessCallback& onSuccess,
                                       const ErrorCallback& onError) {
    if (response.WasNetworkError) {
        onError(NetworkErrorException());
        return;
    }
    // A missing body is treated like an empty one, so an HTTP failure without a body still reports
    // an error, with empty text.
    const std::string body = response.Body.value_or("");
    if (response.HasFailed()) {
        onError(CouldNotBackupUserSettingsException(body));
        return;
    }
    if (body.empty()) {
        onError(CouldNotBackupUserSettingsException("Invalid response body with status code " +
                                                    std::to_string(response.StatusCode)));
        return;
    }
    const auto parsed = JSON::MiniJSON::jsonDecodeStrict(body);
    JSON::JsonValue returnCode;
    if (parsed && parsed->isHashtable()) returnCode = parsed->asHashtable()->get("returnCode");
    // The 0.5 marks "no usable code": it is not whole, so the next check rejects it. A body that
    // is not JSON, an array, a missing key and a returnCode sent as a string all end up here.
    const double code = returnCode.isNumber() ? returnCode.asDouble() : 0.5;
    // Accepts whole numbers in the 32-bit range: 200.5 fails because its floor is 200, and
    // 3000000000 fails because it exceeds 2147483647. Since the whole condition is negated, NaN is
    // rejected too, and the integer cast below stays in range.
    if (!(code == std::floor(code) && code >= INT32_MIN && code <= INT32_MAX)) {
        // An unreadable answer from a reachable service is a failure like any other, so it is retried.
        onError(CouldNotBackupUserSettingsException(body));
        return;
    }
    if (code == SUCCESS_RETURN_CODE) {
        onSuccess();
    } else if (code == BAD_REQUEST_RETURN_CODE || code == UNAUTHORIZED_RETURN_CODE) {
        onError(CouldNotBackupUserSettingsException(body));
    } else {
        Logging::Log::Warning(kHandlerCategory, [&] {
            return "Backup returnCode " + std::to_string(static_cast<std::int64_t>(code)) + " is not being handled";
        });
    }
}

CompressedBackupService::CompressedBackupService(std::string baseUrl, std::shared_ptr<IStringCompressor> compressor,
                                                 std::shared_ptr<IBackupWebFormFactory> formFactory,
                                                 std::shared_ptr<IRequestSignatureGenerator> signatureGenerator,
                                                 std::shared_ptr<IBackupHttpResponseHandler> responseHandler,
                                                 std::shared_ptr<Vantrel::WebClient::IWebClient> webClient)
    : baseUrl(std::move(baseUrl)),
      compressor(std::move(compressor)),
      formFactory(std::move(formFactory)),
      signatureGenerator(std::move(signatureGenerator)),
      responseHandler(std::move(responseHandler)),
      webClient(std::move(webClient)) {}

// Trailing slashes are dropped, so "base", "base/" and "base//" all give the same address.
std::string CompressedBackupService::SaveUrl(const std::string& baseUrl) {
    std::string url = baseUrl;
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url + ENDPOINT_RESOURCE;
}

void CompressedBackupService::Backup(const std::string& userSettings, SuccessCallback onSuccess, ErrorCallback onError) {
    const Bytes compressed = compressor->CompressToBytes(userSettings);
    Vantrel::WebClient::HttpRequest request;
    request.Method = "POST";
    request.Url = SaveUrl(baseUrl);
    request.Form = formFactory->CreateFromCompressed(compressed);
    request.Headers = {{{SIGNATURE_HEADER, signatureGenerator->GenerateFromCompressed(compressed)}}};
    // Logged before the request is moved into Send, and limited to address and method, so the
    // signature and the settings stay out of this log line.
    Logging::Log::Debug(kServiceCategory, [&] {
        return "Sending Request: \nUrl: " + request.Url + "\nMethod: " + request.Method;
    });
    // The callback holds its own reference to the handler and does not capture this, so a response
    // that arrives after the service is destroyed is still handled.
    auto handler = responseHandler;
    webClient->Send(std::move(request), [handler, onSuccess = std::move(onSuccess), onError = std::move(onError)](
                                            HttpResponse response) { handler->Handle(response, onSuccess, onError); });
}

}  // namespace VantrelModules::UserSettingsBackup
