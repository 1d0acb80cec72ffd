// The hard levels' countdown: a label component on the map's templates and the controller that
// updates every enabled one once a second with the time left to the player's instance.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/fibers/Fiber.h"
#include "engine/scene/Object.h"
#include "game/progression/liveops/hardlevels/HardLevels.h"
#include "game/screens/widgets/lifecycle/LifecycleBroadcasting.h"

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UILabel;
}

namespace VantrelModules::HardLevels {

class IHardLevelsTimer {
public:
    virtual ~IHardLevelsTimer() = default;
    virtual void SetTimeLeft(const std::string& timeLeft) = 0;
};

// The label is found under the object as "TimerLabel" when left unset.
class HardLevelsTimer final : public widgets::LifecycleBroadcaster, public IHardLevelsTimer {
public:
    static constexpr std::string_view ClassName = "HardLevelsTimer";
    static void Describe(engine::ComponentRegistry& registry);

    void SetTimeLeft(const std::string& timeLeft) override;

    engine::Ref<OmbrelUI::UILabel> timerLabel;

protected:
    void Awake() override;
};

// Lives for the run; its fiber runs while the timer it serves is enabled.
class HardLevelsTimerController final : public widgets::ComponentLifecycleHandler<HardLevelsTimer> {
public:
    static constexpr const char* EndedText = "Ended";

    HardLevelsTimerController(std::shared_ptr<IHardLevelsActivation> activation,
                              std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression);
    ~HardLevelsTimerController() override;

    // The localised "Ended" below one second; nothing for an instance without an end; else the
    // column-separated time left with detailed days.
    std::string GetTime();

protected:
    void InitializeComponent(HardLevelsTimer* component) override;
    void TeardownComponent(HardLevelsTimer* component) override;

private:
    static Fibers::Coroutine UpdateLoop(HardLevelsTimerController* self);

    std::shared_ptr<IHardLevelsActivation> activation;
    std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression;
    Fibers::Fiber timerUpdateFiber;
    engine::Ref<HardLevelsTimer> timer;
};

}  // namespace VantrelModules::HardLevels
