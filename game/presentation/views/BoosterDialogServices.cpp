/*
 * Keeps the one shared set of dialog services in a function-local static that Set replaces whole,
 * and looks up localised texts.
 */
#include "game/presentation/views/BoosterDialogServices.h"

#include "services/localisation/L.h"

namespace leveldialogs {

namespace {
std::shared_ptr<BoosterDialogServices>& Slot() {
    static std::shared_ptr<BoosterDialogServices> services;
    return services;
}
}  // namespace

void BoosterDialogServices::Set(std::shared_ptr<BoosterDialogServices> services) { Slot() = std::move(services); }

const BoosterDialogServices& BoosterDialogServices::Current() {
    static const BoosterDialogServices empty;
    // Before any Set, or after a null one, callers get the empty set.
    return Slot() ? *Slot() : empty;
}

std::string Localised(const std::string& key) {
    using VantrelModules::Localization::L;
    return L::HasRuntime() ? L::Get(key) : key;
}

}  // namespace leveldialogs
