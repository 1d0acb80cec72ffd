// The request signature: "x-cloud-signature" = lower-hex HMAC-SHA256 over the endpoint path and the
// body text, keyed by a key built afresh for every request and never stored or logged.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/web/request/auth/AuthenticationProviderRepository.h"

namespace VantrelModules::VantrelCloud::RequestManagement {

class CloudRequestConfiguration;
class IPersistedStateHandler;

using ByteArray = std::vector<std::uint8_t>;

class IHmacHashGenerator {
public:
    virtual ~IHmacHashGenerator() = default;
    // The 32-byte HMAC-SHA256 of the text's UTF-8 bytes.
    virtual ByteArray ComputeHash(const ByteArray& sharedSecret, std::string_view protectedString) = 0;
};

class HmacHashGenerator final : public IHmacHashGenerator {
public:
    ByteArray ComputeHash(const ByteArray& sharedSecret, std::string_view protectedString) override;
};

class ISharedSecretGenerator {
public:
    virtual ~ISharedSecretGenerator() = default;
    // Throws the repository's error when the mode has no provider.
    virtual ByteArray Generate(AuthenticationMode authenticationMode) = 0;
};

class SharedSecretGenerator final : public ISharedSecretGenerator {
public:
    SharedSecretGenerator(std::shared_ptr<CloudRequestConfiguration> configuration,
                          std::shared_ptr<IPersistedStateHandler> persistedStateHandler,
                          std::shared_ptr<AuthenticationProviding::IAuthenticationProviderRepository>
                              authenticationProviderRepository);

    ByteArray Generate(AuthenticationMode authenticationMode) override;

    // firstHalf(secretPart) + firstHalf(sharedSecret) + nonceValue + secondHalf(secretPart) +
    // secondHalf(sharedSecret); halves are cut in UTF-16 units, the first one rounded down.
    static std::string BuildKey(std::string_view secretPart, std::string_view sharedSecret,
                                std::string_view nonceValue);

private:
    std::shared_ptr<CloudRequestConfiguration> configuration;
    std::shared_ptr<IPersistedStateHandler> persistedStateHandler;
    std::shared_ptr<AuthenticationProviding::IAuthenticationProviderRepository> authenticationProviderRepository;
};

class IRequestSignature {
public:
    virtual ~IRequestSignature() = default;
    // `url` is the endpoint path as the request names it, never the base address.
    virtual std::string Calculate(std::string_view url, std::string_view json, AuthenticationMode authenticationMode) = 0;
};

class RequestSignature final : public IRequestSignature {
public:
    RequestSignature(std::shared_ptr<ISharedSecretGenerator> sharedSecretGenerator,
                     std::shared_ptr<IHmacHashGenerator> hmacHashGenerator);
    // 64 lower-case hexadecimal digits.
    std::string Calculate(std::string_view url, std::string_view json, AuthenticationMode authenticationMode) override;

private:
    std::shared_ptr<ISharedSecretGenerator> sharedSecretGenerator;
    std::shared_ptr<IHmacHashGenerator> hmacHashGenerator;
};

}  // namespace VantrelModules::VantrelCloud::RequestManagement
