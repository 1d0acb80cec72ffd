// WebRequest: an HTTP exchange sent on a worker thread through a pluggable transport and polled for completion.
#pragma once

#include "engine/web/AsyncOperation.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

using HeaderList = std::vector<std::pair<std::string, std::string>>;  // in order, case kept

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    HeaderList headers;
    std::string body;
    double timeoutSeconds = 30.0;
};

struct HttpResponse {
    long status = 0;
    HeaderList headers;
    std::string body;
    // Set only when no HTTP answer came back (refused, reset, timed out, aborted).
    std::string transportError;
};

// Sends one request and blocks until it is answered; called on a worker thread. `aborted` turns
// true when the caller gives up, and a transport should stop as soon as it can.
class IHttpTransport {
public:
    virtual ~IHttpTransport() = default;
    virtual HttpResponse Send(const HttpRequest& request, const std::atomic<bool>& aborted) = 0;
};

// libcurl. Redirects are not followed; HTTPS URLs may be mapped to plain HTTP for loopback peers.
class CurlTransport final : public IHttpTransport {
public:
    struct Options {
        double connectTimeoutSeconds = 10.0;
        bool mapHttpsToHttp = false;
    };
    CurlTransport();
    explicit CurlTransport(Options options);
    HttpResponse Send(const HttpRequest& request, const std::atomic<bool>& aborted) override;

private:
    Options options_;
};

// Answers from a handler in memory, recording every request; for tests.
class MemoryTransport final : public IHttpTransport {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;
    // None answers every request with 404.
    explicit MemoryTransport(Handler handler = nullptr) : handler_(std::move(handler)) {}
    HttpResponse Send(const HttpRequest& request, const std::atomic<bool>& aborted) override;
    std::vector<HttpRequest> requests() const;

private:
    Handler handler_;
    mutable std::mutex mutex_;
    std::vector<HttpRequest> requests_;
};

class WorkerPool;

// Made by Get/Post (or directly), configured, then sent once by SendWebRequest. After isDone():
// responseCode, headers and body; error() is set for a transport failure or a status >= 400,
// isNetworkError() only for a transport failure. Dispose (or Abort) abandons a request in flight:
// it completes as an error without waiting for the peer.
class WebRequest final : public AsyncOperation, public std::enable_shared_from_this<WebRequest> {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError };

    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType = "application/json");
    WebRequest(std::string method, std::string url);

    void SetRequestHeader(std::string name, std::string value);
    void SetBody(std::string body) { request_.body = std::move(body); }
    void SetTimeout(double seconds) { request_.timeoutSeconds = seconds; }
    const HttpRequest& request() const { return request_; }
    const std::string& url() const { return request_.url; }
    const std::string& method() const { return request_.method; }

    // Sends through the current engine's transport and web workers; returns this request, to yield.
    std::shared_ptr<WebRequest> SendWebRequest();
    std::shared_ptr<WebRequest> SendWebRequest(std::shared_ptr<IHttpTransport> transport, WorkerPool& workers);
    void Abort();
    void Dispose() { Abort(); }

    Result result() const;
    long responseCode() const;
    std::string error() const;
    bool isNetworkError() const { return result() == Result::ConnectionError; }
    bool isHttpError() const { return result() == Result::ProtocolError; }
    const std::string& text() const;
    // First header of that name, compared without case; nothing when absent.
    std::optional<std::string> GetResponseHeader(std::string_view name) const;
    const HeaderList& responseHeaders() const;

private:
    void Finish(HttpResponse response);

    HttpRequest request_;
    HttpResponse response_;
    std::atomic<bool> aborted_{false};
    bool sent_ = false;
    bool finished_ = false;
    mutable std::mutex mutex_;
};

}  // namespace engine
