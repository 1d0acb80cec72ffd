#include "services/web/request/envelope/RequestSignature.h"

#include <algorithm>

#include "engine/encoding/Hashes.h"
#include "runtime/json/Utf16.h"
#include "services/web/request/envelope/CloudRequestConfiguration.h"
#include "services/web/request/response/IPersistedStateHandler.h"

namespace VantrelModules::VantrelCloud::RequestManagement {

namespace {

struct Halves {
    std::string first;
    std::string second;
};

Halves Halve(std::string_view text) {
    const std::size_t length = JSON::Utf16Length(text);
    const std::size_t half = length / 2;
    return {JSON::Utf16Substring(text, 0, half), JSON::Utf16Substring(text, half, length - half)};
}

std::string LowerHex(const ByteArray& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0xF]);
    }
    return out;
}

// Key material is wiped before its memory goes back, so it does not linger in freed blocks.
void Wipe(std::string& text) {
    std::fill(text.begin(), text.end(), '\0');
    text.clear();
}

}  // namespace

ByteArray HmacHashGenerator::ComputeHash(const ByteArray& sharedSecret, std::string_view protectedString) {
    return engine::Hashes::HmacSha256(engine::Hashes::View(sharedSecret), protectedString);
}

SharedSecretGenerator::SharedSecretGenerator(
    std::shared_ptr<CloudRequestConfiguration> configuration,
    std::shared_ptr<IPersistedStateHandler> persistedStateHandler,
    std::shared_ptr<AuthenticationProviding::IAuthenticationProviderRepository> authenticationProviderRepository)
    : configuration(std::move(configuration)),
      persistedStateHandler(std::move(persistedStateHandler)),
      authenticationProviderRepository(std::move(authenticationProviderRepository)) {}

std::string SharedSecretGenerator::BuildKey(std::string_view secretPart, std::string_view sharedSecret,
                                            std::string_view nonceValue) {
    Halves secret = Halve(secretPart);
    Halves shared = Halve(sharedSecret);
    std::string key;
    key.reserve(secretPart.size() + sharedSecret.size() + nonceValue.size());
    key.append(secret.first).append(shared.first).append(nonceValue).append(secret.second).append(shared.second);
    Wipe(secret.first);
    Wipe(secret.second);
    Wipe(shared.first);
    Wipe(shared.second);
    return key;
}

ByteArray SharedSecretGenerator::Generate(AuthenticationMode authenticationMode) {
    auto provider = authenticationProviderRepository->GetAuthenticationProvider(authenticationMode);
    std::string secretPart = provider->GetSecretPart();
    std::string key = BuildKey(secretPart, configuration->SharedGameSecret(), persistedStateHandler->GetNonceValue());
    ByteArray bytes(key.begin(), key.end());
    Wipe(key);
    Wipe(secretPart);
    return bytes;
}

RequestSignature::RequestSignature(std::shared_ptr<ISharedSecretGenerator> sharedSecretGenerator,
                                   std::shared_ptr<IHmacHashGenerator> hmacHashGenerator)
    : sharedSecretGenerator(std::move(sharedSecretGenerator)), hmacHashGenerator(std::move(hmacHashGenerator)) {}

std::string RequestSignature::Calculate(std::string_view url, std::string_view json,
                                        AuthenticationMode authenticationMode) {
    ByteArray key = sharedSecretGenerator->Generate(authenticationMode);
    std::string message;
    message.reserve(url.size() + json.size());
    message.append(url).append(json);
    const ByteArray hash = hmacHashGenerator->ComputeHash(key, message);
    std::fill(key.begin(), key.end(), std::uint8_t{0});
    return LowerHex(hash);
}

}  // namespace VantrelModules::VantrelCloud::RequestManagement
