// The general request queue for plain HTTP requests to services other than the game web service:
// at most `maxRequests` Default requests at once (Interactive ones pass the cap), a time-out by
// priority, a pause predicate that holds everything back, four events, and finished transfers
// disposed in the background, at most one per frame.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/bootstrap/ISystemBuilder.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Event.h"
#include "engine/web/MultipartForm.h"
#include "services/web/request/runner/RequestQueue.h"

namespace engine {
class WebRequest;
}

namespace VantrelModules::VantrelRequest {

using VantrelModules::VantrelCloud::RequestManagement::RequestPriority;
using Headers = std::map<std::string, std::string>;

class IWebRequest {
public:
    virtual ~IWebRequest() = default;
    virtual std::string Error() = 0;
    virtual std::string Text() = 0;
    virtual std::string Url() = 0;
    virtual bool IsDone() = 0;
    virtual std::vector<std::uint8_t> Bytes() = 0;
    virtual Headers ResponseHeaders() = 0;
    virtual void Dispose() = 0;
    // Waits for the transfer to finish. The request must outlive the coroutine.
    [[nodiscard]] virtual Fibers::Coroutine WaitForCompletion() = 0;
    // Bytes a download request wrote to its file; 0 for the others.
    virtual std::uint64_t DownloadedBytes() { return 0; }
};

class IWebRequestFactory {
public:
    virtual ~IWebRequestFactory() = default;
    virtual std::shared_ptr<IWebRequest> CreateRequest(const std::string& url) = 0;
    virtual std::shared_ptr<IWebRequest> CreateRequest(const std::string& url, const engine::MultipartForm& form) = 0;
    virtual std::shared_ptr<IWebRequest> CreateRequest(const std::string& url, const std::string& postData) = 0;
    virtual std::shared_ptr<IWebRequest> CreateRequest(const std::string& url, const std::string& postData,
                                                       const Headers& headers) = 0;
    // A GET whose body goes to the file at `path` as it arrives, so a large file is never held in
    // memory whole. None when this factory cannot; the caller then downloads into memory.
    virtual std::shared_ptr<IWebRequest> CreateDownloadRequest(const std::string& /*url*/, const std::string& /*path*/) { return nullptr; }
};

// Over the engine's legacy download: the transfer starts when the request is made.
class Www final : public IWebRequest {
public:
    explicit Www(std::shared_ptr<engine::WebRequest> request);
    std::string Error() override;
    std::string Text() override;
    std::string Url() override;
    bool IsDone() override;
    std::vector<std::uint8_t> Bytes() override;
    Headers ResponseHeaders() override;
    void Dispose() override;
    [[nodiscard]] Fibers::Coroutine WaitForCompletion() override;
    std::uint64_t DownloadedBytes() override;

private:
    std::shared_ptr<engine::WebRequest> request;
};

class WWWFactory final : public IWebRequestFactory {
public:
    std::shared_ptr<IWebRequest> CreateRequest(const std::string& url) override;
    std::shared_ptr<IWebRequest> CreateRequest(const std::string& url, const engine::MultipartForm& form) override;
    std::shared_ptr<IWebRequest> CreateRequest(const std::string& url, const std::string& postData) override;
    std::shared_ptr<IWebRequest> CreateRequest(const std::string& url, const std::string& postData,
                                               const Headers& headers) override;
    std::shared_ptr<IWebRequest> CreateDownloadRequest(const std::string& url, const std::string& path) override;
};

struct VantrelRequestConfiguration {
    static constexpr std::string_view QualifiedName = "VantrelModules.VantrelRequest.VantrelRequestConfiguration";
    // Throws std::invalid_argument for `maxRequests` below 1 only when the queue is built.
    VantrelRequestConfiguration(float requestTimeout, float interactiveRequestTimeout, int maxRequests,
                                std::function<bool()> pauseRequests)
        : requestTimeout(requestTimeout),
          interactiveRequestTimeout(interactiveRequestTimeout),
          pauseRequests(std::move(pauseRequests)),
          maxRequests(maxRequests) {}
    float requestTimeout;
    float interactiveRequestTimeout;
    std::function<bool()> pauseRequests;  // may be empty: never paused
    int maxRequests;
};

using RequestCallback = std::function<void(std::shared_ptr<IWebRequest>)>;

class IRequestEvents {
public:
    virtual ~IRequestEvents() = default;
    virtual engine::EventView<std::string> RequestEnteredQueue() = 0;
    virtual engine::EventView<std::string> RequestStarted() = 0;
    virtual engine::EventView<std::string, std::shared_ptr<IWebRequest>> RequestCompleted() = 0;
    virtual engine::EventView<std::string, std::shared_ptr<IWebRequest>> RequestTimedOut() = 0;
};

// Each Run ends one frame after its callback ran; the queue must outlive every Run coroutine.
class IVantrelRequest {
public:
    virtual ~IVantrelRequest() = default;
    [[nodiscard]] virtual Fibers::Coroutine Run(std::string url, RequestCallback callback, RequestPriority priority) = 0;
    [[nodiscard]] virtual Fibers::Coroutine Run(std::string url, engine::MultipartForm form, RequestCallback callback,
                                                RequestPriority priority) = 0;
    [[nodiscard]] virtual Fibers::Coroutine Run(std::string url, std::string postData, RequestCallback callback,
                                                RequestPriority priority) = 0;
    [[nodiscard]] virtual Fibers::Coroutine Run(std::string url, std::string postData, Headers headers,
                                                RequestCallback callback, RequestPriority priority) = 0;
    [[nodiscard]] virtual Fibers::Coroutine Run(std::string url, std::string postData, Headers headers,
                                                RequestPriority priority, RequestCallback callback) = 0;
};

class VantrelRequest final : public IVantrelRequest, public IRequestEvents {
public:
    static constexpr const char* LOG_CATEGORY = "VantrelRequest";

