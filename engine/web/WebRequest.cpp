// Web requests: the worker-side exchange, the libcurl and in-memory transports.
#include "engine/web/WebRequest.h"

#include <cstdio>

#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/web/PackageFiles.h"
#include "engine/web/WorkerPool.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <initializer_list>
#include <limits>
#include <stdexcept>

namespace engine {

namespace {
// Header names and schemes are ASCII and match without regard to case. Folded here rather than by
// tolower: each header set is compared with every one before it, and most bytes compared are equal.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x == y) continue;
        // Two bytes that differ match only as the two cases of one letter.
        const unsigned char lower = x | 0x20;
        if (lower != (y | 0x20) || lower < 'a' || lower > 'z') return false;
    }
    return true;
}

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

// The thread's multi handle, kept across its requests: making one opens a socket pair for its
// wake-ups, and its connection cache lets the next request to the same peer go over a connection
// still open, instead of opening and closing one for every request (a kept connection the peer has
// closed meanwhile is found dead, or fails before an answer, and the request goes over a new one).
// And the thread's easy handle, reset to the defaults for each request: making one for each
// request allocated and freed its buffers every time. Freed as the thread ends, before the global
// cleanup.
struct ThreadCurl {
    CURLM* multi = curl_multi_init();
    CURL* easy = curl_easy_init();
    // The request's header lines and the list libcurl reads them through, kept for the thread's
    // next request, so that their storage is reused: libcurl's own list allocated and copied every
    // line of every request, and freed them all again.
    std::vector<std::string> headerLines;
    std::vector<curl_slist> headerList;
    ~ThreadCurl() {
        if (easy) {
            curl_easy_reset(easy);  // lets go of the last request's buffers (gone by now) and of the kept header list
            curl_easy_cleanup(easy);
        }
        if (multi) curl_multi_cleanup(multi);
    }
};

ThreadCurl& ThisThreadsCurl() {
    thread_local ThreadCurl held;
    if (!held.easy) held.easy = curl_easy_init();
    return held;
}

// Header text with line breaks would let a value forge further headers, and a name with a colon
// would end early. Compared character by character: find_first_of looks each character of the
// text up in the set by a call of its own.
bool BreaksLine(char c) { return c == '\r' || c == '\n'; }
bool UnsafeHeader(std::string_view name, std::string_view value) {
    return std::any_of(name.begin(), name.end(), [](char c) { return BreaksLine(c) || c == ':'; }) || std::any_of(value.begin(), value.end(), BreaksLine);
}

// The request's headers as libcurl takes them, in the thread's kept lines. A header without a
// value goes as "Name;", which libcurl sends as "Name:"; "Expect:" keeps libcurl from asking for
// a "100 Continue" before a larger body. The list lives until the thread's next request.
curl_slist* HeaderLines(ThreadCurl& held, const HeaderList& headers) {
    std::size_t count = 0;
    const auto next = [&held, &count]() -> std::string& {
        if (held.headerLines.size() == count) held.headerLines.emplace_back();
        return held.headerLines[count++];
    };
    for (const auto& [name, value] : headers) {
        if (UnsafeHeader(name, value)) continue;
        std::string& line = next();
        line.assign(name);
        if (value.empty()) {
            line += ';';
        } else {
            line.append(": ").append(value);
        }
    }
    next().assign("Expect:");
    // Linked only now: making a line may have moved the others.
    held.headerList.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        held.headerList[i] = curl_slist{held.headerLines[i].data(), i + 1 < count ? &held.headerList[i + 1] : nullptr};
    return held.headerList.data();
}

// The URL's host name, lower case; empty when the URL does not parse.
std::string HostOf(const std::string& url) {
    std::unique_ptr<CURLU, void (*)(CURLU*)> parsed(curl_url(), curl_url_cleanup);
    std::string host;
    char* part = nullptr;
    if (parsed && curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
        curl_url_get(parsed.get(), CURLUPART_HOST, &part, 0) == CURLUE_OK && part) {
        host = part;
        curl_free(part);
    }
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return host;
}

// Names under the top-level domains reserved for examples and for invalid names are never
// delegated, so no resolver can answer them: asking one waits on the network (seconds, when a
// query is lost on a loaded machine) for the answer known already.
constexpr std::string_view kReservedDomains[] = {"example", "invalid"};

bool NeverResolves(std::string_view host) {
    if (host.ends_with('.')) host.remove_suffix(1);
    for (const std::string_view reserved : kReservedDomains)
        if (host == reserved || (host.size() > reserved.size() && host.ends_with(reserved) && host[host.size() - reserved.size() - 1] == '.'))
            return true;
    return false;
}

