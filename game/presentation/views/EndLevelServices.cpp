/*
 * Holds the one shared set of services that the end-level views read through Current.
 */
#include "game/presentation/views/EndLevelServices.h"

#include "game/presentation/level/effects/LevelEffectsContext.h"
#include "runtime/util/random/IRandom.h"

namespace leveldialogs {

namespace {
std::shared_ptr<EndLevelServices>& Slot() {
    static std::shared_ptr<EndLevelServices> services;
    return services;
}
}  // namespace

void EndLevelServices::Set(std::shared_ptr<EndLevelServices> services) { Slot() = std::move(services); }

const EndLevelServices& EndLevelServices::Current() {
    static const EndLevelServices empty;
    // The reference points into the held set, so it must not be kept across a Set that replaces
    // it.
    return Slot() ? *Slot() : empty;
}

VantrelModules::Random::IRandom& EndLevelServices::Cosmetic() const {
    return cosmetic ? *cosmetic : leveleffects::LevelEffectsContext::Cosmetic();
}

}  // namespace leveldialogs
