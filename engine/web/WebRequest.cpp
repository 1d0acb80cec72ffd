// Web requests: the worker-side exchange, the libcurl and in-memory transports.
#include "engine/web/WebRequest.h"

#include "engine/scene/Engine.h"
#include "engine/web/WorkerPool.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace engine {

namespace {
bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

std::size_t WriteHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* headers = static_cast<HeaderList*>(user);
    std::string_view line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
        headers->clear();  // a new status line (after 100 Continue) starts the headers again
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        headers->emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    return size * count;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}
}  // namespace

CurlTransport::CurlTransport() : CurlTransport(Options{}) {}

CurlTransport::CurlTransport(Options options) : options_(options) {
    static CurlGlobal global;
}

HttpResponse CurlTransport::Send(const HttpRequest& request, const std::atomic<bool>& aborted) {
    HttpResponse response;
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        response.transportError = "Cannot create an HTTP session";
        return response;
    }
    std::string url = request.url;
    if (options_.mapHttpsToHttp && url.starts_with("https://")) url = "http://" + url.substr(8);
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeoutSeconds * 1000));
    if (request.timeoutSeconds > 0) curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, WriteHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &response.headers);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &aborted);
    if (request.method == "GET") {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "HEAD") {
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    } else {
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
    curl_slist* headers = nullptr;
    for (auto& [name, value] : request.headers) {
        // Header text with line breaks would let a value forge further headers.
        if (name.find_first_of("\r\n:") != std::string::npos || value.find_first_of("\r\n") != std::string::npos) continue;
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        headers = curl_slist_append(headers, line.c_str());
    }
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    CURLcode rc = curl_easy_perform(c);
    curl_slist_free_all(headers);
    if (rc != CURLE_OK) {
        response.status = 0;
        response.headers.clear();
        response.body.clear();
        response.transportError = aborted.load() ? "Request aborted" : (errorText[0] ? errorText : curl_easy_strerror(rc));
        return response;
    }
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
    return response;
}

HttpResponse MemoryTransport::Send(const HttpRequest& request, const std::atomic<bool>&) {
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    if (!handler_) return HttpResponse{404, {}, "", ""};
    return handler_(request);
}

std::vector<HttpRequest> MemoryTransport::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) { return std::make_shared<WebRequest>("GET", std::move(url)); }

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    auto r = std::make_shared<WebRequest>("POST", std::move(url));
    r->SetBody(std::move(body));
    if (!contentType.empty()) r->SetRequestHeader("Content-Type", std::move(contentType));
    return r;
}

WebRequest::WebRequest(std::string method, std::string url) {
    request_.method = std::move(method);
    request_.url = std::move(url);
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    if (sent_) throw std::logic_error("WebRequest: headers cannot change once the request was sent");
    for (auto& [n, v] : request_.headers)
        if (SameText(n, name)) {
            v = std::move(value);
            return;
        }
    request_.headers.emplace_back(std::move(name), std::move(value));
}

std::shared_ptr<WebRequest> WebRequest::SendWebRequest() {
    Engine& e = Engine::Current();
    return SendWebRequest(e.httpTransport(), e.webWorkers());
}

std::shared_ptr<WebRequest> WebRequest::SendWebRequest(std::shared_ptr<IHttpTransport> transport, WorkerPool& workers) {
    if (sent_) throw std::logic_error("WebRequest: a request is sent once");
    sent_ = true;
    auto self = shared_from_this();
    if (aborted_) {
        Finish(HttpResponse{0, {}, "", "Request aborted"});
        return self;
    }
    // The job owns the request and the transport, so both outlive a caller that lets go early.
    workers.Run([self, transport = std::move(transport)] {
        HttpResponse response;
        try {
            response = transport->Send(self->request_, self->aborted_);
        } catch (const std::exception& e) {
            response = HttpResponse{0, {}, "", std::string("Transport failure: ") + e.what()};
        }
        if (self->aborted_) response = HttpResponse{0, {}, "", "Request aborted"};
        self->Finish(std::move(response));
    });
    return self;
}

void WebRequest::Abort() {
    aborted_ = true;
    // In flight: done now, whatever the peer does; the worker's late answer is dropped.
    if (sent_) Finish(HttpResponse{0, {}, "", "Request aborted"});
}

void WebRequest::Finish(HttpResponse response) {
    std::lock_guard lock(mutex_);
    if (finished_) return;
    finished_ = true;
    response_ = std::move(response);
    Complete();
}

WebRequest::Result WebRequest::result() const {
    if (!isDone()) return Result::InProgress;
    if (!response_.transportError.empty()) return Result::ConnectionError;
    return response_.status >= 400 ? Result::ProtocolError : Result::Success;
}

long WebRequest::responseCode() const { return isDone() ? response_.status : 0; }

std::string WebRequest::error() const {
    switch (result()) {
        case Result::ConnectionError: return response_.transportError;
        case Result::ProtocolError: return "HTTP/1.1 " + std::to_string(response_.status);
        default: return {};
    }
}

const std::string& WebRequest::text() const {
    static const std::string kEmpty;
    return isDone() ? response_.body : kEmpty;
}

std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
    if (!isDone()) return std::nullopt;
    for (auto& [n, v] : response_.headers)
        if (SameText(n, name)) return v;
    return std::nullopt;
}

const HeaderList& WebRequest::responseHeaders() const {
    static const HeaderList kNone;
    return isDone() ? response_.headers : kNone;
}

}  // namespace engine
