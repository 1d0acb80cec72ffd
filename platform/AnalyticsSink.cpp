// The attribution SDK stand-in.
#include "platform/AnalyticsSink.h"

#include <charconv>

namespace platform {

namespace {

std::string Number(double value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

// An int 3 and a double 3.0 both become "3", so the call record does not tell them apart.
std::string Text(const AttributionValue& value) {
    if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (const double* d = std::get_if<double>(&value)) return Number(*d);
    return std::get<std::string>(value);
}

}  // namespace

void FakeAttributionSdk::SetConversionValueUpdatedHandler(std::shared_ptr<IConversionValueUpdatedHandler> handler) {
    // Recorded before the move below, which leaves the parameter null.
    calls_.push_back({"SetConversionValueUpdatedHandler", {handler ? "handler" : "none"}});
    handler_ = std::move(handler);
}

void FakeAttributionSdk::CreateSdkObject(const AttributionSdkSettings& settings) {
    // The key and secret are kept but not copied into the call record, which tests may print.
    calls_.push_back({"CreateSdkObject", {settings.initializeOnCreate ? "initializeOnCreate" : "noInitializeOnCreate"}});
    settings_ = settings;
}

// A refused call is recorded too. After "a" is set, setting "b" without override returns false and
// "a" stays.
bool FakeAttributionSdk::SetGlobalProperty(const std::string& key, const std::string& value, bool overrideExisting) {
    calls_.push_back({"SetGlobalProperty", {key, value, overrideExisting ? "true" : "false"}});
    if (!overrideExisting && globalProperties_.contains(key)) return false;
    globalProperties_[key] = value;
    return true;
}

void FakeAttributionSdk::Initialize() {
    calls_.push_back({"Initialize", {}});
    // Only a flag for readers: the other calls are recorded whether or not it is set.
    initialized_ = true;
}

void FakeAttributionSdk::Event(const std::string& name) { calls_.push_back({"Event", {name}}); }

void FakeAttributionSdk::Event(const std::string& name, const std::string& argumentName, const AttributionValue& argumentValue) {
    // Three arguments in the record, against one for the plain overload, show which was called.
    calls_.push_back({"Event", {name, argumentName, Text(argumentValue)}});
}

void FakeAttributionSdk::InAppPurchase(const std::string& productId, const std::string& title, const std::string& currency, double price,
                                       const std::string& transactionId, const std::string& receipt, const std::string& signature) {
    calls_.push_back({"InAppPurchase", {productId, title, currency, Number(price), transactionId, receipt, signature}});
}

void FakeAttributionSdk::AdRevenue(const AttributionAdRevenue& revenue) {
    // A missing text gets a placeholder so that each argument keeps its position among the nine;
    // the revenue stored below still shows which ones were absent.
    auto text = [](const std::optional<std::string>& value) { return value.value_or("<none>"); };
    calls_.push_back({"AdRevenue",
                      {revenue.adPlatform, revenue.currency, Number(revenue.revenue), text(revenue.adUnitId), text(revenue.adUnitName),
                       text(revenue.impressionId), text(revenue.networkName), text(revenue.adPlacementName), text(revenue.adType)}});
    adRevenues_.push_back(revenue);
}

// The handler runs on the caller's thread before this returns, and the firing itself is not added
// to the call record.
bool FakeAttributionSdk::FireConversionValue(int value) {
    if (!handler_) return false;
    handler_->OnConversionValueUpdated(value);
    return true;
}

}  // namespace platform