    // Throws std::invalid_argument("maxRequests has to be 1 or higher!"). `newId` draws request
    // ids (fresh UUIDs when empty).
    VantrelRequest(std::shared_ptr<IWebRequestFactory> webRequestFactory, const VantrelRequestConfiguration& configuration,
                   std::function<std::string()> newId = {});
    VantrelRequest(const VantrelRequest&) = delete;
    VantrelRequest& operator=(const VantrelRequest&) = delete;
    ~VantrelRequest() override;

    Fibers::Coroutine Run(std::string url, RequestCallback callback, RequestPriority priority) override;
    Fibers::Coroutine Run(std::string url, engine::MultipartForm form, RequestCallback callback,
                          RequestPriority priority) override;
    Fibers::Coroutine Run(std::string url, std::string postData, RequestCallback callback, RequestPriority priority) override;
    Fibers::Coroutine Run(std::string url, std::string postData, Headers headers, RequestCallback callback,
                          RequestPriority priority) override;
    Fibers::Coroutine Run(std::string url, std::string postData, Headers headers, RequestPriority priority,
                          RequestCallback callback) override;

    engine::EventView<std::string> RequestEnteredQueue() override { return requestEnteredQueue.View(); }
    engine::EventView<std::string> RequestStarted() override { return requestStarted.View(); }
    engine::EventView<std::string, std::shared_ptr<IWebRequest>> RequestCompleted() override {
        return requestCompleted.View();
    }
    engine::EventView<std::string, std::shared_ptr<IWebRequest>> RequestTimedOut() override { return requestTimedOut.View(); }

    int RequestsRunning() const { return requestsRunning; }
    std::size_t RequestsToDispose() const { return requestsToDispose.size(); }

private:
    using Create = std::function<std::shared_ptr<IWebRequest>(IWebRequestFactory&)>;
    // `self` outlives the coroutine (the queue lives for the session).
    static Fibers::Coroutine RunRequest(VantrelRequest* self, Create create, RequestCallback callback,
                                        RequestPriority priority);
    static Fibers::Coroutine WaitWhilePaused(VantrelRequest* self);
    static Fibers::Coroutine DisposeLoop(VantrelRequest* self);
    bool Paused() const { return pauseRequests && pauseRequests(); }

    engine::Event<std::string> requestEnteredQueue;
    engine::Event<std::string> requestStarted;
    engine::Event<std::string, std::shared_ptr<IWebRequest>> requestCompleted;
    engine::Event<std::string, std::shared_ptr<IWebRequest>> requestTimedOut;
    std::shared_ptr<IWebRequestFactory> webRequestFactory;
    std::function<bool()> pauseRequests;
    float requestTimeout;
    float interactiveRequestTimeout;
    int maxRequests;
    std::function<std::string()> newId;
    std::vector<std::shared_ptr<IWebRequest>> requestsToDispose;
    int requestsRunning = 0;
    Fibers::Fiber disposeFiber{Fibers::FiberBucket::Update};
};

// Both fields are the one queue.
class VantrelRequestSystem final : public Foundation::ISystem {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.VantrelRequest.VantrelRequestSystem";
    static void Describe(core::reflection::Registry& registry);

    std::shared_ptr<IVantrelRequest> vantrelRequest;
    std::shared_ptr<IRequestEvents> requestEvents;
};

// Start-up hands the composition the configuration as a ready-made object.
class VantrelRequestSystemBuilder final : public Foundation::SystemBuilderFor<VantrelRequestSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.VantrelRequest.VantrelRequestSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    // Throws std::invalid_argument without a configuration.
    explicit VantrelRequestSystemBuilder(std::shared_ptr<VantrelRequestConfiguration> configuration);
    std::shared_ptr<Foundation::ISystem> Build() override { return BuildSystem(); }
    // A queue over the legacy-download factory; throws as the queue's constructor does.
    std::shared_ptr<VantrelRequestSystem> BuildSystem();

private:
    std::shared_ptr<VantrelRequestConfiguration> configuration;
};

// The queue's interfaces (either may be registered already), its configuration and its builder.
void RegisterVantrelRequestTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::VantrelRequest
