// The marker on the dot of the next free-open level: the piggy plays its idle animation once when
// the marker starts, then again each time the pause after the last play has passed.
#pragma once

#include <string>
#include <string_view>

#include "core/fibers/Fiber.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class ComponentRegistry;
}

namespace VantrelModules::PiggyBank {

class PiggyBankLevelDotIndicator final : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "PiggyBank.PiggyBankLevelDotIndicator";

    std::string animationName = "PiggieBankIdleWacking";
    // Seconds between the end of one play and the next.
    float pauseBetweenPlays = 5.0f;
    // The animation's length, in seconds (the skeleton's).
    float animationDuration = 1.0f;

    int Plays() const { return plays; }

protected:
    void Start() override;
    void OnDestroy() override { fiber.Terminate(); }

private:
    static Fibers::Coroutine Idle(PiggyBankLevelDotIndicator* self);
    int plays = 0;
    Fibers::Fiber fiber;
};

void RegisterPiggyBankLevelDotIndicator(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PiggyBank
