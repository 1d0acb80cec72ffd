#include "services/analytics/events/EventDecorators.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace VantrelModules::Analytics {

void EventDecorators::Register(std::shared_ptr<IEventDecorator> decorator) {
    if (!decorator || decorator->Bindings().empty()) throw std::invalid_argument(std::string(RefusedMessage));
    // The first decorated type counts; the binding lives in the decorator, which the entry keeps alive.
    const IEventDecorator::Binding& binding = decorator->Bindings().front();
    auto group = std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) { return g.type == binding.type; });
    if (group == groups_.end()) group = groups_.insert(groups_.end(), Group{binding.type, {}, {}});
    group->entries.push_back(Entry{std::move(decorator), &binding});
}

void EventDecorators::Decorate(AnalyticsEvent& eventObject) const {
    const std::type_info* eventClass = &typeid(eventObject);
    for (const Group& group : groups_) {
        if (group.otherClasses.contains(eventClass)) continue;
        // Every entry of a group decorates the same type: the event is cast to it once for all.
        void* typed = group.entries.front().binding->find(eventObject);
        if (!typed) {
            group.otherClasses.insert(eventClass);
            continue;
        }
        for (const Entry& entry : group.entries) entry.binding->decorate(typed);
    }
}

}  // namespace VantrelModules::Analytics
