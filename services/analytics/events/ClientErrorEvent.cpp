#include "services/analytics/events/ClientErrorEvent.h"

#include "core/reflection/ClassBuilder.h"

#include <stdexcept>

namespace VantrelModules::Analytics {

namespace {
template <class P>
void Assign(P& param, std::optional<std::string>& value) {
    if (value) param = P(std::move(*value));
}
}  // namespace

ClientErrorEvent::ClientErrorEvent(std::optional<std::string> errorName_, std::optional<std::string> stackTrace_,
                                   std::optional<std::string> exception_, std::optional<std::string> d0, std::optional<std::string> d1,
                                   std::optional<std::string> d2, std::optional<std::string> d3, std::optional<std::string> d4,
                                   std::optional<std::string> d5) {
    if (!errorName_) throw std::invalid_argument("Value cannot be null. (Parameter 'errorName')");
    if (!stackTrace_) throw std::invalid_argument("Value cannot be null. (Parameter 'stackTrace')");
    Assign(errorName, errorName_);
    Assign(stackTrace, stackTrace_);
    Assign(exception, exception_);
    Assign(data0, d0);
    Assign(data1, d1);
    Assign(data2, d2);
    Assign(data3, d3);
    Assign(data4, d4);
    Assign(data5, d5);
}

std::vector<EventParam> ClientErrorEvent::Params() const {
    std::vector<EventParam> params;
    Add(params, "data0", data0);
    Add(params, "data1", data1);
    Add(params, "data2", data2);
    Add(params, "data3", data3);
    Add(params, "data4", data4);
    Add(params, "data5", data5);
    Add(params, "errorName", errorName);
    Add(params, "exception", exception);
    Add(params, "stackTrace", stackTrace);
    return params;
}

void ClientErrorEvent::Describe(core::reflection::Registry& registry) {
    registry.Class<ClientErrorEvent>()
        .Base<BasicEvent>()
        .Attribute(kEvent)
        .Attribute(VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute{kCategory});
}

}  // namespace VantrelModules::Analytics
