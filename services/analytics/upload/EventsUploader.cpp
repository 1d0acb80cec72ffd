#include "services/analytics/upload/EventsUploader.h"

#include "core/fibers/Fiber.h"
#include "engine/console/Debug.h"
#include "runtime/config/identity/InstallId.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/IFileSystem.h"
#include "runtime/util/tools/RuntimeTools.h"

#include <cmath>
#include <stdexcept>

namespace VantrelModules::Analytics {

namespace {

constexpr const char* kWhere = "  at VantrelModules::Analytics::EventsUploader";

void PlatformLog(const std::string& line) { engine::Debug::Write(engine::LogType::Log, line, kWhere); }
void PlatformWarning(const std::string& line) { engine::Debug::Write(engine::LogType::Warning, line, kWhere); }

UploadResponse Answer(ReturnCode code) {
    return JSON::Hashtable::Make({{"rc", JSON::JsonValue(static_cast<std::int32_t>(code))}});
}

std::string WhatOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

std::size_t CountRecords(const std::string& text) {
    std::size_t count = 1;
    for (std::size_t at = text.find("},{"); at != std::string::npos; at = text.find("},{", at + 1)) ++count;
    return count;
}

}  // namespace

std::int32_t ReadReturnCode(const UploadResponse& response) {
    constexpr auto unexpected = static_cast<std::int32_t>(ReturnCode::UnexpectedResponse);
    if (!response) return unexpected;
    const JSON::JsonValue rc = response->get("rc");
    if (!rc.isNumber()) return unexpected;
    const double value = std::trunc(rc.asDouble());
    // A number outside 32 bits names no code; converting it would be undefined.
    if (!(value >= -2147483648.0 && value <= 2147483647.0)) return unexpected;
    return static_cast<std::int32_t>(value);
}

UploadRequestRunner::UploadRequestRunner(std::shared_ptr<const IUploadHeadersBuilder> headersBuilder_, std::string environment_,
                                         double timeoutSeconds_)
    : headersBuilder(std::move(headersBuilder_)), environment(std::move(environment_)), timeoutSeconds(timeoutSeconds_) {
    if (!headersBuilder) throw std::invalid_argument("UploadRequestRunner needs a headers builder");
}

Fibers::Coroutine UploadRequestRunner::Upload(std::string url, std::string jsonText, Fibers::EnumeratorResult<UploadResponse> response) {
    return Send(shared_from_this(), std::move(url), std::move(jsonText), std::move(response));
}

Fibers::Coroutine UploadRequestRunner::Send(std::shared_ptr<UploadRequestRunner> self, std::string url, std::string jsonText,
                                            Fibers::EnumeratorResult<UploadResponse> response) {
    // The headers sign exactly these bytes: the body is sent as it is, with no re-encoding.
    auto request = std::make_shared<engine::WebRequest>("POST", std::move(url));
    engine::HeaderList headers = self->headersBuilder->ConfigureHTTPHeaders(jsonText);
    request->SetBody(std::move(jsonText));
    for (auto& [name, value] : headers) request->SetRequestHeader(std::move(name), std::move(value));
    request->SetTimeout(self->timeoutSeconds);
    request->SetRedirectLimit(0);
    // Abandoned with the coroutine too: a terminated run leaves no transfer behind.
    struct DisposeOnExit {
        std::shared_ptr<engine::WebRequest> request;
        ~DisposeOnExit() { request->Dispose(); }
    } disposing{request};
    request->SendWebRequest();
    while (!request->isDone()) co_yield nullptr;

    if (!request->error().empty()) {
        PlatformWarning("VantrelAnalytics/EventStore/UploadEventsInternal - No response. environment=" + self->environment +
                        ", Error=" + request->error());
        response.Set(Answer(ReturnCode::ClientConnectionError));
        co_return;
    }
    const std::string& text = request->text();
    PlatformLog("VantrelAnalytics/EventStore/UploadEventsInternal - environment=" + self->environment + ", Response=" + text);
    const std::optional<JSON::JsonValue> parsed = JSON::MiniJSON::jsonDecodeStrict(text);
    JSON::HashtablePtr answer = parsed ? parsed->tryHashtable() : nullptr;
    response.Set(answer ? std::move(answer) : Answer(ReturnCode::UnexpectedResponse));
}

CollectingEventsUploader::CollectingEventsUploader(std::string environment_, std::string appId_, std::string userId,
                                                   std::vector<std::string> collectUrls)
    : environment(std::move(environment_)), appId(std::move(appId_)),
      collectors(std::make_shared<CollectorLoadBalancer>(std::move(userId), std::move(collectUrls))) {}

void CollectingEventsUploader::UpdateCollectUrls(std::string userId, std::vector<std::string> collectUrls) {
    collectors->UpdateCollectUrls(std::move(userId), std::move(collectUrls));
}

std::string EventsUploader::DirectoryOf(std::string_view environment) {
    return "VantrelAnalytics/" + std::string(environment) + "/PersistedEvents";
}

std::shared_ptr<EventsUploader> EventsUploader::Create(Setup setup) {
    return std::shared_ptr<EventsUploader>(new EventsUploader(std::move(setup)));
}

EventsUploader::EventsUploader(Setup setup)
    : CollectingEventsUploader(setup.environment, setup.appId, setup.userId, setup.collectUrls),
      uploadRunner(std::move(setup.uploadRunner)),
      installId(std::move(setup.installId)),
      fileSystem(std::move(setup.fileSystem)),
      clock(std::move(setup.clock)),
      maxPools(setup.maxPools) {
    if (!uploadRunner || !installId || !fileSystem || !clock)
        throw std::invalid_argument("EventsUploader needs a request runner, an install id, a file system and a clock");
    PlatformLog("VantrelAnalytics/EventStore/ctor - environment=" + environment + ", appId=" + appId + ", userId=" + setup.userId);
    CreateEventsStore();
}

void EventsUploader::CreateEventsStore() {
    persistedEvents = std::make_unique<EventsStore>(fileSystem, clock, DirectoryOf(environment), maxPools);
}

Fibers::Coroutine EventsUploader::DoStoreEvent(JSON::HashtablePtr eventHt) {
    return StoreWithRetries(shared_from_this(), std::move(eventHt), std::nullopt);
}

Fibers::Coroutine EventsUploader::DoStoreEncodedEvent(JSON::HashtablePtr eventHt, std::string encoded) {
    return StoreWithRetries(shared_from_this(), std::move(eventHt), std::move(encoded));
}

Fibers::Coroutine EventsUploader::StoreWithRetries(std::shared_ptr<EventsUploader> self, JSON::HashtablePtr eventHt,
                                                   std::optional<std::string> encoded) {
    // Written when the store starts, as the record is then.
    const std::string text = encoded ? std::move(*encoded) : JSON::MiniJSON::jsonEncode(JSON::JsonValue(eventHt));
    for (int attempt = 1;; ++attempt) {
        std::exception_ptr failure;
        try {
            // A store that could not be rebuilt last time is tried again here.
            if (!self->persistedEvents) self->CreateEventsStore();
            self->persistedEvents->AddEvent(text);
            co_return;
        } catch (...) {
            failure = std::current_exception();
        }
        if (!EventsStore::IsStorageException(failure)) std::rethrow_exception(failure);
        if (attempt >= MAX_TRIES) {
            // A full disk must not end the game: the record goes, as StoreEvent drops it.
            PlatformWarning("VantrelAnalytics/EventStore/DoStoreEvent - environment=" + self->environment + ", record dropped after " +
                            std::to_string(attempt) + " attempts: " + WhatOf(failure));
            co_return;
        }
        while (self->uploadEventsInProgress) co_yield nullptr;
        try {
            self->CreateEventsStore();
        } catch (...) {
            std::exception_ptr rebuildFailure = std::current_exception();
            if (!EventsStore::IsStorageException(rebuildFailure)) std::rethrow_exception(rebuildFailure);
            self->persistedEvents.reset();
        }
        co_yield nullptr;
    }
}

void EventsUploader::StoreEvent(const JSON::HashtablePtr& eventHt) {
    try {
        if (!persistedEvents) CreateEventsStore();
        persistedEvents->AddEvent(JSON::MiniJSON::jsonEncode(JSON::JsonValue(eventHt)));
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        if (!EventsStore::IsStorageException(failure)) throw;
        PlatformWarning("VantrelAnalytics/EventStore/StoreEvent - environment=" + environment + ", record dropped: " + WhatOf(failure));
    }
}

Fibers::Coroutine EventsUploader::UploadEvents() { return Run(shared_from_this()); }

Fibers::Coroutine EventsUploader::Run(std::shared_ptr<EventsUploader> self) {
    if (self->uploadEventsInProgress) co_return;
    self->uploadEventsInProgress = true;
    // Cleared however the run ends, normally or by termination. Weak: the handler must not keep
    // the uploader alive through the fiber.
    std::weak_ptr<EventsUploader> weak = self;
    Fibers::OnExit clearing([weak] {
        if (auto alive = weak.lock()) alive->uploadEventsInProgress = false;
    });
    co_yield std::move(clearing);

    Fibers::Fiber fiber(UploadEventsInternal(self), Fibers::FiberBucket::Manual);
    while (true) {
        bool running = false;
        std::exception_ptr failure;
        try {
            running = fiber.Step();
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            if (EventsStore::IsStorageException(failure)) {
                PlatformWarning("VantrelAnalytics/EventStore/UploadEvents - environment=" + self->environment + ", storage failure: " + WhatOf(failure));
                co_return;
            }
            std::rethrow_exception(failure);
        }
        if (!running) break;
        co_yield nullptr;
    }
}

Fibers::Coroutine EventsUploader::UploadEventsInternal(std::shared_ptr<EventsUploader> self) {
    if (!self->installId->IsSet()) co_return;
    while (self->persistedEvents) {
        EventsStore& store = *self->persistedEvents;
        std::shared_ptr<EventsPool> pool = store.LockNextReadableEventsPool();
        if (!pool) co_return;
        if (pool->IsEmpty()) {
            // An empty pool left behind by a failed write would otherwise end every run before the
            // pools after it; only the newest may still be waiting for its first record.
            if (pool == store.Pools().back()) {
                store.UnlockPool(pool);
                co_return;
            }
            store.RemovePool(pool);
            continue;
        }
        auto read = std::make_shared<EventsReadResult>();
        read->Pool = pool;
        Fibers::Coroutine reading = EventsPool::ReadTextAsync(pool, read);
        co_yield std::move(reading);
        if (read->Data.empty()) co_return;

        PlatformLog("VantrelAnalytics/EventStore/UploadEvents - environment=" + self->environment +
                    ", eventsToUpload.Length=" + std::to_string(read->Data.size()) + ", number of events=" + std::to_string(CountRecords(read->Data)));
        constexpr std::string_view kBodyStart = "{\"eventList\":";
        std::string body;
        body.reserve(kBodyStart.size() + read->Data.size() + 3);
        body += kBodyStart;
        EventsStore::AppendJsonList(body, read->Data);
        body += '}';
        Fibers::EnumeratorResult<UploadResponse> response;
        Fibers::Coroutine sending = self->uploadRunner->Upload(self->GetCollectUrl(), std::move(body), response);
        co_yield std::move(sending);

        const std::int32_t rc = ReadReturnCode(response.value());
        PlatformLog("VantrelAnalytics/EventStore/UploadEventsInternal - environment=" + self->environment + ", response.rc=" + ReturnCodeName(rc));
        // The store is never rebuilt while a run is in progress, so `store` is still the one read.
        if (rc == static_cast<std::int32_t>(ReturnCode::NoError)) {
            store.RemoveAcceptedPool(pool);
            continue;
        }
        if (IsCollectorUnusable(rc)) {
            self->collectors->FailoverToNextCollector();
            store.UnlockPool(pool);
            co_return;
        }
        // Rejected: kept on disk, and not sent again until the store is next built.
    }
}

}  // namespace VantrelModules::Analytics