// Whether the URL's text holds a reserved domain's name, in any case: the host of one that does
// not cannot end in it, and is not parsed out (parsing cost more than the rest of the request's
// set-up).
bool MayNameAReservedDomain(std::string_view url) {
    const auto sameLetter = [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; };
    for (const std::string_view reserved : kReservedDomains)
        if (std::search(url.begin(), url.end(), reserved.begin(), reserved.end(), sameLetter) != url.end()) return true;
    return false;
}

// The transfer failed on a connection kept from an earlier request (none was opened for it)
// before any of the answer arrived.
bool MetAClosedKeptConnection(CURL* c, CURLcode rc) {
    if (rc != CURLE_SEND_ERROR && rc != CURLE_RECV_ERROR && rc != CURLE_GOT_NOTHING) return false;
    long opened = 0;
    long headerBytes = 0;
    curl_easy_getinfo(c, CURLINFO_NUM_CONNECTS, &opened);
    curl_easy_getinfo(c, CURLINFO_HEADER_SIZE, &headerBytes);
    return opened == 0 && headerBytes == 0;
}

struct BodySink {
    std::string* body;
    std::size_t limit;
    bool overflow = false;
    // Set for a download to a file: the body goes there instead.
    std::FILE* file = nullptr;
    std::uint64_t written = 0;
    bool writeFailed = false;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const std::size_t bytes = size * count;
    const std::uint64_t held = sink->file ? sink->written : sink->body->size();
    if (bytes > sink->limit - std::min<std::uint64_t>(sink->limit, held)) {
        sink->overflow = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    if (sink->file) {
        if (std::fwrite(data, 1, bytes, sink->file) != bytes) {
            sink->writeFailed = true;
            return 0;
        }
        sink->written += bytes;
        return bytes;
    }
    sink->body->append(data, bytes);
    return bytes;
}

// Writes a body kept in memory to the download file, for transports that cannot stream.
void MoveBodyToDownloadFile(const HttpRequest& request, HttpResponse& response) {
    if (request.downloadPath.empty() || !response.transportError.empty() || !response.protocolError.empty()) return;
    // Left to the exchange's own limit check, which drops it.
    if (response.body.size() > request.maxResponseBytes) return;
    std::FILE* file = std::fopen(request.downloadPath.c_str(), "wb");
    const bool written = file && std::fwrite(response.body.data(), 1, response.body.size(), file) == response.body.size();
    if (file) std::fclose(file);
    if (!written) {
        std::remove(request.downloadPath.c_str());
        response = HttpResponse{0, {}, "", "Cannot write the download file " + request.downloadPath};
        return;
    }
    response.downloadedBytes = response.body.size();
    response.body.clear();
    response.body.shrink_to_fit();
}

std::string OverLimitText(std::size_t limit) {
    return "Response body exceeds the limit of " + std::to_string(limit) + " bytes";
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

// How often a transfer waiting on a silent peer looks at its abort flag.
constexpr int kAbortCheckMilliseconds = 50;

// A Location resolved against the URL it came from; nothing unless it is http or https.
std::optional<std::string> ResolveRedirect(const std::string& from, const std::string& location) {
    std::unique_ptr<CURLU, void (*)(CURLU*)> url(curl_url(), curl_url_cleanup);
    if (!url || curl_url_set(url.get(), CURLUPART_URL, from.c_str(), 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_URL, location.c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    char* scheme = nullptr;
    char* text = nullptr;
    std::optional<std::string> resolved;
    if (curl_url_get(url.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        (SameText(scheme, "http") || SameText(scheme, "https")) &&
        curl_url_get(url.get(), CURLUPART_URL, &text, 0) == CURLUE_OK)
        resolved = text;
    curl_free(scheme);
    curl_free(text);
    return resolved;
}

// Scheme, host and port, to tell whether a redirect leaves the origin.
std::string Origin(const std::string& address) {
    std::unique_ptr<CURLU, void (*)(CURLU*)> url(curl_url(), curl_url_cleanup);
    if (!url || curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK) return {};
    std::string origin;
    for (CURLUPart part : {CURLUPART_SCHEME, CURLUPART_HOST, CURLUPART_PORT}) {
        char* text = nullptr;
        if (curl_url_get(url.get(), part, &text, CURLU_DEFAULT_PORT) == CURLUE_OK) origin += text;
        origin += '|';
        curl_free(text);
    }
    for (char& c : origin) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return origin;
}

void RemoveHeaders(HeaderList& headers, std::initializer_list<std::string_view> names) {
    std::erase_if(headers, [&](const auto& header) {
        return std::any_of(names.begin(), names.end(), [&](std::string_view name) { return SameText(header.first, name); });
    });
}

std::optional<std::string> FindHeader(const HeaderList& headers, std::string_view name) {
    for (auto& [n, v] : headers)
        if (SameText(n, name)) return v;
    return std::nullopt;
}

// Sends the request and follows its redirects, as the engine's own web requests do.
HttpResponse Exchange(IHttpTransport& transport, HttpRequest request, int redirectLimit,
                      const std::atomic<bool>& aborted) {
    // The time-out covers the whole exchange, so every hop gets only what is left of it.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(BoundedTimeoutSeconds(request.timeoutSeconds)));
    for (int redirects = 0;; ++redirects) {
        if (redirects > 0) {
            const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
            if (left <= 0.0) return HttpResponse{0, {}, "", "Request timed out while following redirects"};
            request.timeoutSeconds = left;
        }
        HttpResponse response = transport.Send(request, aborted);
        if (!response.transportError.empty() || !response.protocolError.empty() || aborted.load()) return response;
        // Transports that cannot stop early are held to the limit here.
        if (response.body.size() > request.maxResponseBytes) {
            response.body.clear();
            response.protocolError = OverLimitText(request.maxResponseBytes);
            return response;
        }
        const long status = response.status;
        if (status < 300 || status > 399) return response;
        const std::string prefix = "HTTP/1.1 " + std::to_string(status) + ": redirect not followed (";
        auto notFollowed = [&](const std::string& why) {
            response.body.clear();
            response.protocolError = prefix + why + ")";
            return response;
        };
        if (status != 301 && status != 302 && status != 303 && status != 307 && status != 308)
            return notFollowed("not a status that is followed");
        if (redirectLimit == 0) return notFollowed("redirects are off");
        const std::optional<std::string> location = FindHeader(response.headers, "Location");
        if (!location || location->empty()) return notFollowed("no Location");
        const std::optional<std::string> next = ResolveRedirect(request.url, *location);
        if (!next) return notFollowed("Location is not an http or https URL");
        if (redirects == redirectLimit) {
            response.body.clear();
            response.protocolError = "Redirect limit exceeded: more than " + std::to_string(redirectLimit) + " redirects";
            return response;
        }
        if ((status == 303 && request.method != "HEAD") || ((status == 301 || status == 302) && request.method == "POST")) {
            request.method = "GET";
            request.body.clear();
            RemoveHeaders(request.headers, {"Content-Type", "Content-Length"});
        }
        if (Origin(*next) != Origin(request.url)) RemoveHeaders(request.headers, {"Authorization", "Cookie"});
        request.url = *next;
    }
}
}  // namespace

double BoundedTimeoutSeconds(double requested) {
    if (!(requested > 0.0) || requested > kMaxTimeoutSeconds) return kMaxTimeoutSeconds;
    return requested;
}

CurlTransport::CurlTransport() : CurlTransport(Options{}) {}

CurlTransport::CurlTransport(Options options) : options_(options) {
    static CurlGlobal global;
}

HttpResponse CurlTransport::Send(const HttpRequest& request, const std::atomic<bool>& aborted) {
    HttpResponse response;
    ThreadCurl& held = ThisThreadsCurl();
    CURLM* const multi = held.multi;
    CURL* const c = held.easy;
    if (!c || !multi) {
        response.transportError = "Cannot create an HTTP session";
        return response;
    }
    std::string url = request.url;
    if (options_.mapHttpsToHttp && url.starts_with("https://")) url = "http://" + url.substr(8);
    if (const std::string host = MayNameAReservedDomain(url) ? HostOf(url) : std::string(); NeverResolves(host)) {
        response.transportError = "Could not resolve host: " + host;
        return response;
    }
    const double timeout = BoundedTimeoutSeconds(request.timeoutSeconds);
    const double connectTimeout = std::min(options_.connectTimeoutSeconds, timeout);
    BodySink sink{&response.body, request.maxResponseBytes};
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> downloadFile(nullptr, &std::fclose);
    if (!request.downloadPath.empty()) {
        downloadFile.reset(std::fopen(request.downloadPath.c_str(), "wb"));
        if (!downloadFile) return HttpResponse{0, {}, "", "Cannot open the download file " + request.downloadPath};
        sink.file = downloadFile.get();
    }
    // Whatever ends the exchange without a usable answer leaves no partial file behind.
    const auto dropDownload = [&] {
        if (!downloadFile) return;
        downloadFile.reset();
        std::remove(request.downloadPath.c_str());
    };
    // Nothing of the thread's last request is kept but its connections.
    curl_easy_reset(c);
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout * 1000));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout * 1000));
    if (request.stallTimeoutSeconds > 0.0) {
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(std::ceil(request.stallTimeoutSeconds)));
    }
    // Refuses a declared length over the limit before any of the body arrives.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(std::min<std::size_t>(
                                                        request.maxResponseBytes, std::numeric_limits<curl_off_t>::max())));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, WriteHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &response.headers);
    if (request.method == "GET") {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "HEAD") {
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    } else {
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, HeaderLines(held, request.headers));
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);

    // Through a multi handle, so that waiting on a silent peer wakes often enough to see an abort
    // (the easy interface may sleep a second between looks).
    std::string failure;
    const auto perform = [&] {
        CURLcode done = CURLE_OK;
        curl_multi_add_handle(multi, c);
        for (;;) {
            if (aborted.load()) {
                failure = "Request aborted";
                break;
            }
            int running = 0;
            CURLMcode mc = curl_multi_perform(multi, &running);
            if (mc == CURLM_OK && running == 0) {
                int left = 0;
                done = CURLE_RECV_ERROR;
                while (CURLMsg* message = curl_multi_info_read(multi, &left))
                    if (message->msg == CURLMSG_DONE && message->easy_handle == c) done = message->data.result;
                break;
            }
            if (mc == CURLM_OK) mc = curl_multi_poll(multi, nullptr, 0, kAbortCheckMilliseconds, nullptr);
            if (mc != CURLM_OK) {
                failure = curl_multi_strerror(mc);
                break;
            }
        }
        curl_multi_remove_handle(multi, c);
        return done;
    };
    CURLcode rc = perform();
    // A kept connection that its server closed as this request went out (the server's idle close
    // met the request) fails before any byte of an answer. As HTTP clients do with a connection
    // taken from their pool, the request goes once more, over a new connection: a server closing
    // an idle connection has not read what arrived on it. A failure on a new connection, or after
    // part of an answer, stays a failure.
    if (failure.empty() && MetAClosedKeptConnection(c, rc)) {
        curl_easy_setopt(c, CURLOPT_FRESH_CONNECT, 1L);
        rc = perform();
    }

    if (failure.empty() && (sink.overflow || rc == CURLE_FILESIZE_EXCEEDED)) {
        dropDownload();
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
        response.body.clear();
        response.protocolError = OverLimitText(request.maxResponseBytes);
        return response;
    }
    if (!failure.empty() || rc != CURLE_OK) {
        dropDownload();
        response.status = 0;
        response.headers.clear();
        response.body.clear();
        response.transportError = sink.writeFailed ? "Cannot write the download file " + request.downloadPath
                                                   : !failure.empty() ? failure : (errorText[0] ? errorText : curl_easy_strerror(rc));
        return response;
    }
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
    if (downloadFile) {
        // An error page or a redirect is not the file asked for.
        if (response.status >= 300 || std::fflush(downloadFile.get()) != 0) {
            dropDownload();
        } else {
            downloadFile.reset();
            response.downloadedBytes = sink.written;
        }
    }
    return response;
}

