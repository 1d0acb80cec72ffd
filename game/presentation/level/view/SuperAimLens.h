// The super aim's lens over the game view: while the aimed path leaves the board's visible area at
// the top, a lens at the crossing point with a close view of where the ball lands. The fading and
// following are powers::SuperAimMonocular's; this component is its picture.
#pragma once

#include "game/powers/boosters/SuperAimMonocular.h"
#include "game/presentation/level/effects/EffectFields.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

#include <string_view>

namespace board {
class IEnclosingElement;
}
namespace engine {
class ComponentRegistry;
}

namespace gameview {

// Lifetime: made by the game view from its template on each super-aim activation, under the view;
// it destroys its own object when the super aim ends. The board root and the visible area must
// outlive it (the view ends the lens before the board goes); the aiming events are the cannon's.
class SuperAimLens final : public engine::Behaviour, public powers::IMonocularView {
public:
    static constexpr std::string_view ClassName = "SuperAimMonocular";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    // --- from the template ---
    // The lens object, shown only while it is visible; its widgets fade together.
    leveleffects::PathRef<engine::GameObject> ocular;
    // The transform of the camera that films the landing area.
    leveleffects::PathRef<engine::Transform> cameraTransform;

    void Initialize(board::LevelSession& session, powers::SuperAimMonocular::AimEvent aimingStarted,
                    powers::SuperAimMonocular::AimEvent aimingEnded, engine::Transform& boardRoot,
                    board::IEnclosingElement& visibleArea, int layer);
    void EndAndDestroySuperAim();
    const powers::SuperAimMonocular& Monocular() const { return monocular_; }

    // IMonocularView
    float VisibleTopInBoardSpace() const override;
    engine::Vector3 BoardToWorld(engine::Vector2 boardPoint) const override;
    void HideLens() override;
    void SetAlpha(float alpha) override;
    void PlaceCamera(engine::Vector3 world) override;
    void PlaceLens(engine::Vector3 world) override;
    void Destroy() override;

protected:
    void Update() override;

private:
    engine::GameObject* Ocular() const;
    engine::Transform* CameraTransform() const;

    powers::SuperAimMonocular monocular_;
    engine::Ref<engine::Transform> boardRoot_;
    board::IEnclosingElement* visibleArea_ = nullptr;
    // The world depths the template gave the lens and the camera.
    float ocularZ_ = 0.0f;
    float cameraZ_ = 0.0f;
    bool ended_ = false;
};

}  // namespace gameview
