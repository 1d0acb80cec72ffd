// An analytics SDK's event sink, and a stand-in that records what it was sent; and the attribution
// SDK with its stand-in, which records every call in order and lets a test fire conversion values.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

struct AnalyticsEvent {
    std::string name;
    std::map<std::string, std::string> parameters;
    std::optional<double> value;
};

class IAnalyticsSink {
public:
    virtual ~IAnalyticsSink() = default;
    virtual void Track(const std::string& name, const std::map<std::string, std::string>& parameters = {},
                       std::optional<double> value = std::nullopt) = 0;
};

class RecordingAnalyticsSink final : public IAnalyticsSink {
public:
    void Track(const std::string& name, const std::map<std::string, std::string>& parameters = {},
               std::optional<double> value = std::nullopt) override {
        events_.push_back({name, parameters, value});
    }
    const std::vector<AnalyticsEvent>& events() const { return events_; }
    std::size_t Count(const std::string& name) const {
        std::size_t n = 0;
        for (auto& e : events_) n += e.name == name;
        return n;
    }
    void Clear() { events_.clear(); }

private:
    std::vector<AnalyticsEvent> events_;
};

// ---- the attribution SDK ----

// What the SDK's scene component is set up with before the SDK starts. The key and secret are the
// build's secrets: nothing here prints them.
struct AttributionSdkSettings {
    std::string apiKey;
    std::string apiSecret;
    bool initializeOnCreate = true;
};

// The SDK calls it, on the main thread, whenever the install's conversion value changes.
class IConversionValueUpdatedHandler {
public:
    virtual ~IConversionValueUpdatedHandler() = default;
    virtual void OnConversionValueUpdated(int value) = 0;
};

// One ad impression's revenue as the SDK takes it.
struct AttributionAdRevenue {
    std::string adPlatform;
    std::string currency;
    double revenue = 0;
    std::optional<std::string> adUnitId, adUnitName, impressionId, networkName, adPlacementName, adType;
};

// The value of an event's argument pair.
using AttributionValue = std::variant<int, double, std::string>;

class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;
    // Keeps the handler for the whole run.
    virtual void SetConversionValueUpdatedHandler(std::shared_ptr<IConversionValueUpdatedHandler> handler) = 0;
    // The scene object that carries the SDK's component, with the component's settings.
    virtual void CreateSdkObject(const AttributionSdkSettings& settings) = 0;
    // False when the property is there and `overrideExisting` is off.
    virtual bool SetGlobalProperty(const std::string& key, const std::string& value, bool overrideExisting) = 0;
    virtual void Initialize() = 0;
    virtual void Event(const std::string& name) = 0;
    virtual void Event(const std::string& name, const std::string& argumentName, const AttributionValue& argumentValue) = 0;
    virtual void InAppPurchase(const std::string& productId, const std::string& title, const std::string& currency, double price,
                               const std::string& transactionId, const std::string& receipt, const std::string& signature) = 0;
    virtual void AdRevenue(const AttributionAdRevenue& revenue) = 0;
    virtual std::string GetAdvertisingId() = 0;
};

// Records every call; sends nothing anywhere.
class FakeAttributionSdk final : public IAttributionSdk {
public:
    struct Call {
        std::string method;
        // The call's arguments as texts, in order (numbers in their shortest form).
        std::vector<std::string> args;
        friend bool operator==(const Call&, const Call&) = default;
    };

    void SetConversionValueUpdatedHandler(std::shared_ptr<IConversionValueUpdatedHandler> handler) override;
    void CreateSdkObject(const AttributionSdkSettings& settings) override;
    bool SetGlobalProperty(const std::string& key, const std::string& value, bool overrideExisting) override;
    void Initialize() override;
    void Event(const std::string& name) override;
    void Event(const std::string& name, const std::string& argumentName, const AttributionValue& argumentValue) override;
    void InAppPurchase(const std::string& productId, const std::string& title, const std::string& currency, double price,
                       const std::string& transactionId, const std::string& receipt, const std::string& signature) override;
    void AdRevenue(const AttributionAdRevenue& revenue) override;
    std::string GetAdvertisingId() override { return advertisingId; }

    // As the SDK does when the conversion value changes; false without a handler.
    bool FireConversionValue(int value);

    const std::vector<Call>& calls() const { return calls_; }
    const std::optional<AttributionSdkSettings>& settings() const { return settings_; }
    const std::map<std::string, std::string>& globalProperties() const { return globalProperties_; }
    const std::vector<AttributionAdRevenue>& adRevenues() const { return adRevenues_; }
    bool initialized() const { return initialized_; }
    void ClearCalls() { calls_.clear(); }

    std::string advertisingId = "00000000-0000-0000-0000-000000000000";

private:
    std::vector<Call> calls_;
    std::shared_ptr<IConversionValueUpdatedHandler> handler_;
    std::optional<AttributionSdkSettings> settings_;
    std::map<std::string, std::string> globalProperties_;
    std::vector<AttributionAdRevenue> adRevenues_;
    bool initialized_ = false;
};

}  // namespace platform
