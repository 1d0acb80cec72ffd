// The envelope around every request body: the nonce part and the context part, and the factory that
// makes a fresh pair for every attempt.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runtime/json/JsonValue.h"

namespace VantrelModules::Random {
class IRandom;
}
namespace VantrelModules::BuildSupport {
class IBuildProperties;
}
namespace VantrelModules::InstallIdentification {
class IInstallId;
}
namespace VantrelModules::SystemInfoHelperModule {
class ISystemInfo;
}

namespace VantrelModules::VantrelCloud::RequestManagement {

class CloudRequestConfiguration;
class IPersistedStateHandler;

class IBodyPart {
public:
    virtual ~IBodyPart() = default;
    virtual JSON::HashtablePtr ToHashtable() const = 0;
};

class INonceBodyPart : public IBodyPart {
public:
    virtual const std::optional<std::string>& NonceSession() const = 0;
    virtual const std::string& NonceValue() const = 0;
    virtual std::int32_t CNonce() const = 0;
};

// "nonceSession" (left out while none), "nonceValue", "cnonce".
class NonceBodyPart final : public INonceBodyPart {
public:
    NonceBodyPart(std::optional<std::string> nonceSession, std::string nonceValue, std::int32_t cnonce);
    const std::optional<std::string>& NonceSession() const override { return nonceSession; }
    const std::string& NonceValue() const override { return nonceValue; }
    std::int32_t CNonce() const override { return cnonce; }
    JSON::HashtablePtr ToHashtable() const override;

private:
    std::optional<std::string> nonceSession;
    std::string nonceValue;
    std::int32_t cnonce;
};

// The "context" object; absent texts are left out, integers always written.
struct ContextData {
    std::optional<std::string> PackageName;  // "packageName"
    std::int32_t VersionCode = 0;            // "versionCode"
    std::optional<std::string> VersionName;  // "versionName"
    std::optional<std::string> DeviceUid;    // "deviceUid"
    std::optional<std::string> Signature;    // "signature"
    std::int32_t BuildId = 0;                // "buildId"
    std::optional<std::string> InstallId;    // "installId"

    JSON::HashtablePtr ToHashtable() const;
};

class IContextBodyPart : public IBodyPart {
public:
    virtual ContextData& Context() = 0;
};

// {"context": {...}}.
class ContextBodyPart final : public IContextBodyPart {
public:
    ContextData& Context() override { return context; }
    JSON::HashtablePtr ToHashtable() const override;

private:
    ContextData context;
};

class ISignatureHasher {
public:
    virtual ~ISignatureHasher() = default;
    virtual std::string GetHashedSignature(const INonceBodyPart& nonceBodyPart) = 0;
};

// lower-hex MD5(lower-case(app signature + device id + cnonce)).
class SignatureHasher final : public ISignatureHasher {
public:
    explicit SignatureHasher(std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo);
    std::string GetHashedSignature(const INonceBodyPart& nonceBodyPart) override;
    static std::string Hash(std::string_view appSignature, std::string_view deviceId, std::int32_t cnonce);

private:
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo;
};

class IRequestBodyPartFactory {
public:
    virtual ~IRequestBodyPartFactory() = default;
    virtual std::shared_ptr<INonceBodyPart> GetNonceBodyPart() = 0;
    virtual std::shared_ptr<IContextBodyPart> GetContextBodyPart(const INonceBodyPart& nonceBodyPart) = 0;
};

class RequestBodyPartFactory final : public IRequestBodyPartFactory {
public:
    // The client nonce is drawn from [0, 2147483647).
    static constexpr std::int32_t CNonceUpperBound = 2147483647;

    RequestBodyPartFactory(std::shared_ptr<CloudRequestConfiguration> cloudRequestConfiguration,
                           std::shared_ptr<IPersistedStateHandler> persistedStateHandler,
                           std::shared_ptr<Random::IRandom> random,
                           std::shared_ptr<BuildSupport::IBuildProperties> buildProperties,
                           std::shared_ptr<ISignatureHasher> signatureHasher,
                           std::shared_ptr<InstallIdentification::IInstallId> installId);

    std::shared_ptr<INonceBodyPart> GetNonceBodyPart() override;
    std::shared_ptr<IContextBodyPart> GetContextBodyPart(const INonceBodyPart& nonceBodyPart) override;

private:
    std::shared_ptr<CloudRequestConfiguration> cloudRequestConfiguration;
    std::shared_ptr<IPersistedStateHandler> persistedStateHandler;
    std::shared_ptr<Random::IRandom> random;
    std::shared_ptr<BuildSupport::IBuildProperties> buildProperties;
    std::shared_ptr<ISignatureHasher> signatureHasher;
    std::shared_ptr<InstallIdentification::IInstallId> installId;
};

}  // namespace VantrelModules::VantrelCloud::RequestManagement
