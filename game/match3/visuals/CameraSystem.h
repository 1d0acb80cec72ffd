// Board coordinates in the board's root space (100 units to a cell), and the fit that scales and
// places the root so that the board fills a rectangle of the screen's UI.
#pragma once

#include "core/ecs/world/System.h"
#include "core/fibers/Coroutine.h"
#include "engine/math/Math.h"
#include "game/match3/logic/Point.h"

namespace engine {
class Transform;
}
namespace OmbrelUI {
class UIElement;
}

namespace Match3::Visuals {

class VisualLevelSimulationBase;

class CameraSystem : public ECS::System {
public:
    static constexpr float SCALE = 100.0f;
    static constexpr float SCALE_HALF = 50.0f;

    engine::Transform* Root() const { return root_; }
    // Stores the root and remembers where it stands in the world.
    void SetRoot(engine::Transform* root);
    OmbrelUI::UIElement* BoardArea() const { return boardArea_; }
    void SetBoardArea(OmbrelUI::UIElement* boardArea);
    void MakeDirty() { isDirty_ = true; }
    bool IsDirty() const { return isDirty_; }

    // Fixes the active region to these points instead of measuring it.
    void SetMinMax(Logic::Point min, Logic::Point max);
    virtual void GetActiveRegionSize(Logic::Point& min, Logic::Point& max);

    static engine::Vector2 LogicToVisual(Logic::Point point) { return {point.X * SCALE, point.Y * SCALE}; }
    // Each cell owns the square from half a cell below to half a cell above its centre.
    static Logic::Point VisualToLogic(engine::Vector2 vector);
    engine::Vector3 RootToWorld(engine::Vector2 vector) const;
    engine::Vector2 WorldToRoot(engine::Vector3 point) const;
    engine::Vector3 LogicToWorld(Logic::Point point) const { return RootToWorld(LogicToVisual(point)); }

    void Update(float dt) override;
    void WorldCleared() override { MakeDirty(); }

    // Waits 1 s and moves the root to `aimPos` over 1 s, or puts it there at once when instant.
    static Fibers::Coroutine ScrollToPosition(CameraSystem* cameraSystem, engine::Vector3 aimPos, bool instant);

    VisualLevelSimulationBase* VisualLevelSimulation = nullptr;

protected:
    void SetComponentTypes(ECS::ComponentList& list) override;

private:
    void Fit();

    engine::Transform* root_ = nullptr;
    engine::Vector3 rootPosition_;
    OmbrelUI::UIElement* boardArea_ = nullptr;
    bool firstUpdate_ = true;
    bool isDirty_ = false;
    bool minMaxSet_ = false;
    Logic::Point minPoint_;
    Logic::Point maxPoint_;
};

} // namespace Match3::Visuals
