// A small HTTP client for the game's own services besides the request core (the settings backup):
// a POST of a multipart form, answered through a callback with the status and body or a network error.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/fibers/Fiber.h"

namespace Vantrel::WebClient {

struct BinaryData {
    BinaryData(std::string fieldName, std::vector<std::uint8_t> bytes, std::string fileName, std::string mimeType)
        : FieldName(std::move(fieldName)), Bytes(std::move(bytes)), FileName(std::move(fileName)), MimeType(std::move(mimeType)) {}
    std::string FieldName;
    std::vector<std::uint8_t> Bytes;
    std::string FileName;
    std::string MimeType;
};

class WebForm {
public:
    // A name already present is an error (std::invalid_argument).
    void AddField(const std::string& key, const std::string& value);
    // The form's one file part; a later call replaces it.
    void AddBinaryData(std::string fieldName, std::vector<std::uint8_t> bytes, std::string fileName, std::string mimeType);

    // Nothing until the first field; then in insertion order.
    std::optional<std::vector<std::pair<std::string, std::string>>> Fields;
    std::optional<BinaryData> Binary;
};

struct HttpRequest {
    std::string Method = "POST";  // only POST is supported
    std::string Url;
    std::shared_ptr<WebForm> Form;                                            // may be absent
    std::optional<std::vector<std::pair<std::string, std::string>>> Headers;  // may be absent
};

struct HttpResponse {
    HttpResponse(std::int64_t statusCode, std::optional<std::string> body, bool wasNetworkError)
        : StatusCode(statusCode), Body(std::move(body)), WasNetworkError(wasNetworkError) {}
    // Status -1, no body: test WasNetworkError before the status.
    static HttpResponse WithNetworkError() { return {-1, std::nullopt, true}; }
    static HttpResponse WithBody(std::int64_t statusCode, std::string body) { return {statusCode, std::move(body), false}; }
    bool WasSuccessful() const { return StatusCode < 400; }
    bool HasFailed() const { return StatusCode > 399; }

    std::int64_t StatusCode;
    std::optional<std::string> Body;
    bool WasNetworkError;
};

using ResponseCallback = std::function<void(HttpResponse)>;

class IWebRequestSender {
public:
    virtual ~IWebRequestSender() = default;
    virtual void SendRequest(HttpRequest httpRequest, ResponseCallback onResponse) = 0;
};

// One request at a time, on a fiber of its own stepped once per frame: a request sent while an
// earlier one runs is not sent, and its callback is called at once with a network error.
class EngineWebRequestSender final : public IWebRequestSender {
public:
    EngineWebRequestSender() : fiber(Fibers::FiberBucket::Update) {}
    void SendRequest(HttpRequest httpRequest, ResponseCallback onResponse) override;
    bool IsBusy() const { return !fiber.IsTerminated(); }

private:
    // The coroutine owns its request and callback. A method other than POST raises
    // "Method <method> is not supported yet." on the sender's fiber before anything is sent.
    static Fibers::Coroutine MakeRequest(HttpRequest request, ResponseCallback onResponse);
    Fibers::Fiber fiber;
};

class IWebClient {
public:
    virtual ~IWebClient() = default;
    virtual void Send(HttpRequest httpRequest, ResponseCallback onResponse) = 0;
};

class EngineHttpWebClient final : public IWebClient {
public:
    explicit EngineHttpWebClient(std::shared_ptr<IWebRequestSender> webRequestSender)
        : webRequestSender(std::move(webRequestSender)) {}
    void Send(HttpRequest httpRequest, ResponseCallback onResponse) override {
        webRequestSender->SendRequest(std::move(httpRequest), std::move(onResponse));
    }

private:
    std::shared_ptr<IWebRequestSender> webRequestSender;
};

class WebClientFactory {
public:
    static std::shared_ptr<IWebClient> Create() {
        return std::make_shared<EngineHttpWebClient>(std::make_shared<EngineWebRequestSender>());
    }
};

}  // namespace Vantrel::WebClient
