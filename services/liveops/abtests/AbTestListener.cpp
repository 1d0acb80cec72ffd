/*
 * Gives listeners their printable name, their checks at construction and their link to the model.
 * Registration is a separate step after construction, and the active test is asked of the model at
 * each use, not kept here.
 */
#include "services/liveops/abtests/AbTestListener.h"

#include <typeinfo>

#include "core/reflection/ClassBuilder.h"

namespace VantrelModules::AbTesting {

std::string IAbTestListener::ToString() const {
    if (const core::reflection::TypeInfo* entry = core::reflection::Registry::Current().Find(typeid(*this)); entry && entry->registered)
        return entry->fullName;
    std::string name = core::reflection::detail::Demangle(typeid(*this).name());
    // One "." takes the place of two characters, so the search goes on at the next one: "A::B::C"
    // becomes "A.B::C", then "A.B.C".
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1)) name.replace(at, 2, 1, '.');
    return name;
}

AbTestListenerBase::AbTestListenerBase(std::shared_ptr<IAbTestModel> abTestModel_, std::shared_ptr<IAbTestDefinition> definition_)
    : abTestModel(std::move(abTestModel_)), definition(std::move(definition_)) {
    if (!abTestModel) throw std::invalid_argument("An A/B test listener needs the A/B test model");
    if (!definition) throw std::invalid_argument("An A/B test listener needs its test definition");
}

void AbTestListenerBase::ReportTestConversionEvent() {
    const AbTestPtr test = ActiveTest();
    if (!test) throw std::logic_error("Trying to report conversion for an Ab Test that is not active");
    abTestModel->ReportTestConversionEvent(test, *this);
}

// Not for a constructor: shared_from_this needs a std::shared_ptr that already owns the listener.
void AbTestListenerBase::RegisterWithModel() {
    abTestModel->RegisterAbTestResponder(shared_from_this());
    OnRegistered();
}

}  // namespace VantrelModules::AbTesting
