// Server A/B tests: they arrive under "abTests" in the metadata of any answer of the game web
// service, are stored with the endpoint they came with, and travel back under "abTests" in the body
// of later requests to that endpoint and of support messages.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Event.h"
#include "runtime/json/JsonValue.h"
#include "services/liveops/abtests/AbTestAnalytics.h"
#include "services/liveops/abtests/ChangeUtility.h"
#include "services/liveops/abtests/PersistableStateHandler.h"
#include "services/web/request/envelope/RequestBuilder.h"
#include "services/web/request/response/ResponseHandling.h"

namespace VantrelModules::AbTesting {

inline constexpr const char* kAbTestsMetaDataKey = "abTests";

class ICloudResponseAbServerTestDeserializer {
public:
    virtual ~ICloudResponseAbServerTestDeserializer() = default;
    // The "abTests" list, each test with `endPoint` as its endpoint whatever the answer said; empty
    // without that key. An entry that is not an object, or does not decode, is left out.
    virtual std::vector<AbServerTestPtr> GetAbServerTests(const JSON::HashtablePtr& metaData, std::string_view endPoint) = 0;
};

class CloudResponseAbServerTestDeserializer final : public ICloudResponseAbServerTestDeserializer {
public:
    std::vector<AbServerTestPtr> GetAbServerTests(const JSON::HashtablePtr& metaData, std::string_view endPoint) override;
};

// What both request metadata providers share: the key "abTests" and the stored state they read.
class AbTestRequestMetaDataProvider : public VantrelCloud::RequestManagement::IRequestMetaDataDecorator {
public:
    std::string GetMetaDataKey() override { return kAbTestsMetaDataKey; }

protected:
    // Throws std::invalid_argument for a none handler.
    explicit AbTestRequestMetaDataProvider(std::shared_ptr<IPersistableStateHandler> persistableStateHandler);
    // The stored state, or none once the A/B module is gone.
    std::shared_ptr<IPersistableStateHandler> State() const { return persistableStateHandler.lock(); }

private:
    // Not owned: the request registry that keeps this provider is reached from the state (through the
    // settings store and its requests), so owning it would make a cycle. The A/B module holds it.
    std::weak_ptr<IPersistableStateHandler> persistableStateHandler;
};

// Makes a provider and registers it; the registry keeps it for the run, the caller the state.
template <class P>
std::shared_ptr<P> RegisterMetaDataProvider(std::shared_ptr<IPersistableStateHandler> persistableStateHandler,
                                            VantrelCloud::RequestManagement::IRequestMetaDataDecoratorRegistry& registry) {
    auto provider = std::make_shared<P>(std::move(persistableStateHandler));
    registry.RegisterProvider(provider);
    return provider;
}

// The server tests of the exact endpoint, for the scheduled-features, asset-bundles and
// configuration families. Keys "testId", "groupId", "publishId", "config", "assetbundle" (all lower
// case, unlike the stored key) and "scheduledFeature"; a value the test lacks is null.
class ActiveServerAbTestRequestMetaDataProvider final : public AbTestRequestMetaDataProvider {
public:
    explicit ActiveServerAbTestRequestMetaDataProvider(std::shared_ptr<IPersistableStateHandler> persistableStateHandler)
        : AbTestRequestMetaDataProvider(std::move(persistableStateHandler)) {}
    JSON::JsonValue GetMetaDataValue(std::string_view endPoint) override;
    std::vector<std::string> GetEndPoints() override;
};

// For the support submit: every active client test ("testId", "groupId", "publishId"), then every
// server test of any endpoint with the six keys above.
class ActiveAnyAbTestRequestMetaDataProvider final : public AbTestRequestMetaDataProvider {
public:
    explicit ActiveAnyAbTestRequestMetaDataProvider(std::shared_ptr<IPersistableStateHandler> persistableStateHandler)
        : AbTestRequestMetaDataProvider(std::move(persistableStateHandler)) {}
    JSON::JsonValue GetMetaDataValue(std::string_view endPoint) override;
    std::vector<std::string> GetEndPoints() override;
};

// Keeps the stored server tests in step with each answer's metadata: new tests are stored and
// reported once, a test listed in another group moves to the answering endpoint, and a test of that
// endpoint the metadata no longer lists ends without an event. An answer without metadata, or with
// an empty metadata object, changes nothing.
class CloudMetaDataListener final {
public:
    // Subscribes at once; the subscription ends with the listener. Throws std::invalid_argument for any none.
    CloudMetaDataListener(std::shared_ptr<IAnalyticsReporter> analyticsReporter, std::shared_ptr<IChangeUtility> changeUtility,
                          std::shared_ptr<IPersistableStateHandler> persistableStateHandler,
                          std::shared_ptr<ICloudResponseAbServerTestDeserializer> cloudResponseAbServerTestDeserializer,
                          VantrelCloud::RequestManagement::ICloudResponseEvents& responseEvents);

    void ResponseMetaDataReceived(const JSON::HashtablePtr& metaData, const std::string& endPoint);

private:
    std::shared_ptr<IAnalyticsReporter> analyticsReporter;
    std::shared_ptr<IChangeUtility> changeUtility;
    std::shared_ptr<IPersistableStateHandler> persistableStateHandler;
    std::shared_ptr<ICloudResponseAbServerTestDeserializer> cloudResponseAbServerTestDeserializer;
    engine::Subscription subscription;
};

}  // namespace VantrelModules::AbTesting
