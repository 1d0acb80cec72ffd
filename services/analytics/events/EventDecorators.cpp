#include "services/analytics/events/EventDecorators.h"

#include <stdexcept>
#include <string>

namespace VantrelModules::Analytics {

void EventDecorators::Register(std::shared_ptr<IEventDecorator> decorator) {
    if (!decorator || decorator->Bindings().empty()) throw std::invalid_argument(std::string(RefusedMessage));
    // The bindings live in the decorator, which the entry keeps alive.
    for (const IEventDecorator::Binding& binding : decorator->Bindings()) entries_.push_back(Entry{decorator, &binding});
}

void EventDecorators::Decorate(BasicEvent& eventObject) const {
    for (const Entry& entry : entries_) (*entry.binding)(eventObject);
}

}  // namespace VantrelModules::Analytics
