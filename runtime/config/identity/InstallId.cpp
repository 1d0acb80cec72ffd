// The install id issued by the game web service.
#include "runtime/config/identity/InstallId.h"

#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/SignedPrefString.h"

namespace VantrelModules::InstallIdentification {

InstallId::InstallId(std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistedInstallId>> store)
    : store(std::move(store)), record(this->store->Load()) {}

void InstallId::Set(const std::string& installId) {
    record.Value = installId;
    store->Save(record);
    valueSet.Invoke();
}

void InstallId::Delete() {
    store->Delete();
    record = store->Load();
}

std::shared_ptr<Foundation::ISystem> InstallIdSystemBuilder::Build() {
    auto system = std::make_shared<InstallIdSystem>();
    system->installId = std::make_shared<InstallId>(std::make_shared<VantrelPrefs::LocalStorageJSONObject<PersistedInstallId>>(
        std::make_shared<VantrelPrefs::SignedPrefString>(DOMAIN_NAMESPACE, KEY)));
    return system;
}

void InstallId::Describe(core::reflection::Registry& registry) {
    registry.Class<InstallId>().Implements<IInstallId>();
}

void InstallIdSystemBuilder::Describe(core::reflection::Registry& registry) {
    Foundation::RegisterSystemBuilder<InstallIdSystemBuilder>(registry).Constructor<>();
}

}  // namespace VantrelModules::InstallIdentification

namespace VantrelModules::VantrelPrefs {

using InstallIdentification::PersistedInstallId;

std::string JsonObjectCodec<PersistedInstallId>::Encode(const PersistedInstallId& data) {
    auto table = JSON::Hashtable::Make();
    if (data.Value) table->set("installId", *data.Value);
    return JSON::MiniJSON::jsonEncode(JSON::JsonValue(table));
}

std::optional<PersistedInstallId> JsonObjectCodec<PersistedInstallId>::Decode(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::optional<JSON::JsonValue> document = JSON::MiniJSON::jsonDecodeStrict(text);
    if (!document || !document->isHashtable()) return std::nullopt;
    PersistedInstallId record;
    const JSON::JsonValue value = document->asHashtable()->get("installId");
    if (const std::string* id = value.tryString()) record.Value = *id;
    return record;
}

}  // namespace VantrelModules::VantrelPrefs
