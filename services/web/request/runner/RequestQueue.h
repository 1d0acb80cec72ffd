// The two-level priority queue every request waits in: at most one request of each priority is in
// flight, and a Default request waits while any Interactive one is queued or running.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"

namespace VantrelModules::VantrelRequest {

enum class RequestPriority : std::int32_t { Default = 0, Interactive = 100 };

// "Default", "Interactive", or the number for a value without a name.
std::string ToString(RequestPriority priority);

}  // namespace VantrelModules::VantrelRequest

namespace VantrelModules::VantrelCloud::RequestManagement {

using VantrelRequest::RequestPriority;

// One request's place in the queue; an empty id names no place.
struct RequestQueueData {
    VantrelRequest::RequestPriority RequestPriority = VantrelRequest::RequestPriority::Default;
    std::string RequestId;
};

class IRequestPriorityQueue {
public:
    virtual ~IRequestPriorityQueue() = default;
    virtual void Enqueue(RequestPriority priority, const std::string& requestId) = 0;
    // Removes the first occurrence; false when the id was not in that priority's list.
    virtual bool Remove(RequestPriority priority, const std::string& requestId) = 0;
    // The head of the highest non-empty list is this id; false when every list is empty.
    virtual bool IsNextRequest(const std::string& requestId) = 0;
};

class RequestPriorityQueue final : public IRequestPriorityQueue {
public:
    RequestPriorityQueue();
    void Enqueue(RequestPriority priority, const std::string& requestId) override;
    bool Remove(RequestPriority priority, const std::string& requestId) override;
    bool IsNextRequest(const std::string& requestId) override;

private:
    // The defined priorities in ascending order of value, each with its ids in entry order. A
    // request that runs keeps its place at the head, so polling walks at most two short lists.
    std::vector<std::pair<RequestPriority, std::deque<std::string>>> priorityQueue;
};

class IRequestQueue {
public:
    virtual ~IRequestQueue() = default;
    // Ends (in the same step, when it may) once the request may run; its place is in `requestData`.
    [[nodiscard]] virtual Fibers::Coroutine WaitForTurn(RequestPriority priority,
                                                        Fibers::EnumeratorResult<RequestQueueData> requestData) = 0;
    virtual void RequestDone(const RequestQueueData& requestQueueData) = 0;
};

class RequestQueue final : public IRequestQueue {
public:
    explicit RequestQueue(std::shared_ptr<IRequestPriorityQueue> requestPriorityQueue);
    // The queue outlives its coroutines: the set-up creates it once for the whole run.
    Fibers::Coroutine WaitForTurn(RequestPriority priority, Fibers::EnumeratorResult<RequestQueueData> requestData) override;
    void RequestDone(const RequestQueueData& requestQueueData) override;

private:
    std::shared_ptr<IRequestPriorityQueue> requestPriorityQueue;
    std::uint64_t nextId = 0;
};

}  // namespace VantrelModules::VantrelCloud::RequestManagement
