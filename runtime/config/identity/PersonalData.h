// Reports the player's personal data to analytics once per change, keeping only a digest on the device.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/lifecycle/EventView.h"
#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "core/reflection/fwd.h"
#include "engine/scene/Event.h"
#include "runtime/prefs/ILocalStorageString.h"

namespace VantrelModules::Privacy {

// Supplied by the device-services layer. Every value may be none.
// Port: filled by services/consent/personal (PersonalProperties, offered by its builder); stand-in: tests/runtime/config/identity/PersonalDataTests.cpp.
class IPersonalProperties {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Privacy.IPersonalProperties";
    virtual ~IPersonalProperties() = default;
    virtual Foundation::EventView<> AnyValueUpdated() = 0;
    virtual std::optional<std::string> ExternalId() = 0;
    virtual std::optional<std::string> Email() = 0;
    virtual std::optional<std::string> ProfileName() = 0;
    virtual std::optional<std::string> FirstName() = 0;
    virtual std::optional<std::string> LastName() = 0;
    virtual std::optional<std::string> DisplayName() = 0;
    virtual std::optional<std::string> ProfileCountry() = 0;
    virtual std::optional<std::string> AccountType() = 0;
    virtual std::optional<std::string> AdvertisingId() = 0;
    virtual std::optional<std::string> AdvertisingIdType() = 0;
    virtual std::optional<std::string> DeviceId() = 0;
    virtual std::optional<std::string> IdentifierForVendor() = 0;
    virtual std::optional<std::string> AppSetId() = 0;
    virtual std::optional<std::string> AndroidId() = 0;
};

// The analytics event "personalData": the fourteen values as they were when it was made. DeviceId is
// the one required parameter.
struct PersonalDataEvent {
    static constexpr const char* EVENT_NAME = "personalData";
    std::optional<std::string> ProfileName, FirstName, LastName, DisplayName, Email, ProfileCountry, AdvertisingId,
        AdvertisingIdType, ExternalId, AccountType, DeviceId, IdentifierForVendor, AppSetId, AndroidId;

    static PersonalDataEvent From(IPersonalProperties& properties);
};

// Where the event goes; the analytics layer supplies it.
// Port: filled by services/analytics/module (PersonalDataAnalytics, which the analytics system builder
// offers); stand-in: tests/runtime/config/identity/PersonalDataTests.cpp.
class IPersonalDataAnalytics {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Privacy.IPersonalDataAnalytics";
    virtual ~IPersonalDataAnalytics() = default;
    virtual void LogEvent(const PersonalDataEvent& event) = 0;
};

// Closed until the player-consent step has run; personal data is neither compared nor sent before.
class IPersonalDataConsentGate {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Privacy.IPersonalDataConsentGate";
    virtual ~IPersonalDataConsentGate() = default;
    virtual bool IsOpen() = 0;
    // Opening twice changes nothing.
    virtual void Open() = 0;
    virtual Foundation::EventView<> Opened() = 0;
};

class PersonalDataConsentGate : public IPersonalDataConsentGate {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Privacy.PersonalDataConsentGate";
    static void Describe(core::reflection::Registry& registry);

    bool IsOpen() override { return open; }
    void Open() override;
    Foundation::EventView<> Opened() override { return Foundation::EventView<>(opened); }

private:
    bool open = false;
    engine::Event<> opened;
};

class IPersonalPropertiesStorage {
public:
    virtual ~IPersonalPropertiesStorage() = default;
    virtual std::string GetValues() = 0;
    virtual void Save(const std::string& values) = 0;
};

class PersonalPropertiesStorage : public IPersonalPropertiesStorage {
public:
    static constexpr const char* DOMAIN_NAMESPACE = "personal-data";
    static constexpr const char* KEY = "personal-properties";
    // Reads the stored digest once (the empty text when nothing valid is stored).
    explicit PersonalPropertiesStorage(std::shared_ptr<VantrelPrefs::ILocalStorageString> store);
    std::string GetValues() override { return values; }
    void Save(const std::string& newValues) override;

private:
    std::shared_ptr<VantrelPrefs::ILocalStorageString> store;
    std::string values;
};

class IEncoder {
public:
    virtual ~IEncoder() = default;
    virtual std::string Encode(IPersonalProperties& properties) = 0;
};

// MD5 (32 upper-case hex digits) of the present values, in the properties' declaration order with no
// separator, followed by the data version.
class Encoder : public IEncoder {
public:
    explicit Encoder(std::string dataVersion = "v1") : dataVersion(std::move(dataVersion)) {}
    std::string Encode(IPersonalProperties& properties) override;
    std::string GetValuesForEncoding(IPersonalProperties& properties) const;

private:
    std::string dataVersion;
};

class IPersonalData {
public:
    virtual ~IPersonalData() = default;
    // True when the data had changed since the last stored digest.
    virtual bool Update() = 0;
    virtual std::shared_ptr<IPersonalProperties> GetPersonalProperties() = 0;
};

class PersonalData : public IPersonalData {
public:
    PersonalData(std::shared_ptr<IPersonalProperties> properties, std::shared_ptr<IPersonalPropertiesStorage> storage,
                 std::shared_ptr<IEncoder> encoder);
    bool Update() override;
    std::shared_ptr<IPersonalProperties> GetPersonalProperties() override { return properties; }

private:
    std::shared_ptr<IPersonalProperties> properties;
    std::shared_ptr<IPersonalPropertiesStorage> storage;
    std::shared_ptr<IEncoder> encoder;
};

// Logs "personalData" with the present values whenever the wrapped update reports a change.
class PersonalDataAnalyticsDecorator : public IPersonalData {
public:
    PersonalDataAnalyticsDecorator(std::shared_ptr<IPersonalData> personalData, std::shared_ptr<IPersonalDataAnalytics> analytics)
        : personalData(std::move(personalData)), analytics(std::move(analytics)) {}
    bool Update() override;
    std::shared_ptr<IPersonalProperties> GetPersonalProperties() override { return personalData->GetPersonalProperties(); }

private:
    std::shared_ptr<IPersonalData> personalData;
    std::shared_ptr<IPersonalDataAnalytics> analytics;
};

// Compares at boot completion, at every foreground return and at every value change, once boot has
// completed and the consent gate is open; opening the gate after boot compares at once. Subscribed from
// construction until destruction.
class PersonalDataUpdateController {
public:
    PersonalDataUpdateController(std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
                                 std::shared_ptr<IPersonalData> personalData, std::shared_ptr<IPersonalProperties> properties,
                                 std::shared_ptr<IPersonalDataConsentGate> consentGate);
    PersonalDataUpdateController(const PersonalDataUpdateController&) = delete;
    PersonalDataUpdateController& operator=(const PersonalDataUpdateController&) = delete;

    void Update();

private:
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents;
    std::shared_ptr<IPersonalData> personalData;
    std::shared_ptr<IPersonalProperties> properties;
    std::shared_ptr<IPersonalDataConsentGate> consentGate;
    bool bootCompleted = false;
    engine::Subscriptions subscriptions;
};

}  // namespace VantrelModules::Privacy
