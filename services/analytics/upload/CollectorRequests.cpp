#include "services/analytics/upload/CollectorRequests.h"

#include "engine/encoding/Hashes.h"
#include "runtime/config/identity/InstallId.h"
#include "services/analytics/events/AnalyticsEventLogger.h"
#include "services/device/info/SystemInfo.h"

#include <array>
#include <utility>

namespace VantrelModules::Analytics {

std::string ReturnCodeName(std::int32_t code) {
    static constexpr std::array<std::pair<ReturnCode, const char*>, 10> kNames{{
        {ReturnCode::NoError, "NoError"},
        {ReturnCode::MissingBody, "MissingBody"},
        {ReturnCode::InvalidAppId, "InvalidAppId"},
        {ReturnCode::MissingHeaders, "MissingHeaders"},
        {ReturnCode::InvalidSecretId, "InvalidSecretId"},
        {ReturnCode::InvalidSignature, "InvalidSignature"},
        {ReturnCode::RetryLater, "RetryLater"},
        {ReturnCode::Overloaded, "Overloaded"},
        {ReturnCode::ClientConnectionError, "ClientConnectionError"},
        {ReturnCode::UnexpectedResponse, "UnexpectedResponse"},
    }};
    for (const auto& [value, name] : kNames)
        if (static_cast<std::int32_t>(value) == code) return name;
    return std::to_string(code);
}

PackageFacts PackageFacts::FromSystemInfo(SystemInfoHelperModule::ISystemInfo& systemInfo) {
    return {systemInfo.GetPackageName(), systemInfo.GetVersionName(), systemInfo.GetVersionCode(), systemInfo.GetSignature()};
}

std::string SignatureEncoder::Encode(std::string_view secret, std::string_view jsonAsBytes) {
    return engine::Hashes::HmacSha256Hex(secret, jsonAsBytes);
}

std::string SignatureEncoder::GenerateApkSignature(std::string_view packageSignature, std::string_view requestSignature) {
    std::string joined;
    joined.reserve(packageSignature.size() + requestSignature.size());
    joined.append(packageSignature).append(requestSignature);
    return engine::Hashes::Md5Hex(joined);
}

engine::HeaderList AndroidSignatureHeadersGenerator::GenerateSignatureHeaders(std::string_view data) const {
    std::string signature = SignatureEncoder::Encode(signing.secret, data);
    std::string apk = SignatureEncoder::GenerateApkSignature(apkSignature, signature);
    // Emplaced: a braced list would build every header twice.
    engine::HeaderList headers;
    headers.reserve(3);
    headers.emplace_back(CollectorHeaders::SecretId, signing.secretId);
    headers.emplace_back(CollectorHeaders::Signature, std::move(signature));
    headers.emplace_back(CollectorHeaders::ApkSignature, std::move(apk));
    return headers;
}

engine::HeaderList DefaultSignatureHeadersGenerator::GenerateSignatureHeaders(std::string_view data) const {
    engine::HeaderList headers;
    headers.reserve(2);
    headers.emplace_back(CollectorHeaders::SecretId, signing.secretId);
    headers.emplace_back(CollectorHeaders::Signature, SignatureEncoder::Encode(signing.secret, data));
    return headers;
}

UploadHeadersBuilderBase::UploadHeadersBuilderBase(PackageFacts package_, std::shared_ptr<const ISignatureHeadersGenerator> generator)
    : package(std::move(package_)), signatureHeadersGenerator(std::move(generator)) {
    if (!signatureHeadersGenerator) throw std::invalid_argument("UploadHeadersBuilder needs a signature headers generator");
}

engine::HeaderList UploadHeadersBuilderBase::ConfigureHTTPHeaders(std::string_view jsonAsBytes) const {
    engine::HeaderList headers;
    headers.reserve(8);  // these four, a generator's two or three, the install id
    headers.emplace_back(CollectorHeaders::ContentType, "application/json");
    headers.emplace_back(CollectorHeaders::BundleIdentifier, package.bundleIdentifier);
    headers.emplace_back(CollectorHeaders::VersionName, package.versionName);
    headers.emplace_back(CollectorHeaders::VersionCode, package.versionCode);
    for (auto& header : signatureHeadersGenerator->GenerateSignatureHeaders(jsonAsBytes)) headers.push_back(std::move(header));
    headers.emplace_back(CollectorHeaders::InstallId, InstallIdHeaderValue());
    return headers;
}

UploadHeadersBuilderWithInstallId::UploadHeadersBuilderWithInstallId(PackageFacts package,
                                                                     std::shared_ptr<const ISignatureHeadersGenerator> generator,
                                                                     std::shared_ptr<InstallIdentification::IInstallId> installId_)
    : UploadHeadersBuilderBase(std::move(package), std::move(generator)), installId(std::move(installId_)) {
    if (!installId) throw std::invalid_argument("UploadHeadersBuilderWithInstallId needs an install id");
}

std::string UploadHeadersBuilderWithInstallId::InstallIdHeaderValue() const {
    // The uploader sends only once the id is set; the fallback keeps the header well formed anyway.
    const std::optional<std::string> id = installId->Get();
    return id && !id->empty() ? *id : std::string(CollectorHeaders::UnknownInstallId);
}

int CalculateCollectUrlIndex(std::string_view userId, std::size_t endpointCount) {
    if (endpointCount == 0) return 0;
    const auto hash = static_cast<std::uint32_t>(TextHash32(userId));
    // The absolute value taken as an unsigned number: -2^31 stays 2^31.
    const std::uint32_t magnitude = (hash & 0x80000000u) ? (~hash + 1u) : hash;
    return static_cast<int>(magnitude % endpointCount);
}

CollectorLoadBalancer::CollectorLoadBalancer(std::string userId_, std::vector<std::string> collectUrls_)
    : userId(std::move(userId_)), collectUrls(std::move(collectUrls_)) {
    ResetActiveCollector();
}

std::string CollectorLoadBalancer::ActiveCollector() const {
    if (collectUrls.empty()) return {};
    return collectUrls[static_cast<std::size_t>(collectUrlIdx)];
}

void CollectorLoadBalancer::ResetActiveCollector() { collectUrlIdx = CalculateCollectUrlIndex(userId, collectUrls.size()); }

void CollectorLoadBalancer::FailoverToNextCollector() {
    if (collectUrls.empty()) return;
    collectUrlIdx = static_cast<int>((static_cast<std::size_t>(collectUrlIdx) + 1) % collectUrls.size());
}

void CollectorLoadBalancer::UpdateCollectUrls(std::string userId_, std::vector<std::string> collectUrls_) {
    userId = std::move(userId_);
    collectUrls = std::move(collectUrls_);
    ResetActiveCollector();
}

void CollectorLoadBalancers::Reset() {
    for (const auto& collector : collectors) collector->ResetActiveCollector();
}

}  // namespace VantrelModules::Analytics
