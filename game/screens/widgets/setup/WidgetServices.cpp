// The widgets' services and their text function.
#include "game/screens/widgets/setup/WidgetServices.h"

#include "game/screens/widgets/setup/ViewAnimatorCurveSets.h"
#include "services/localisation/L.h"

namespace widgets {

// One set for the whole process, made on the first call. Reset assigns into this same object, so
// references to it stay valid and see the cleared services.
WidgetServices& WidgetServices::Current() {
    static WidgetServices services;
    return services;
}

std::string Translate(const std::string& sourceText) {
    using VantrelModules::Localization::L;
    return L::HasRuntime() ? L::Get(sourceText) : sourceText;
}

namespace {
std::shared_ptr<const IViewAnimatorCurveSets>& CurrentSets() {
    static std::shared_ptr<const IViewAnimatorCurveSets> sets;
    return sets;
}
}  // namespace

const std::shared_ptr<const IViewAnimatorCurveSets>& IViewAnimatorCurveSets::Current() { return CurrentSets(); }
// Current returns a reference to this same pointer: a caller that kept the reference sees the new
// sets, while one that copied the pointer keeps the old sets alive.
void IViewAnimatorCurveSets::SetCurrent(std::shared_ptr<const IViewAnimatorCurveSets> sets) { CurrentSets() = std::move(sets); }

}  // namespace widgets
