#include "services/web/request/queue/VantrelRequest.h"
#include "engine/math/EntropySeed.h"

#include <random>
#include <stdexcept>

#include "core/logging/Log.h"
#include "core/reflection/ClassBuilder.h"
#include "engine/device/Time.h"
#include "engine/encoding/Encoding.h"
#include "engine/web/WebRequest.h"

namespace VantrelModules::VantrelRequest {

namespace Logging = VantrelModules::VantrelLogging;

namespace {
const Logging::NamedLogCategory kCategory{VantrelRequest::LOG_CATEGORY};

std::function<std::string()> UuidSource() {
    auto random = std::make_shared<std::mt19937>(static_cast<std::mt19937::result_type>(engine::EntropySeed()));
    return [random] { return engine::NewUuidV4([random] { return static_cast<std::uint8_t>((*random)() & 0xff); }); };
}
}  // namespace

Www::Www(std::shared_ptr<engine::WebRequest> request) : request(std::move(request)) {}
std::string Www::Error() { return request->isDone() ? request->error() : std::string(); }
std::string Www::Text() { return request->isDone() ? request->text() : std::string(); }
std::string Www::Url() { return request->url(); }
bool Www::IsDone() { return request->isDone(); }
std::uint64_t Www::DownloadedBytes() { return request->downloadedBytes(); }

std::vector<std::uint8_t> Www::Bytes() {
    const std::string text = Text();
    return {text.begin(), text.end()};
}
Headers Www::ResponseHeaders() {
    Headers headers;
    if (!request->isDone()) return headers;
    for (const auto& [name, value] : request->responseHeaders()) headers.emplace(name, value);
    return headers;
}
void Www::Dispose() { request->Dispose(); }
Fibers::Coroutine Www::WaitForCompletion() {
    while (!request->isDone()) co_yield nullptr;
}

std::shared_ptr<IWebRequest> WWWFactory::CreateRequest(const std::string& url) {
    return std::make_shared<Www>(engine::WebRequest::Get(url)->SendWebRequest());
}
std::shared_ptr<IWebRequest> WWWFactory::CreateDownloadRequest(const std::string& url, const std::string& path) {
    auto request = engine::WebRequest::Get(url);
    request->SetDownloadFile(path);
    return std::make_shared<Www>(request->SendWebRequest());
}
std::shared_ptr<IWebRequest> WWWFactory::CreateRequest(const std::string& url, const engine::MultipartForm& form) {
    return std::make_shared<Www>(engine::PostForm(url, form)->SendWebRequest());
}
std::shared_ptr<IWebRequest> WWWFactory::CreateRequest(const std::string& url, const std::string& postData) {
    return CreateRequest(url, postData, {});
}
std::shared_ptr<IWebRequest> WWWFactory::CreateRequest(const std::string& url, const std::string& postData,
                                                       const Headers& headers) {
    auto request = engine::WebRequest::Post(url, postData, "application/x-www-form-urlencoded");
    for (const auto& [name, value] : headers) request->SetRequestHeader(name, value);
    return std::make_shared<Www>(request->SendWebRequest());
}

VantrelRequest::VantrelRequest(std::shared_ptr<IWebRequestFactory> webRequestFactory,
                               const VantrelRequestConfiguration& configuration, std::function<std::string()> newId)
    : webRequestFactory(std::move(webRequestFactory)),
      pauseRequests(configuration.pauseRequests),
      requestTimeout(configuration.requestTimeout),
      interactiveRequestTimeout(configuration.interactiveRequestTimeout),
      maxRequests(configuration.maxRequests),
      newId(newId ? std::move(newId) : UuidSource()) {
    if (configuration.maxRequests < 1) throw std::invalid_argument("maxRequests has to be 1 or higher!");
    disposeFiber.Start(DisposeLoop(this));
}

VantrelRequest::~VantrelRequest() { disposeFiber.Terminate(); }

Fibers::Coroutine VantrelRequest::Run(std::string url, RequestCallback callback, RequestPriority priority) {
    return RunRequest(this, [url](IWebRequestFactory& f) { return f.CreateRequest(url); }, std::move(callback), priority);
}
Fibers::Coroutine VantrelRequest::Run(std::string url, engine::MultipartForm form, RequestCallback callback,
                                      RequestPriority priority) {
    return RunRequest(this, [url, form](IWebRequestFactory& f) { return f.CreateRequest(url, form); }, std::move(callback),
                      priority);
}
Fibers::Coroutine VantrelRequest::Run(std::string url, std::string postData, RequestCallback callback,
                                      RequestPriority priority) {
    return RunRequest(this, [url, postData](IWebRequestFactory& f) { return f.CreateRequest(url, postData); },
                      std::move(callback), priority);
}
Fibers::Coroutine VantrelRequest::Run(std::string url, std::string postData, Headers headers, RequestCallback callback,
                                      RequestPriority priority) {
    return Run(std::move(url), std::move(postData), std::move(headers), priority, std::move(callback));
}
Fibers::Coroutine VantrelRequest::Run(std::string url, std::string postData, Headers headers, RequestPriority priority,
                                      RequestCallback callback) {
    return RunRequest(this,
                      [url, postData, headers](IWebRequestFactory& f) { return f.CreateRequest(url, postData, headers); },
                      std::move(callback), priority);
}

Fibers::Coroutine VantrelRequest::WaitWhilePaused(VantrelRequest* self) {
    while (self->Paused()) co_yield nullptr;
}

Fibers::Coroutine VantrelRequest::RunRequest(VantrelRequest* self, Create create, RequestCallback callback,
                                             RequestPriority priority) {
    const std::string id = self->newId();
    co_yield WaitWhilePaused(self);
    self->requestEnteredQueue.Invoke(id);
    const bool interactive = priority == RequestPriority::Interactive;
    if (!interactive) {
        while (self->requestsRunning >= self->maxRequests) co_yield nullptr;
        ++self->requestsRunning;
    }
    std::shared_ptr<IWebRequest> request = create(*self->webRequestFactory);
    self->requestStarted.Invoke(id);
    // A terminated fiber still hands the transfer over for disposal and frees its slot; `handedOver`
    // keeps the normal end from doing it twice.
    auto handedOver = std::make_shared<bool>(false);
    // Made as a local first: g++ 12 destroys a lambda temporary inside a co_yield twice.
    Fibers::OnExitHandler handOver = [self, request, interactive, handedOver] {
        if (*handedOver) return;
        *handedOver = true;
        self->requestsToDispose.push_back(request);
        if (!interactive) --self->requestsRunning;
    };
    co_yield Fibers::OnTerminate(std::move(handOver));

    const double start = engine::Time::realtimeSinceStartupAsDouble();
    const double timeout = interactive ? self->interactiveRequestTimeout : self->requestTimeout;
    double elapsed = 0.0;
    while (!request->IsDone() && elapsed < timeout) {
        co_yield nullptr;
        elapsed = engine::Time::realtimeSinceStartupAsDouble() - start;
    }
    if (elapsed >= timeout) {
        Logging::Log::Warning(kCategory, [&] {
            return "Request timeout. requestTime=" + std::to_string(elapsed) + ", URL=" + request->Url();
        });
        self->requestTimedOut.Invoke(id, request);
    } else {
        self->requestCompleted.Invoke(id, request);
    }
    co_yield WaitWhilePaused(self);
    if (callback) callback(request->IsDone() ? request : nullptr);
    co_yield nullptr;
    if (!*handedOver) {
        *handedOver = true;
        self->requestsToDispose.push_back(request);
        if (!interactive) --self->requestsRunning;
    }
}

Fibers::Coroutine VantrelRequest::DisposeLoop(VantrelRequest* self) {
    for (;;) {
        co_yield WaitWhilePaused(self);
        for (auto it = self->requestsToDispose.begin(); it != self->requestsToDispose.end(); ++it) {
            if (!(*it)->IsDone()) continue;
            const std::shared_ptr<IWebRequest> done = *it;
            self->requestsToDispose.erase(it);
            Logging::Log::Info(kCategory, [&] {
                std::string line = "Disposing request after natural completion. URL=" + done->Url();
                const std::string error = done->Error();
                if (!error.empty()) line += ", error=" + error;
                return line;
            });
            done->Dispose();
            break;
        }
        co_yield nullptr;
    }
}

void VantrelRequestSystem::Describe(core::reflection::Registry& registry) {
    registry.Class<VantrelRequestSystem>()
        .Implements<Foundation::ISystem>()
        .Field("vantrelRequest", &VantrelRequestSystem::vantrelRequest)
        .Field("requestEvents", &VantrelRequestSystem::requestEvents);
}

VantrelRequestSystemBuilder::VantrelRequestSystemBuilder(std::shared_ptr<VantrelRequestConfiguration> configuration)
    : configuration(std::move(configuration)) {
    if (!this->configuration) throw std::invalid_argument("VantrelRequestSystemBuilder needs the request configuration");
}

void VantrelRequestSystemBuilder::Describe(core::reflection::Registry& registry) {
    Foundation::RegisterSystemBuilder<VantrelRequestSystemBuilder>(registry).Constructor<std::shared_ptr<VantrelRequestConfiguration>>();
}

std::shared_ptr<VantrelRequestSystem> VantrelRequestSystemBuilder::BuildSystem() {
    auto queue = std::make_shared<VantrelRequest>(std::make_shared<WWWFactory>(), *configuration);
    auto system = std::make_shared<VantrelRequestSystem>();
    system->vantrelRequest = queue;
    system->requestEvents = queue;
    return system;
}

namespace {
// The diagnostics library names the events interface too and may have registered it first.
template <class I> void RegisterInterfaceOnce(core::reflection::Registry& registry, std::string_view name) {
    const core::reflection::TypeInfo* entry = registry.Find(typeid(I));
    if (!entry || !entry->registered) registry.Interface<I>(name);
}
}  // namespace

void RegisterVantrelRequestTypes(core::reflection::Registry& registry) {
    RegisterInterfaceOnce<IVantrelRequest>(registry, "VantrelModules.VantrelRequest.IVantrelRequest");
    RegisterInterfaceOnce<IRequestEvents>(registry, "VantrelModules.VantrelRequest.IRequestEvents");
    registry.Class<VantrelRequestConfiguration>()
        .Field("requestTimeout", &VantrelRequestConfiguration::requestTimeout)
        .Field("interactiveRequestTimeout", &VantrelRequestConfiguration::interactiveRequestTimeout)
        .Field("maxRequests", &VantrelRequestConfiguration::maxRequests);
    VantrelRequestSystem::Describe(registry);
    VantrelRequestSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::VantrelRequest
