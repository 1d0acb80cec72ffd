// What every request to the analytics collector shares: its return codes, the headers naming the
// app, the HMAC-SHA256 signature of the exact body bytes with the package-signature digest, and
// the choice of one collector endpoint per user with failover to the next.
#pragma once

#include "engine/web/WebRequest.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VantrelModules::InstallIdentification {
class IInstallId;
}
namespace VantrelModules::SystemInfoHelperModule {
class ISystemInfo;
}

namespace VantrelModules::Analytics {

// The collector's return codes (distinct from the web service's). Codes below -999 mean that this
// collector is not usable now; the others are its final answer about the request.
enum class ReturnCode : std::int32_t {
    NoError = 0,
    MissingBody = -1,
    InvalidAppId = -2,
    MissingHeaders = -3,
    InvalidSecretId = -4,
    InvalidSignature = -5,
    RetryLater = -1000,
    Overloaded = -1001,
    ClientConnectionError = -10000,
    UnexpectedResponse = -20000,
};

// The code's name, or the number itself for a value without one.
std::string ReturnCodeName(std::int32_t code);
// Whether the code moves the uploader to the next collector.
constexpr bool IsCollectorUnusable(std::int32_t code) { return code < -999; }

// Header names, in the order a request carries them.
struct CollectorHeaders {
    static constexpr const char* ContentType = "Content-Type";
    static constexpr const char* BundleIdentifier = "x-vantrel-analytics-bundle-identifier";
    static constexpr const char* VersionName = "x-vantrel-analytics-app-version-name";
    static constexpr const char* VersionCode = "x-vantrel-analytics-app-version-code";
    static constexpr const char* SecretId = "x-vantrel-analytics-secret-id";
    static constexpr const char* Signature = "x-vantrel-analytics-signature";
    static constexpr const char* ApkSignature = "x-vantrel-analytics-apk-signature";
    static constexpr const char* InstallId = "x-vantrel-install-id";
    static constexpr const char* UnknownInstallId = "UNKNOWN";
};

// The app facts the headers name: package name, version name, version code as decimal text, and
// the package's signing signature.
struct PackageFacts {
    std::string bundleIdentifier;
    std::string versionName;
    std::string versionCode;
    std::string signature;
    static PackageFacts FromSystemInfo(SystemInfoHelperModule::ISystemInfo& systemInfo);
};

// The signing inputs: the secret id names the secret; the secret (36-character UUID text) comes
// from the build's constants settings and is never logged.
struct SigningSecret {
    static constexpr const char* DefaultSecretId = "vantrel";
    std::string secretId = DefaultSecretId;
    std::string secret;
};

class SignatureEncoder {
public:
    // Lower-case hex HMAC-SHA256 of the bytes, keyed with the secret's UTF-8 bytes: 64 characters.
    static std::string Encode(std::string_view secret, std::string_view jsonAsBytes);
    // Lower-case hex MD5 of the package signature followed by the request signature: 32 characters.
    static std::string GenerateApkSignature(std::string_view packageSignature, std::string_view requestSignature);
};

class ISignatureHeadersGenerator {
public:
    virtual ~ISignatureHeadersGenerator() = default;
    virtual engine::HeaderList GenerateSignatureHeaders(std::string_view data) const = 0;
};

// Secret id, signature and package-signature digest.
class AndroidSignatureHeadersGenerator final : public ISignatureHeadersGenerator {
public:
    AndroidSignatureHeadersGenerator(SigningSecret signing, std::string apkSignature)
        : signing(std::move(signing)), apkSignature(std::move(apkSignature)) {}
    engine::HeaderList GenerateSignatureHeaders(std::string_view data) const override;

private:
    SigningSecret signing;
    std::string apkSignature;
};

// Secret id and signature only.
class DefaultSignatureHeadersGenerator final : public ISignatureHeadersGenerator {
public:
    explicit DefaultSignatureHeadersGenerator(SigningSecret signing) : signing(std::move(signing)) {}
    engine::HeaderList GenerateSignatureHeaders(std::string_view data) const override;

private:
    SigningSecret signing;
};

class IUploadHeadersBuilder {
public:
    virtual ~IUploadHeadersBuilder() = default;
    // Every header once, in the order sent; the install id comes last.
    virtual engine::HeaderList ConfigureHTTPHeaders(std::string_view jsonAsBytes) const = 0;
};

class UploadHeadersBuilderBase : public IUploadHeadersBuilder {
public:
    UploadHeadersBuilderBase(PackageFacts package, std::shared_ptr<const ISignatureHeadersGenerator> signatureHeadersGenerator);
    engine::HeaderList ConfigureHTTPHeaders(std::string_view jsonAsBytes) const override;

protected:
    virtual std::string InstallIdHeaderValue() const = 0;

private:
    PackageFacts package;
    std::shared_ptr<const ISignatureHeadersGenerator> signatureHeadersGenerator;
};

// The install id as it is when the request is built ("UNKNOWN" while it is not set).
class UploadHeadersBuilderWithInstallId final : public UploadHeadersBuilderBase {
public:
    UploadHeadersBuilderWithInstallId(PackageFacts package, std::shared_ptr<const ISignatureHeadersGenerator> generator,
                                      std::shared_ptr<InstallIdentification::IInstallId> installId);

protected:
    std::string InstallIdHeaderValue() const override;

private:
    std::shared_ptr<InstallIdentification::IInstallId> installId;
};

class UploadHeadersBuilderWithoutInstallId final : public UploadHeadersBuilderBase {
public:
    using UploadHeadersBuilderBase::UploadHeadersBuilderBase;

protected:
    std::string InstallIdHeaderValue() const override { return CollectorHeaders::UnknownInstallId; }
};

// The user's endpoint: the absolute value of the user id's 32-bit text hash modulo the count (0
// for an empty list).
int CalculateCollectUrlIndex(std::string_view userId, std::size_t endpointCount);

class ICollectorLoadBalancer {
public:
    virtual ~ICollectorLoadBalancer() = default;
    // Empty for an empty list.
    virtual std::string ActiveCollector() const = 0;
    virtual void ResetActiveCollector() = 0;
    virtual void FailoverToNextCollector() = 0;
};

class CollectorLoadBalancer final : public ICollectorLoadBalancer {
public:
    CollectorLoadBalancer(std::string userId, std::vector<std::string> collectUrls);
    std::string ActiveCollector() const override;
    void ResetActiveCollector() override;
    // (index + 1) modulo the count.
    void FailoverToNextCollector() override;
    int ActiveIndex() const { return collectUrlIdx; }
    void UpdateCollectUrls(std::string userId, std::vector<std::string> collectUrls);
    const std::vector<std::string>& CollectUrls() const { return collectUrls; }

private:
    std::string userId;
    std::vector<std::string> collectUrls;
    int collectUrlIdx = 0;
};

// Every balancer of the module; reset at each return to the foreground, so a failover lasts until then.
class CollectorLoadBalancers {
public:
    void Add(std::shared_ptr<ICollectorLoadBalancer> loadBalancer) { collectors.push_back(std::move(loadBalancer)); }
    void Reset();

private:
    std::vector<std::shared_ptr<ICollectorLoadBalancer>> collectors;
};

// The collector endpoint lists, settings of the analytics module: production has a main collector
// and a European one, staging one. Event endpoints end in "/collect/v4/" (the app id follows);
// count endpoints are hosts, followed by "/count/v2/" and the app id. Tests point them at peers.
struct CollectorEndpointSettings {
    std::vector<std::string> productionCollectUrls{"https://analytics.vantrel.example/collect/v4/",
                                                   "https://analytics-eu.vantrel.example/collect/v4/"};
    std::vector<std::string> stagingCollectUrls{"https://analytics-staging.vantrel.example/collect/v4/"};
    std::vector<std::string> productionCountUrls{"https://analytics.vantrel.example", "https://analytics-eu.vantrel.example"};
    std::vector<std::string> stagingCountUrls{"https://analytics-staging.vantrel.example"};
};

class ServicePath {
public:
    ServicePath(std::string path, std::string appId) : path(std::move(path)), appId(std::move(appId)) {}
    std::string GetPath() const { return path + appId; }

private:
    std::string path;
    std::string appId;
};

}  // namespace VantrelModules::Analytics
