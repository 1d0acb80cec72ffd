// WebRequest: an HTTP exchange sent on a worker thread through a pluggable transport and polled for completion.
#pragma once

#include "engine/web/AsyncOperation.h"

#include <atomic>
#include <cstdint>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

using HeaderList = std::vector<std::pair<std::string, std::string>>;  // in order, case kept

// No request waits longer than this, whatever its time-out says (ten minutes: a large download on a
// slow mobile link still fits).
inline constexpr double kMaxTimeoutSeconds = 600.0;
// A body larger than this is refused unless the request sets its own limit.
inline constexpr std::size_t kDefaultMaxResponseBytes = std::size_t{64} << 20;
inline constexpr int kDefaultRedirectLimit = 32;

// The time-out a transport applies: 0, a negative value or NaN asks for none of the request's own
// and gets kMaxTimeoutSeconds; longer ones are cut to it.
double BoundedTimeoutSeconds(double requested);

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    HeaderList headers;
    std::string body;
    // The whole exchange, connection included; see BoundedTimeoutSeconds.
    double timeoutSeconds = 30.0;
    // When above 0, the exchange fails once no byte has arrived for this long (large downloads set
    // it instead of a short overall time-out).
    double stallTimeoutSeconds = 0.0;
    // A transport stops reading once the body passes this and answers with protocolError.
    std::size_t maxResponseBytes = kDefaultMaxResponseBytes;
    // When set, the body is written to this file (made anew) as it arrives instead of being kept:
    // the response's body stays empty and downloadedBytes counts what was written. A failed
    // exchange removes the file.
    std::string downloadPath;
};

struct HttpResponse {
    // Spelled out so that answers written as {status, headers, body, transportError} stay short.
    HttpResponse(long status = 0, HeaderList headers = {}, std::string body = {}, std::string transportError = {},
                 std::string protocolError = {})
        : status(status), headers(std::move(headers)), body(std::move(body)),
          transportError(std::move(transportError)), protocolError(std::move(protocolError)) {}

    long status = 0;
    HeaderList headers;
    std::string body;
    // Set only when no HTTP answer came back (refused, reset, timed out, aborted).
    std::string transportError;
    // Set when an answer came back but cannot be used as it is: a body over the limit, a redirect
    // that was not followed or one too many. The status is kept; the body is dropped.
    std::string protocolError;
    // Bytes written to the request's downloadPath.
    std::uint64_t downloadedBytes = 0;
};

// Sends one request and blocks until it is answered; called on a worker thread. `aborted` turns
// true when the caller gives up, and a transport should stop as soon as it can.
class IHttpTransport {
public:
    virtual ~IHttpTransport() = default;
    virtual HttpResponse Send(const HttpRequest& request, const std::atomic<bool>& aborted) = 0;
};

// libcurl, one transfer per call. Redirects are not followed here (WebRequest follows them); HTTPS
// URLs may be mapped to plain HTTP for loopback peers. An abort is noticed within about 50 ms.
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
// responseCode, headers and body; error() is set for a transport failure, a status >= 400 or an
// answer that cannot be used (see HttpResponse::protocolError); isNetworkError() only for a
// transport failure. Dispose (or Abort) abandons a request in flight: it completes as an error
// without waiting for the peer. When the worker pool it was sent on stops (the engine shuts down),
// the request is aborted the same way.
//
// Redirects (301, 302, 303, 307, 308 with a Location) are followed up to the redirect limit: 303,
// and 301 or 302 after a POST, go on as a GET without the body; credentials (Authorization,
// Cookie) are not carried to another origin. Any other final 3xx answer, a 3xx without a usable
// Location, and one redirect more than the limit are protocol errors.
class WebRequest final : public AsyncOperation, public std::enable_shared_from_this<WebRequest> {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError };

    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType = "application/json");
    WebRequest(std::string method, std::string url);

    void SetRequestHeader(std::string name, std::string value);
    void SetBody(std::string body) { request_.body = std::move(body); }
    // Seconds for the whole exchange, 30 by default. 0 or a negative value means no time-out of its
    // own: the request then waits up to kMaxTimeoutSeconds, which also bounds longer values.
    void SetTimeout(double seconds) { request_.timeoutSeconds = BoundedTimeoutSeconds(seconds); }
    void SetStallTimeout(double seconds) { request_.stallTimeoutSeconds = seconds > 0.0 ? seconds : 0.0; }
    // 0 follows no redirect.
    void SetRedirectLimit(int redirects) { redirectLimit_ = redirects < 0 ? 0 : redirects; }
    int redirectLimit() const { return redirectLimit_; }
    void SetMaxResponseBytes(std::size_t bytes) { request_.maxResponseBytes = bytes; }
    // The body goes to this file as it arrives (see HttpRequest::downloadPath); text() stays empty.
    void SetDownloadFile(std::string path) { request_.downloadPath = std::move(path); }
    std::uint64_t downloadedBytes() const;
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
    void AbortWith(std::string reason);

    HttpRequest request_;
    HttpResponse response_;
    int redirectLimit_ = kDefaultRedirectLimit;
    std::atomic<bool> aborted_{false};
    // Aborts the request when its worker pool stops.
    std::optional<std::stop_callback<std::function<void()>>> abortOnStop_;
    bool sent_ = false;
    bool finished_ = false;
    mutable std::mutex mutex_;
};

}  // namespace engine
