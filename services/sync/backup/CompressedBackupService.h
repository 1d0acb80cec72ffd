// Sending one backup: the settings text gzip-compressed once, posted as a multipart form to the
// backup service's "/save" with an HMAC-SHA256 signature header, and the service's answer read.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/config/identity/InstallId.h"
#include "services/device/info/SystemInfo.h"
#include "services/web/request/transport/WebClient.h"

namespace VantrelModules::UserSettingsBackup {

using Bytes = std::vector<std::uint8_t>;
using Vantrel::WebClient::HttpResponse;
using Vantrel::WebClient::WebForm;

class CouldNotBackupUserSettingsException : public std::runtime_error {
public:
    explicit CouldNotBackupUserSettingsException(const std::string& message) : std::runtime_error(message) {}
};

class NetworkErrorException : public std::runtime_error {
public:
    NetworkErrorException() : std::runtime_error("Connection seems to be unstable") {}
};

using SuccessCallback = std::function<void()>;
// Gets the failure as one of the two exception classes above; nothing is thrown.
using ErrorCallback = std::function<void(const std::exception&)>;

class IStringCompressor {
public:
    virtual ~IStringCompressor() = default;
    virtual Bytes CompressToBytes(const std::string& input) = 0;
};

// Gzip at the default level with MTIME 0, so the same text always gives the same bytes.
class GzipStringCompressor final : public IStringCompressor {
public:
    Bytes CompressToBytes(const std::string& input) override;
};

// Which id an installation sends: "installId" when the service issued one, else "deviceUid".
struct BackupIdentity {
    std::string key;
    std::string value;
};
BackupIdentity IdentityOf(VantrelModules::InstallIdentification::IInstallId& installId,
                          VantrelModules::SystemInfoHelperModule::ISystemInfo& systemInfo);

class IRequestSignatureGenerator {
public:
    virtual ~IRequestSignatureGenerator() = default;
    virtual std::string Generate(const std::string& userSettingsJson) = 0;
    // Over bytes already compressed, so the form and the signature share one compression.
    virtual std::string GenerateFromCompressed(const Bytes& compressed) = 0;
};

class HmacRequestSignatureGenerator final : public IRequestSignatureGenerator {
public:
    HmacRequestSignatureGenerator(std::string gameName, std::shared_ptr<IStringCompressor> compressor,
                                  std::shared_ptr<VantrelModules::SystemInfoHelperModule::ISystemInfo> systemInfo,
                                  std::shared_ptr<VantrelModules::InstallIdentification::IInstallId> installId,
                                  std::string hmacSecret);
    std::string Generate(const std::string& userSettingsJson) override;
    std::string GenerateFromCompressed(const Bytes& compressed) override;
    // The signed message: {"installId"|"deviceUid", "game", "userSettings" (padded Base64)}, compact.
    static std::string Message(const BackupIdentity& identity, const std::string& game, const Bytes& compressed);

private:
    std::string gameName;
    std::shared_ptr<IStringCompressor> compressor;
    std::shared_ptr<VantrelModules::SystemInfoHelperModule::ISystemInfo> systemInfo;
    std::shared_ptr<VantrelModules::InstallIdentification::IInstallId> installId;
    std::string hmacSecret;  // the UTF-8 bytes of the signing secret
};

class IBackupWebFormFactory {
public:
    virtual ~IBackupWebFormFactory() = default;
    virtual std::shared_ptr<WebForm> Create(const std::string& userSettingsJson) = 0;
    virtual std::shared_ptr<WebForm> CreateFromCompressed(const Bytes& compressed) = 0;
};

class CompressedBackupWebFormFactory final : public IBackupWebFormFactory {
public:
    static constexpr const char* INSTALL_ID_KEY = "installId";
    static constexpr const char* DEVICE_UID_KEY = "deviceUid";
    static constexpr const char* GAME_NAME_KEY = "game";
    static constexpr const char* USER_SETTINGS_KEY = "userSettings";

    CompressedBackupWebFormFactory(std::string gameId, std::shared_ptr<IStringCompressor> compressor,
                                   std::shared_ptr<VantrelModules::SystemInfoHelperModule::ISystemInfo> systemInfo,
                                   std::shared_ptr<VantrelModules::InstallIdentification::IInstallId> installId);
    std::shared_ptr<WebForm> Create(const std::string& userSettingsJson) override;
    std::shared_ptr<WebForm> CreateFromCompressed(const Bytes& compressed) override;

private:
    std::string gameId;
    std::shared_ptr<IStringCompressor> compressor;
    std::shared_ptr<VantrelModules::SystemInfoHelperModule::ISystemInfo> systemInfo;
    std::shared_ptr<VantrelModules::InstallIdentification::IInstallId> installId;
};

class IBackupHttpResponseHandler {
public:
    virtual ~IBackupHttpResponseHandler() = default;
    virtual void Handle(const HttpResponse& response, const SuccessCallback& onSuccess, const ErrorCallback& onError) = 0;
};

// Return code 0 succeeds; 10 and -7 fail; any other code is only logged. A success status whose
// body is not an object with an integer "returnCode" fails with the body as message, so it is retried.
class BackupHttpResponseHandler final : public IBackupHttpResponseHandler {
public:
    static constexpr int SUCCESS_RETURN_CODE = 0;
    static constexpr int BAD_REQUEST_RETURN_CODE = 10;
    static constexpr int UNAUTHORIZED_RETURN_CODE = -7;
    static constexpr const char* LOGGER_TAG = "CompressedBackupService";

    void Handle(const HttpResponse& response, const SuccessCallback& onSuccess, const ErrorCallback& onError) override;
};

class IBackupService {
public:
    virtual ~IBackupService() = default;
    virtual void Backup(const std::string& userSettings, SuccessCallback onSuccess, ErrorCallback onError) = 0;
};

class CompressedBackupService final : public IBackupService {
public:
    static constexpr const char* ENDPOINT_RESOURCE = "/save";
    static constexpr const char* LOG_TAG = "BackupService";
    static constexpr const char* SIGNATURE_HEADER = "x-vantrel-backup-signature";

    CompressedBackupService(std::string baseUrl, std::shared_ptr<IStringCompressor> compressor,
                            std::shared_ptr<IBackupWebFormFactory> formFactory,
                            std::shared_ptr<IRequestSignatureGenerator> signatureGenerator,
                            std::shared_ptr<IBackupHttpResponseHandler> responseHandler,
                            std::shared_ptr<Vantrel::WebClient::IWebClient> webClient);
    void Backup(const std::string& userSettings, SuccessCallback onSuccess, ErrorCallback onError) override;

    // The base URL and "/save" joined by exactly one "/", whether the base ends with one or not.
    static std::string SaveUrl(const std::string& baseUrl);

private:
    std::string baseUrl;
    std::shared_ptr<IStringCompressor> compressor;
    std::shared_ptr<IBackupWebFormFactory> formFactory;
    std::shared_ptr<IRequestSignatureGenerator> signatureGenerator;
    std::shared_ptr<IBackupHttpResponseHandler> responseHandler;
    std::shared_ptr<Vantrel::WebClient::IWebClient> webClient;
};

}  // namespace VantrelModules::UserSettingsBackup
