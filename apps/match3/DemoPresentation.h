// The demonstration game's presentation over the match-3 visual library: pieces as coloured
// squares, fitted into a board area, appearing and dying in step with the logic. `bubbles match3
// --show` drives it frame by frame.
#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/math/Math.h"
#include "game/match3/logic/Pieces.h"
#include "game/match3/visuals/VisualComponent.h"
#include "game/match3/visuals/VisualLevelSimulationBase.h"
#include "game/match3/visuals/VisualSystem.h"

namespace apps::match3 {

// A square of the piece's colour, built on the piece's scene object when it is created.
class DemoPieceLook : public Match3::Visuals::VisualComponentBase {
public:
    static constexpr std::string_view ClassName = "DemoPieceLook";
    ~DemoPieceLook() override { Unfollow(); }
    void Create(ECS::Entity& entity) override;
    void Destroy() override { Unfollow(); }
    float size = 90.0f;

private:
    void Paint(engine::Color colour);
    void Unfollow();
    // The colour of the piece shown now, followed until the copy shows another piece.
    std::weak_ptr<Match3::Logic::Colorable> followed_;
    ECS::Event<Match3::Logic::Colorable&>::Token changed_ = 0;
    ECS::Event<Match3::Logic::Colorable&>::Token changedInstant_ = 0;
};

// Spaces the logic's world updates within one action by a tenth of a second of play, so that a
// cascade plays out one step after another.
class DemoActionPacing : public Match3::Visuals::VisualSystem {
public:
    static constexpr float kStepTime = 0.1f;
    void LogicStep(float dt) override;
};

class DemoPresentation : public Match3::Visuals::VisualLevelSimulationBase {
public:
    // What one presentation frame showed: the pieces that appeared and those that died.
    struct FrameChanges {
        std::vector<std::string> appeared;
        std::vector<std::string> died;
        bool Empty() const { return appeared.empty() && died.empty(); }
    };

    // Registers the demonstration's scene classes with the current engine.
    static void RegisterSceneClasses();

    Match3::Visuals::RenderSystem& Render() override { return *render_; }
    Match3::Visuals::CameraSystem& GetCameraSystem() override { return *camera_; }
    ECS::World& LogicWorld() override { return simulation_->World(); }
    ECS::World& VisualWorld() override { return visual_; }
    Match3::Logic::LevelSimulationBase& Simulation() override { return *simulation_; }
    Match3::Logic::IAttackSystem* AttackSystem() override { return simulation_->AttackSystem(); }
    bool IsRunning() override { return simulation_ != nullptr; }
    void Initialize(Match3::Logic::LevelSimulationBase& levelSimulation, bool editorMode, const std::string& levelType) override;
    void AfterVisualEntityCreated(ECS::Entity& logicEntity, ECS::Entity& visualEntity) override;
    Fibers::Coroutine VisualEntityKilled(std::shared_ptr<ECS::Entity> visualEntity,
                                         std::shared_ptr<Match3::Visuals::Transform2d> transform2D, float delay) override;
    bool CanVisualEntityBeKilled(ECS::Entity&) override { return true; }
    void PreStep(float) override {}

    // One frame: the presentation's step, then what became visible and what died during it.
    FrameChanges StepFrame(float dt);

private:
    static std::string PieceName(const ECS::Entity& visualEntity);

    Match3::Logic::LevelSimulationBase* simulation_ = nullptr;
    ECS::World visual_;
    std::shared_ptr<Match3::Visuals::RenderSystem> render_;
    std::shared_ptr<Match3::Visuals::CameraSystem> camera_;
    std::unordered_set<const ECS::Entity*> shown_;
    std::vector<std::string> died_;
};

} // namespace apps::match3
