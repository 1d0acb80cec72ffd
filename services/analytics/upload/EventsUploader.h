// The event uploader of one environment: it writes each flat record into the environment's event
// store and uploads the store's pools one per request, oldest first, to the collector chosen for
// the user, letting a pool go once the collector accepted it (the newest is emptied in place and
// takes the next records, any other is deleted). Uploads wait for the install id.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "runtime/json/JsonValue.h"
#include "services/analytics/events/EventPorts.h"
#include "services/analytics/upload/CollectorRequests.h"
#include "services/analytics/upload/EventsStore.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VantrelModules::InstallIdentification {
class IInstallId;
}
namespace VantrelModules::RuntimeTools {
class IFileSystem;
class IVantrelDateTime;
}

namespace VantrelModules::Analytics {

// The answer map: the collector's JSON object, or one the runner made with "rc" -10000 (no
// answer, an HTTP error) or -20000 (an answer that is not a JSON object).
using UploadResponse = JSON::HashtablePtr;

// The answer's "rc" truncated to 32 bits; -20000 when the map has no numeric "rc".
std::int32_t ReadReturnCode(const UploadResponse& response);

class IUploadRequestRunner {
public:
    virtual ~IUploadRequestRunner() = default;
    // Sends one request and puts the answer into `response`. The runner is shared by its
    // uploaders, which hold it while the coroutine runs.
    [[nodiscard]] virtual Fibers::Coroutine Upload(std::string url, std::string jsonText, Fibers::EnumeratorResult<UploadResponse> response) = 0;
};

// POSTs through engine::WebRequest on the running engine, polling once per frame. The request is
// abandoned (disposed) when the coroutine is.
class UploadRequestRunner final : public IUploadRequestRunner, public std::enable_shared_from_this<UploadRequestRunner> {
public:
    // Made by shared pointer: a running upload holds the runner.
    UploadRequestRunner(std::shared_ptr<const IUploadHeadersBuilder> headersBuilder, std::string environment, double timeoutSeconds = 30.0);
    [[nodiscard]] Fibers::Coroutine Upload(std::string url, std::string jsonText, Fibers::EnumeratorResult<UploadResponse> response) override;

private:
    [[nodiscard]] static Fibers::Coroutine Send(std::shared_ptr<UploadRequestRunner> self, std::string url, std::string jsonText,
                                                Fibers::EnumeratorResult<UploadResponse> response);

    std::shared_ptr<const IUploadHeadersBuilder> headersBuilder;
    std::string environment;
    double timeoutSeconds;
};

// What the event uploaders share: the environment, the app id and the collector choice.
class CollectingEventsUploader : public AbstractEventsUploader {
public:
    CollectingEventsUploader(std::string environment, std::string appId, std::string userId, std::vector<std::string> collectUrls);

    // The user's endpoint again (at each return to the foreground).
    void ResetCollectUrl() { collectors->ResetActiveCollector(); }
    void UpdateCollectUrls(std::string userId, std::vector<std::string> collectUrls);
    // The active endpoint followed by the app id.
    std::string GetCollectUrl() const { return collectors->ActiveCollector() + appId; }
    int ActiveCollectorIndex() const { return collectors->ActiveIndex(); }
    const std::string& Environment() const { return environment; }
    // Shared with CollectorLoadBalancers, which resets it on resume.
    std::shared_ptr<CollectorLoadBalancer> LoadBalancer() const { return collectors; }

protected:
    std::string environment;
    std::string appId;
    std::shared_ptr<CollectorLoadBalancer> collectors;
};

class EventsUploader final : public CollectingEventsUploader, public std::enable_shared_from_this<EventsUploader> {
public:
    static constexpr int MAX_TRIES = 10;

    struct Setup {
        std::shared_ptr<IUploadRequestRunner> uploadRunner;
        std::shared_ptr<InstallIdentification::IInstallId> installId;
        std::string environment;
        std::string appId;
        std::string userId;
        std::vector<std::string> collectUrls;
        std::shared_ptr<RuntimeTools::IFileSystem> fileSystem;
        std::shared_ptr<const RuntimeTools::IVantrelDateTime> clock;
        int maxPools = 1000;
    };

    // Made only by Create: the coroutines hold the uploader by shared pointer. Throws
    // std::invalid_argument for a missing runner, install id, facade or clock, and the facade's
    // errors when the store cannot be opened.
    static std::shared_ptr<EventsUploader> Create(Setup setup);

    // Stores one record; a storage failure rebuilds the store and tries again (up to ten
    // attempts), then drops the record with a warning. Other errors propagate.
    [[nodiscard]] Fibers::Coroutine DoStoreEvent(JSON::HashtablePtr eventHt) override;
    [[nodiscard]] Fibers::Coroutine DoStoreEncodedEvent(JSON::HashtablePtr eventHt, std::string encoded) override;
    // One upload run: every pool, oldest first, until the store is sent, a collector fails, or
    // a storage failure ends the run quietly.
    [[nodiscard]] Fibers::Coroutine UploadEvents() override;
    // Stores at once; a storage failure drops the record with a warning.
    void StoreEvent(const JSON::HashtablePtr& eventHt);

    bool UploadInProgress() const { return uploadEventsInProgress; }
    // Rebuilds the store from its folder (unlocking every pool).
    void CreateEventsStore();
    EventsStore& Store() { return *persistedEvents; }
    static std::string DirectoryOf(std::string_view environment);

private:
    explicit EventsUploader(Setup setup);
    [[nodiscard]] static Fibers::Coroutine StoreWithRetries(std::shared_ptr<EventsUploader> self, JSON::HashtablePtr eventHt,
                                                              std::optional<std::string> encoded);
    [[nodiscard]] static Fibers::Coroutine Run(std::shared_ptr<EventsUploader> self);
    [[nodiscard]] static Fibers::Coroutine UploadEventsInternal(std::shared_ptr<EventsUploader> self);

    std::shared_ptr<IUploadRequestRunner> uploadRunner;
    std::shared_ptr<InstallIdentification::IInstallId> installId;
    std::shared_ptr<RuntimeTools::IFileSystem> fileSystem;
    std::shared_ptr<const RuntimeTools::IVantrelDateTime> clock;
    int maxPools;
    bool uploadEventsInProgress = false;
    std::unique_ptr<EventsStore> persistedEvents;
};

}  // namespace VantrelModules::Analytics