HttpResponse MemoryTransport::Send(const HttpRequest& request, const std::atomic<bool>&) {
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    if (!handler_) return HttpResponse{404, {}, "", ""};
    HttpResponse response = handler_(request);
    if (response.status < 300) MoveBodyToDownloadFile(request, response);
    return response;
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
    // Also covers a request still queued when the pool stops: it is finished, never left pending.
    abortOnStop_.emplace(workers.stopToken(), std::function<void()>([this] {
        AbortWith("Request aborted: the engine is shutting down");
    }));
    // The job owns the request and the transport, so both outlive a caller that lets go early.
    workers.Run([self, transport = std::move(transport)] {
        HttpResponse response;
        try {
            // The package's own files are read here, as the platform reads its archive, never sent.
            response = IsPackageUrl(self->request_.url) ? ReadPackageFile(self->request_.url)
                                                        : Exchange(*transport, self->request_, self->redirectLimit_, self->aborted_);
        } catch (const std::exception& e) {
            response = HttpResponse{0, {}, "", std::string("Transport failure: ") + e.what()};
        }
        if (self->aborted_) response = HttpResponse{0, {}, "", "Request aborted"};
        self->Finish(std::move(response));
    });
    return self;
}

void WebRequest::Abort() { AbortWith("Request aborted"); }

void WebRequest::AbortWith(std::string reason) {
    aborted_ = true;
    // In flight: done now, whatever the peer does; the worker's late answer is dropped.
    if (sent_) Finish(HttpResponse{0, {}, "", std::move(reason)});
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
    return response_.status >= 400 || !response_.protocolError.empty() ? Result::ProtocolError : Result::Success;
}

long WebRequest::responseCode() const { return isDone() ? response_.status : 0; }

std::string WebRequest::error() const {
    switch (result()) {
        case Result::ConnectionError: return response_.transportError;
        case Result::ProtocolError:
            return response_.protocolError.empty() ? "HTTP/1.1 " + std::to_string(response_.status) : response_.protocolError;
        default: return {};
    }
}

std::uint64_t WebRequest::downloadedBytes() const { return isDone() ? response_.downloadedBytes : 0; }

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
