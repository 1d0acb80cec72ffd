// The named timers and their stored record.
#include "runtime/config/timers/TimerRepository.h"

#include <algorithm>

namespace VantrelModules::TimeTracking {

// Keeps the list of live timers and writes it to storage after each change made through its add
// and remove methods. Load wraps every stored data object in a timer, and Save collects those
// objects again.
TimerRepository::TimerRepository(std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistedTimersData>> storage,
                                 std::shared_ptr<ITimerFactory> factory)
    : storage(std::move(storage)), factory(std::move(factory)) {}

void TimerRepository::Load() {
    record = storage->Load();
    for (const auto& data : record.TimerData) timers.push_back(factory->CreateTimer(data));
}

void TimerRepository::Save() {
    PersistedTimersData fresh;
    // Rebuilt from the live list, so added, removed and reordered timers reach the record; edits
    // to the shared data come along.
    for (const auto& timer : timers) fresh.TimerData.push_back(timer->GetData());
    record = std::move(fresh);
    storage->Save(record);
}

std::shared_ptr<ITimer> TimerRepository::GetTimer(const std::string& identifier) const {
    for (const auto& timer : timers)
        if (timer->GetIdentifier() == identifier) return timer;
    return nullptr;
}

void TimerRepository::AddOrReplaceTimer(std::shared_ptr<ITimer> timer) {
    auto existing = std::find_if(timers.begin(), timers.end(),
                                 [&](const auto& held) { return held->GetIdentifier() == timer->GetIdentifier(); });
    // Replacing A in [A, B] gives [B, A].
    if (existing != timers.end()) timers.erase(existing);
    timers.push_back(std::move(timer));
    Save();
}

void TimerRepository::AddTimers(const std::vector<std::shared_ptr<ITimer>>& timersToAdd) {
    for (const auto& timer : timersToAdd) {
        // Checked against the growing list, so of two new timers with one identifier the first
        // wins.
        if (!HasTimer(timer->GetIdentifier())) timers.push_back(timer);
    }
    Save();
}

void TimerRepository::RemoveTimer(const std::shared_ptr<ITimer>& timer) {
    auto held = std::find(timers.begin(), timers.end(), timer);
    // An object not held changes nothing, so there is no save.
    if (held == timers.end()) return;
    timers.erase(held);
    Save();
}

}  // namespace VantrelModules::TimeTracking
