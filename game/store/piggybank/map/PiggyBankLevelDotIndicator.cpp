/*
 * Counts the plays of the marker's idle animation in an endless fiber that Start launches and
 * OnDestroy terminates.
 */
#include "game/store/piggybank/map/PiggyBankLevelDotIndicator.h"

#include "core/fibers/FiberHelper.h"
#include "engine/scene/ComponentRegistry.h"

namespace VantrelModules::PiggyBank {

void PiggyBankLevelDotIndicator::Start() { fiber.Start(Idle(this)); }

// The fiber is the component's own and ends with it, so `self` outlives every step.
Fibers::Coroutine PiggyBankLevelDotIndicator::Idle(PiggyBankLevelDotIndicator* self) {
    while (true) {
        // Counted before the wait, so the first play falls at the start. With the defaults a round
        // lasts 1 + 5 = 6 seconds: plays at 0, 6 and 12.
        ++self->plays;
        co_yield Fibers::FiberHelper::Wait(self->animationDuration + self->pauseBetweenPlays);
    }
}

void RegisterPiggyBankLevelDotIndicator(engine::ComponentRegistry& registry) {
    using M = PiggyBankLevelDotIndicator;
    registry.Describe<M>();
    registry.RegisterField(M::ClassName, "animationName", &M::animationName);
    registry.RegisterField(M::ClassName, "pauseBetweenPlays", &M::pauseBetweenPlays);
    registry.RegisterField(M::ClassName, "animationDuration", &M::animationDuration);
}

}  // namespace VantrelModules::PiggyBank
