// The typed answer of the game web service: the members every answer shares, the endpoint's result
// record read from the same top level, and the raw body.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "core/fibers/Coroutine.h"
#include "core/fibers/ThreadEnumerator.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/json/JsonValue.h"
#include "services/web/request/response/ReturnCode.h"

namespace VantrelModules::VantrelCloud::RequestManagement {

struct NonceData {
    std::string Session;  // "session"
    std::string Value;    // "value"
};

struct CloudResponseObject {
    static constexpr const char* MissingErrorInfo = "errorInfo was not available in response data";

    std::int32_t ServerTime = 0;                  // "time"; 0 stands for a missing time
    JSON::HashtablePtr MetaData;                  // "metaData"
    std::optional<NonceData> Nonce;               // "nonce"
    RequestManagement::ReturnCode ReturnCode = RequestManagement::ReturnCode::UnexpectedError;  // "returnCode"
    std::string ErrorInfo = MissingErrorInfo;     // "errorInfo"

    // Nothing when a present member has the wrong kind (a text "time", a number "errorInfo").
    static std::optional<CloudResponseObject> FromHashtable(const JSON::Hashtable& table);
};

// Reads the endpoint's result record from the answer's top-level table; nothing when it does not
// decode. By default through the JSON serializer; a raw table is handed over as it is.
template <class T>
struct CloudResultDecoder {
    static std::optional<T> Decode(const JSON::HashtablePtr& table) {
        if constexpr (std::is_same_v<T, JSON::HashtablePtr>) {
            return table;
        } else {
            try {
                return JsonSerializer::HashtableToObject<T>(JSON::JsonValue(table));
            } catch (const std::exception&) {
                return std::nullopt;
            }
        }
    }
};

// The result of an endpoint that answers only the common members.
struct NoResult {};
template <>
struct CloudResultDecoder<NoResult> {
    static std::optional<NoResult> Decode(const JSON::HashtablePtr&) { return NoResult{}; }
};

class ICloudResponse {
public:
    static constexpr const char* NoDataErrorInfo = "No response data available - errorInfo not available";

    virtual ~ICloudResponse() = default;
    virtual const std::optional<CloudResponseObject>& GetDataAsObject() const = 0;
    virtual const std::string& Body() const = 0;
    // Decodes on a worker; the response must outlive the coroutine (the runner holds it by shared_ptr).
    virtual Fibers::Coroutine SetBody(std::string body) = 0;
    // -1 without a common part.
    virtual ReturnCode GetReturnCode() const = 0;
    virtual bool WasSuccessful() const = 0;
    virtual std::string GetErrorInfo() const = 0;
};

namespace detail {
// What the worker decodes; read by the main thread only after the worker has finished.
struct DecodedBody {
    std::optional<CloudResponseObject> common;
    JSON::HashtablePtr table;
};
DecodedBody DecodeBody(const std::string& body);
std::shared_ptr<RuntimeTools::IThreadEnumerator> DefaultThreadEnumerator();
}  // namespace detail

template <class T>
class CloudResponse final : public ICloudResponse {
public:
    // The enumerator runs the decoding off the main thread; tests may pass an inline one.
    explicit CloudResponse(std::shared_ptr<RuntimeTools::IThreadEnumerator> threadEnumerator = nullptr)
        : threadEnumerator(threadEnumerator ? std::move(threadEnumerator) : detail::DefaultThreadEnumerator()) {}

    const std::optional<CloudResponseObject>& GetDataAsObject() const override { return bodyAsCloudResponse; }
    const std::string& Body() const override { return body_; }
    const std::optional<T>& GetResult() const { return bodyAsResult; }

    Fibers::Coroutine SetBody(std::string body) override {
        body_ = std::move(body);
        auto decoded = std::make_shared<std::optional<std::pair<detail::DecodedBody, std::optional<T>>>>();
        // The job works on its own copy of the text and writes only `decoded`. Named locals, not
        // temporaries inside the yield expression: g++ 12 mishandles those in coroutines.
        std::function<void()> job = [decoded, text = body_] {
            detail::DecodedBody common = detail::DecodeBody(text);
            std::optional<T> result;
            if (common.common) result = CloudResultDecoder<T>::Decode(common.table);
            if (!result) common.common.reset();  // a result that does not decode leaves both empty
            decoded->emplace(std::move(common), std::move(result));
        };
        Fibers::Coroutine decoding = threadEnumerator->Run(std::move(job));
        co_yield std::move(decoding);
        if (*decoded) {
            bodyAsCloudResponse = std::move((*decoded)->first.common);
            bodyAsResult = std::move((*decoded)->second);
        }
    }

    ReturnCode GetReturnCode() const override {
        return bodyAsCloudResponse ? bodyAsCloudResponse->ReturnCode : ReturnCode::UnexpectedError;
    }
    bool WasSuccessful() const override { return static_cast<std::int32_t>(GetReturnCode()) >= 0; }
    std::string GetErrorInfo() const override {
        return bodyAsCloudResponse ? bodyAsCloudResponse->ErrorInfo : std::string(NoDataErrorInfo);
    }

private:
    std::shared_ptr<RuntimeTools::IThreadEnumerator> threadEnumerator;
    std::optional<CloudResponseObject> bodyAsCloudResponse;
    std::optional<T> bodyAsResult;
    std::string body_;
};

}  // namespace VantrelModules::VantrelCloud::RequestManagement
