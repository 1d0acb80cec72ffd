// One present standing on a main-map dot: its countdown to the rush's end, its fall onto the map,
// and the tap that asks the controller what to do.
#pragma once

#include <string_view>

#include "core/fibers/Coroutine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Object.h"
#include "game/screens/widgets/views/ExtensibleView.h"

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UILabel;
}
namespace effects {
class SkeletonAnimation;
}

namespace VantrelModules::PuzzleGames::LevelRush {

class LevelRushPresent;

class ILevelRushPresentExtension {
public:
    virtual ~ILevelRushPresentExtension() = default;
    virtual void Initialize(LevelRushPresent& present) = 0;
    virtual void OnDropAnimationCompleted() = 0;
};

class LevelRushPresent final : public widgets::ExtensibleVisual<ILevelRushPresentExtension>, public engine::MessageReceiver {
public:
    using IExtension = ILevelRushPresentExtension;
    static constexpr std::string_view ClassName = "LevelRushPresent";
    static constexpr float kDropSeconds = 0.3f;

    class ILabelDataProvider {
    public:
        virtual ~ILabelDataProvider() = default;
        virtual int GetSecondsLeft() = 0;
        virtual bool IsRewardOnNextLevelToComplete(int rewardIndex) = 0;
    };

    LevelRushPresent();
    // The provider outlives the present: the controller that provides destroys its presents first.
    void Initialize(ILabelDataProvider* dataProvider, int rewardIndex);
    // Forgets the provider: a present destroyed with its controller still sees the rest of the frame.
    void Detach() { dataProvider_ = nullptr; }
    // Raised from the above, then falls back onto its place, growing from nothing; ends after the shake.
    Fibers::Coroutine AnimateDrop(engine::Vector3 dropOffset);
    // The button's handler ("ShowInfo").
    void ShowInfo() { clicked_.Invoke(this); }
    engine::EventView<LevelRushPresent*> Clicked() { return clicked_.View(); }
    // The countdown, or at its end "Last chance!" on the next level to complete and "Ended" elsewhere.
    void UpdateLabel();

    int RewardIndex = -1;
    // Left unset, found by name: "Timer".
    engine::Ref<OmbrelUI::UILabel> timerLabel;
    engine::AnimationCurve dropCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve dropScaleCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

protected:
    void Update() override { UpdateLabel(); }

private:
    static Fibers::Coroutine Drop(engine::Ref<LevelRushPresent> self, engine::Vector3 dropOffset);
    ILabelDataProvider* dataProvider_ = nullptr;
    engine::Event<LevelRushPresent*> clicked_;
};

// The game's look of a present: its skeleton ("Present", when left unset) in the skin of its place
// in the list, from the ILevelRushViewHelper in the manager repository.
class LevelRushPresentExtension final : public engine::Behaviour, public ILevelRushPresentExtension {
public:
    static constexpr std::string_view ClassName = "LevelRushPresentExtension";
    void Initialize(LevelRushPresent& present) override;
    void OnDropAnimationCompleted() override {}

    engine::Ref<effects::SkeletonAnimation> presentSpine;
};

void RegisterLevelRushPresent(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PuzzleGames::LevelRush
