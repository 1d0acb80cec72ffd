// The personal-data digest and its report to analytics.
#include "runtime/config/identity/PersonalData.h"

#include "core/reflection/Registry.h"
#include "runtime/util/assets/AssetPathUtility.h"

namespace VantrelModules::Privacy {

namespace {

using Getter = std::optional<std::string> (IPersonalProperties::*)();

// The order in which the properties class declares its values; the digest depends on it.
constexpr std::array<Getter, 14> kEncodingOrder = {
    &IPersonalProperties::ExternalId,        &IPersonalProperties::Email,         &IPersonalProperties::ProfileName,
    &IPersonalProperties::FirstName,         &IPersonalProperties::LastName,      &IPersonalProperties::DisplayName,
    &IPersonalProperties::ProfileCountry,    &IPersonalProperties::AccountType,   &IPersonalProperties::AdvertisingId,
    &IPersonalProperties::AdvertisingIdType, &IPersonalProperties::DeviceId,      &IPersonalProperties::IdentifierForVendor,
    &IPersonalProperties::AppSetId,          &IPersonalProperties::AndroidId,
};

}  // namespace

PersonalDataEvent PersonalDataEvent::From(IPersonalProperties& p) {
    PersonalDataEvent e;
    e.ProfileName = p.ProfileName();
    e.FirstName = p.FirstName();
    e.LastName = p.LastName();
    e.DisplayName = p.DisplayName();
    e.Email = p.Email();
    e.ProfileCountry = p.ProfileCountry();
    e.AdvertisingId = p.AdvertisingId();
    e.AdvertisingIdType = p.AdvertisingIdType();
    e.ExternalId = p.ExternalId();
    e.AccountType = p.AccountType();
    e.DeviceId = p.DeviceId();
    e.IdentifierForVendor = p.IdentifierForVendor();
    e.AppSetId = p.AppSetId();
    e.AndroidId = p.AndroidId();
    return e;
}

void PersonalDataConsentGate::Open() {
    if (open) return;
    open = true;
    opened.Invoke();
}

PersonalPropertiesStorage::PersonalPropertiesStorage(std::shared_ptr<VantrelPrefs::ILocalStorageString> store)
    : store(std::move(store)), values(this->store->Load()) {}

void PersonalPropertiesStorage::Save(const std::string& newValues) {
    values = newValues;
    store->Save(values);
}

std::string Encoder::GetValuesForEncoding(IPersonalProperties& properties) const {
    std::string text;
    for (Getter getter : kEncodingOrder) {
        if (std::optional<std::string> value = (properties.*getter)()) text += *value;
    }
    return text + dataVersion;
}

std::string Encoder::Encode(IPersonalProperties& properties) {
    return RuntimeTools::Md5Utilities::CreateMd5(GetValuesForEncoding(properties));
}

PersonalData::PersonalData(std::shared_ptr<IPersonalProperties> properties, std::shared_ptr<IPersonalPropertiesStorage> storage,
                           std::shared_ptr<IEncoder> encoder)
    : properties(std::move(properties)), storage(std::move(storage)), encoder(std::move(encoder)) {}

bool PersonalData::Update() {
    const std::string current = encoder->Encode(*properties);
    if (storage->GetValues() == current) return false;
    storage->Save(current);
    return true;
}

bool PersonalDataAnalyticsDecorator::Update() {
    const bool changed = personalData->Update();
    if (changed) analytics->LogEvent(PersonalDataEvent::From(*personalData->GetPersonalProperties()));
    return changed;
}

PersonalDataUpdateController::PersonalDataUpdateController(
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
    std::shared_ptr<IPersonalData> personalData, std::shared_ptr<IPersonalProperties> properties,
    std::shared_ptr<IPersonalDataConsentGate> consentGate)
    : applicationLifeCycleEvents(std::move(applicationLifeCycleEvents)),
      personalData(std::move(personalData)),
      properties(std::move(properties)),
      consentGate(std::move(consentGate)) {
    subscriptions += this->applicationLifeCycleEvents->BootCompleted().Subscribe([this] {
        bootCompleted = true;
        Update();
    });
    subscriptions += this->applicationLifeCycleEvents->ApplicationWillEnterForeground().Subscribe([this] { Update(); });
    subscriptions += this->properties->AnyValueUpdated().Subscribe([this] { Update(); });
    subscriptions += this->consentGate->Opened().Subscribe([this] { Update(); });
}

void PersonalDataUpdateController::Update() {
    // Before consent nothing is compared, so the first report waits for it instead of being lost.
    if (!bootCompleted || !consentGate->IsOpen()) return;
    personalData->Update();
}

void PersonalDataConsentGate::Describe(core::reflection::Registry& registry) {
    registry.Class<PersonalDataConsentGate>().Implements<IPersonalDataConsentGate>();
}

}  // namespace VantrelModules::Privacy
