// Turning an attempt's outcome into a response, and handling the answer: the nonce, the metadata,
// the server time, the error log, and the persisted state they live in.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"
#include "runtime/prefs/ILocalStorageObject.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/util/time/DateTime.h"
#include "services/web/request/response/CloudResponse.h"
#include "services/web/request/response/IPersistedStateHandler.h"
#include "services/web/request/transport/ICloudEngineWebRequest.h"

namespace VantrelModules::VantrelCloud::RequestManagement {

// The device's UTC clock.
class IDateTime {
public:
    virtual ~IDateTime() = default;
    virtual runtime::util::DateTime UtcNow() = 0;
};

// Reads the device clock (engine or installed clock), never the system clock directly.
class SystemDateTime final : public IDateTime {
public:
    runtime::util::DateTime UtcNow() override { return runtime::util::DateTime::UtcNow(); }
};

// Whole seconds from 1970-01-01 00:00 UTC, the fraction dropped.
std::int64_t SecondsSinceUnixEpoch(const runtime::util::DateTime& utc);

// The text with the value of every "authSecret" member replaced by "***"; anything else is kept
// byte for byte, also in text that is not JSON.
std::string MaskSecrets(std::string_view body);

class IResponseFiller {
public:
    virtual ~IResponseFiller() = default;
    // No web request: a time-out (no additional info) or an aborted attempt (the info).
    [[nodiscard]] virtual Fibers::Coroutine FillResponse(
        std::shared_ptr<ICloudResponse> cloudResponse,
        std::shared_ptr<RequestWrapper::ICloudEngineWebRequest> webRequest,
        std::optional<std::string> additionalInfo) = 0;
};

class ResponseFiller final : public IResponseFiller {
public:
    static constexpr const char* ClientTimeoutMessage = "Client timeout. Request timed out...";
    static constexpr const char* UnexpectedErrorMessage = "Unexpected error...";

    // The coroutine owns the response and the request it reads.
    Fibers::Coroutine FillResponse(std::shared_ptr<ICloudResponse> cloudResponse,
                                   std::shared_ptr<RequestWrapper::ICloudEngineWebRequest> webRequest,
                                   std::optional<std::string> additionalInfo) override;

    // {"returnCode":N,"errorInfo":"..."}, compact, the text escaped as JSON requires.
    static std::string ErrorBody(ReturnCode code, std::string_view errorInfo);
};

// The request core's persisted state; written as {"NonceSession"?, "NonceValue"?, "ServerTime",
// "ServerTimeReceived"}.
struct PersistedState {
    std::optional<std::string> NonceSession;
    std::optional<std::string> NonceValue;
    std::int32_t ServerTime = 0;
    std::int32_t ServerTimeReceived = 0;
};

class PersistedStateHandler final : public IPersistedStateHandler, public IServerInformation {
public:
    // The stored name of the state: section + key.
    static constexpr const char* DOMAIN = "VantrelCloud";
    static constexpr const char* PERSISTED_STATE_KEY = "PersistedStateKey";

    // Loads once: a missing, tampered or unreadable entry gives a fresh state.
    explicit PersistedStateHandler(std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistedState>> localStorageObject);

    std::optional<std::string> GetNonceSession() override { return persistedState.NonceSession; }
    std::string GetNonceValue() override { return persistedState.NonceValue.value_or(""); }
    std::int32_t GetServerTime() override { return persistedState.ServerTime; }
    std::int32_t GetServerTimeReceived() override { return persistedState.ServerTimeReceived; }
    void SetServerTime(std::int32_t time) override;
    void SetServerTimeReceived(std::int32_t time) override;
    void SetNonceValue(const std::string& nonceValue) override;
    void SetNonceSession(const std::string& nonceSession) override;

private:
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistedState>> localStorageObject;
    PersistedState persistedState;
};

class INonce {
public:
    virtual ~INonce() = default;
    virtual void HandleNonceData(const CloudResponseObject& data) = 0;
};

// Replaces the stored pair only when an answer carries both parts non-empty.
class Nonce final : public INonce {
public:
    explicit Nonce(std::shared_ptr<IPersistedStateHandler> persistedStateHandler);
    void HandleNonceData(const CloudResponseObject& data) override;

private:
    std::shared_ptr<IPersistedStateHandler> persistedStateHandler;
};

class IServerTime {
public:
    virtual ~IServerTime() = default;
    virtual engine::EventView<std::int32_t> ServerTimeUpdated() = 0;
    virtual void HandleServerTime(const CloudResponseObject& data) = 0;
};

class ServerTime final : public IServerTime {
public:
    ServerTime(std::shared_ptr<IPersistedStateHandler> persistedStateHandler, std::shared_ptr<IDateTime> dateTime);
    engine::EventView<std::int32_t> ServerTimeUpdated() override { return engine::EventView<std::int32_t>(serverTimeUpdated); }
    // A time of 0 (or none) changes nothing and raises nothing.
    void HandleServerTime(const CloudResponseObject& data) override;

private:
    std::shared_ptr<IPersistedStateHandler> persistedStateHandler;
    engine::Event<std::int32_t> serverTimeUpdated;
    std::shared_ptr<IDateTime> dateTime;
};

// What other modules may listen to.
class ICloudResponseEvents {
public:
    virtual ~ICloudResponseEvents() = default;
    virtual engine::EventView<JSON::HashtablePtr, std::string> MetaDataReceived() = 0;
    virtual engine::EventView<std::int32_t> ServerTimeUpdated() = 0;
};

class ICloudRequestResultHandler {
public:
    virtual ~ICloudRequestResultHandler() = default;
    virtual void HandleResponse(const ICloudResponse& response, std::string_view endpoint) = 0;
};

class CloudRequestResultHandler final : public ICloudRequestResultHandler, public ICloudResponseEvents {
public:
    // The request core's log category.
    static constexpr std::string_view LogCategoryName = "Vantrel QRV Core";

    CloudRequestResultHandler(std::shared_ptr<IErrorMessages> errorMessages, std::shared_ptr<INonce> nonce,
                              std::shared_ptr<IServerTime> serverTime);

    void HandleResponse(const ICloudResponse& response, std::string_view endpoint) override;
    engine::EventView<JSON::HashtablePtr, std::string> MetaDataReceived() override {
        return engine::EventView<JSON::HashtablePtr, std::string>(metaDataReceived);
    }
    engine::EventView<std::int32_t> ServerTimeUpdated() override { return engine::EventView<std::int32_t>(serverTimeUpdated); }

private:
    void HandleMetaData(const CloudResponseObject& data, std::string_view endpoint);
    void LogErrorIfRelevant(const ICloudResponse& response, std::string_view endpoint);

    engine::Event<std::int32_t> serverTimeUpdated;
    engine::Event<JSON::HashtablePtr, std::string> metaDataReceived;
    std::shared_ptr<IErrorMessages> errorMessages;
    std::shared_ptr<INonce> nonce;
    std::shared_ptr<IServerTime> serverTime;
    engine::Subscription serverTimeSubscription;
};

}  // namespace VantrelModules::VantrelCloud::RequestManagement

template <>
struct VantrelModules::VantrelPrefs::JsonObjectCodec<VantrelModules::VantrelCloud::RequestManagement::PersistedState> {
    static std::string Encode(const VantrelModules::VantrelCloud::RequestManagement::PersistedState& state);
    static std::optional<VantrelModules::VantrelCloud::RequestManagement::PersistedState> Decode(const std::string& text);
};
