/*
 * Holds waiting request ids in one list per priority and lets coroutines poll for their turn.
 * WaitForTurn publishes the id, queues it and ends once IsNextRequest accepts it. The id then
 * stays at the head of its list until RequestDone or the termination handler removes it, and that
 * removal is what lets the next request through.
 */
#include "services/web/request/runner/RequestQueue.h"

#include <algorithm>

namespace VantrelModules::VantrelRequest {

std::string ToString(RequestPriority priority) {
    switch (priority) {
        case RequestPriority::Default: return "Default";
        case RequestPriority::Interactive: return "Interactive";
    }
    return std::to_string(static_cast<std::int32_t>(priority));
}

}  // namespace VantrelModules::VantrelRequest

namespace VantrelModules::VantrelCloud::RequestManagement {

// The order matters: Enqueue falls back to front(), which must be Default, and IsNextRequest scans
// from the back to meet the higher priority first.
RequestPriorityQueue::RequestPriorityQueue() {
    priorityQueue.emplace_back(RequestPriority::Default, std::deque<std::string>{});
    priorityQueue.emplace_back(RequestPriority::Interactive, std::deque<std::string>{});
}

void RequestPriorityQueue::Enqueue(RequestPriority priority, const std::string& requestId) {
    for (auto& [p, ids] : priorityQueue) {
        if (p == priority) {
            ids.push_back(requestId);
            return;
        }
    }
    // A value outside the defined ones has no list; queueing it as Default keeps it from waiting forever.
    priorityQueue.front().second.push_back(requestId);
}

bool RequestPriorityQueue::Remove(RequestPriority priority, const std::string& requestId) {
    for (auto& [p, ids] : priorityQueue) {
        if (p != priority) continue;
        auto it = std::find(ids.begin(), ids.end(), requestId);
        if (it == ids.end()) return false;
        ids.erase(it);
        return true;
    }
    // Mirrors the fallback in Enqueue: an id queued with priority 50 sits in the Default list. The
    // recursion ends after one step because the constructor adds that list.
    return Remove(RequestPriority::Default, requestId);
}

// With Default [a, b] and Interactive [c], only c is next; once c is removed, a is, and b has to
// wait for a to be removed.
bool RequestPriorityQueue::IsNextRequest(const std::string& requestId) {
    for (auto it = priorityQueue.rbegin(); it != priorityQueue.rend(); ++it) {
        if (!it->second.empty()) return it->second.front() == requestId;
    }
    return false;
}

RequestQueue::RequestQueue(std::shared_ptr<IRequestPriorityQueue> requestPriorityQueue)
    : requestPriorityQueue(std::move(requestPriorityQueue)) {}

Fibers::Coroutine RequestQueue::WaitForTurn(RequestPriority priority, Fibers::EnumeratorResult<RequestQueueData> requestData) {
    // Ids only need to be unique for the run; a counter avoids a random source here.
    std::string requestId = "request-" + std::to_string(++nextId);
    requestData.Set(RequestQueueData{priority, requestId});
    std::shared_ptr<IRequestPriorityQueue> queue = requestPriorityQueue;
    // Captures its own copies, so it depends neither on this object nor on the coroutine's locals.
    // It is handed over before Enqueue, so the id is not queued without a handler that can drop
    // it.
    Fibers::OnExitHandler onTerminate = [queue, priority, requestId] { queue->Remove(priority, requestId); };
    co_yield Fibers::OnTerminate(std::move(onTerminate));
    queue->Enqueue(priority, requestId);
    while (!queue->IsNextRequest(requestId)) co_yield nullptr;
}

void RequestQueue::RequestDone(const RequestQueueData& requestQueueData) {
    // An empty id was never queued. A repeated call for a real id is harmless too, since ids are
    // not reused and Remove then just returns false.
    if (requestQueueData.RequestId.empty()) return;
    requestPriorityQueue->Remove(requestQueueData.RequestPriority, requestQueueData.RequestId);
}

}  // namespace VantrelModules::VantrelCloud::RequestManagement
