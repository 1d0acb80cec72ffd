#include "services/web/request/envelope/BodyParts.h"

#include <algorithm>
#include <cctype>

#include "engine/encoding/Hashes.h"
#include "runtime/config/identity/InstallId.h"
#include "runtime/util/assets/BuildProperties.h"
#include "runtime/util/random/IRandom.h"
#include "services/device/info/SystemInfo.h"
#include "services/web/request/envelope/CloudRequestConfiguration.h"
#include "services/web/request/response/IPersistedStateHandler.h"

namespace VantrelModules::VantrelCloud::RequestManagement {

namespace {
void SetIfPresent(JSON::Hashtable& table, const char* key, const std::optional<std::string>& value) {
    if (value) table.set(key, *value);
}
}  // namespace

NonceBodyPart::NonceBodyPart(std::optional<std::string> nonceSession, std::string nonceValue, std::int32_t cnonce)
    : nonceSession(std::move(nonceSession)), nonceValue(std::move(nonceValue)), cnonce(cnonce) {}

JSON::HashtablePtr NonceBodyPart::ToHashtable() const {
    auto table = JSON::Hashtable::Make();
    SetIfPresent(*table, "nonceSession", nonceSession);
    table->set("nonceValue", nonceValue);
    table->set("cnonce", cnonce);
    return table;
}

JSON::HashtablePtr ContextData::ToHashtable() const {
    auto table = JSON::Hashtable::Make();
    SetIfPresent(*table, "packageName", PackageName);
    table->set("versionCode", VersionCode);
    SetIfPresent(*table, "versionName", VersionName);
    SetIfPresent(*table, "deviceUid", DeviceUid);
    SetIfPresent(*table, "signature", Signature);
    table->set("buildId", BuildId);
    SetIfPresent(*table, "installId", InstallId);
    return table;
}

JSON::HashtablePtr ContextBodyPart::ToHashtable() const {
    auto table = JSON::Hashtable::Make();
    table->set("context", context.ToHashtable());
    return table;
}

SignatureHasher::SignatureHasher(std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo)
    : systemInfo(std::move(systemInfo)) {}

std::string SignatureHasher::Hash(std::string_view appSignature, std::string_view deviceId, std::int32_t cnonce) {
    std::string text;
    text.append(appSignature).append(deviceId).append(std::to_string(cnonce));
    // ASCII lower-casing: the hash is over ASCII bytes, so only A-Z change.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return engine::Hashes::Md5Hex(text, false);
}

std::string SignatureHasher::GetHashedSignature(const INonceBodyPart& nonceBodyPart) {
    return Hash(systemInfo->GetSignature(), systemInfo->GetDeviceId(), nonceBodyPart.CNonce());
}

RequestBodyPartFactory::RequestBodyPartFactory(std::shared_ptr<CloudRequestConfiguration> cloudRequestConfiguration,
                                               std::shared_ptr<IPersistedStateHandler> persistedStateHandler,
                                               std::shared_ptr<Random::IRandom> random,
                                               std::shared_ptr<BuildSupport::IBuildProperties> buildProperties,
                                               std::shared_ptr<ISignatureHasher> signatureHasher,
                                               std::shared_ptr<InstallIdentification::IInstallId> installId)
    : cloudRequestConfiguration(std::move(cloudRequestConfiguration)),
      persistedStateHandler(std::move(persistedStateHandler)),
      random(std::move(random)),
      buildProperties(std::move(buildProperties)),
      signatureHasher(std::move(signatureHasher)),
      installId(std::move(installId)) {}

std::shared_ptr<INonceBodyPart> RequestBodyPartFactory::GetNonceBodyPart() {
    return std::make_shared<NonceBodyPart>(persistedStateHandler->GetNonceSession(),
                                           persistedStateHandler->GetNonceValue(),
                                           random->Range(0, CNonceUpperBound));
}

std::shared_ptr<IContextBodyPart> RequestBodyPartFactory::GetContextBodyPart(const INonceBodyPart& nonceBodyPart) {
    auto part = std::make_shared<ContextBodyPart>();
    ContextData& context = part->Context();
    // An empty install id counts as unset.
    if (installId && installId->IsSet()) context.InstallId = installId->Get();
    context.DeviceUid = cloudRequestConfiguration->DeviceUid();
    context.PackageName = cloudRequestConfiguration->PackageName();
    context.VersionCode = cloudRequestConfiguration->VersionCode();
    context.VersionName = cloudRequestConfiguration->VersionName();
    context.BuildId = buildProperties->GetBuildId();
    context.Signature = signatureHasher->GetHashedSignature(nonceBodyPart);
    return part;
}

}  // namespace VantrelModules::VantrelCloud::RequestManagement
