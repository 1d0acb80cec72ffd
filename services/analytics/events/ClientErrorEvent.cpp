/*
 * Builds the "clientError" event from optional texts, refusing one that lacks its error name or
 * stack trace. Both constructors end in the same checks and assignments; the one taking a caught
 * exception first turns it into text. A single member list then serves both the listing of
 * parameters and the registration.
 */
#include "services/analytics/events/ClientErrorEvent.h"

#include "core/reflection/ClassBuilder.h"
#include "engine/console/StackTrace.h"
#include "services/analytics/events/EventClass.h"

#include <stdexcept>

namespace VantrelModules::Analytics {

namespace {
// Leaves the parameter as default-constructed when the text is none. Otherwise the text is moved
// out, so the argument must not be read afterwards.
template <class P>
void Assign(P& param, std::optional<std::string>& value) {
    if (value) param = P(std::move(*value));
}

// The order here is the parameter order of the record: data0 comes first, errorName seventh and
// stackTrace ninth. Reordering entries would shift the values to other columns.
auto Members() {
    using E = ClientErrorEvent;
    return std::make_tuple(EventParamField("data0", &E::data0), EventParamField("data1", &E::data1), EventParamField("data2", &E::data2),
                           EventParamField("data3", &E::data3), EventParamField("data4", &E::data4), EventParamField("data5", &E::data5),
                           EventParamField("errorName", &E::errorName), EventParamField("exception", &E::exception),
                           EventParamField("stackTrace", &E::stackTrace));
}

// A null pointer holds no exception to describe, so it becomes none before DescribeException is
// reached.
std::optional<std::string> ExceptionText(const std::exception_ptr& exception) {
    if (!exception) return std::nullopt;
    return engine::DescribeException(exception);
}
}  // namespace

ClientErrorEvent::ClientErrorEvent(std::optional<std::string> errorName_, std::optional<std::string> stackTrace_,
                                   std::optional<std::string> exception_, std::optional<std::string> d0, std::optional<std::string> d1,
                                   std::optional<std::string> d2, std::optional<std::string> d3, std::optional<std::string> d4,
                                   std::optional<std::string> d5) {
    // Only none is refused; an empty string passes. Both checks come before the first Assign,
    // while the arguments still hold their texts.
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

// Delegates, so the checks above apply here too, after the exception's text has been made.
ClientErrorEvent::ClientErrorEvent(std::optional<std::string> errorName_, std::optional<std::string> stackTrace_,
                                   const std::exception_ptr& exception_, std::optional<std::string> d0, std::optional<std::string> d1,
                                   std::optional<std::string> d2, std::optional<std::string> d3, std::optional<std::string> d4,
                                   std::optional<std::string> d5)
    : ClientErrorEvent(std::move(errorName_), std::move(stackTrace_), ExceptionText(exception_), std::move(d0), std::move(d1), std::move(d2),
                       std::move(d3), std::move(d4), std::move(d5)) {}

std::vector<EventParam> ClientErrorEvent::Params() const { return ListParams(*this, Members()); }

void ClientErrorEvent::Describe(core::reflection::Registry& registry) {
    // Uses the same constants that Attribute and Category return, so registration and instances
    // agree.
    auto builder = registry.Class<ClientErrorEvent>()
                       .Attribute(kEvent)
                       .Attribute(VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute{kCategory});
    DescribeEventParams(builder, Members());
}

}  // namespace VantrelModules::Analytics
