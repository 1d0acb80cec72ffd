// PindleJarView: the jar of the jar boosters on the level screen, over the power area. It grows in
// full of pindles (the collect pieces of the cats' colours), its glass slides off, the pindles
// leave one by one for their cats (from the jar, at the jar's depth) and the jar shrinks away.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/presentation/level/view/GameViewParts.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace OmbrelUI {
class UIElement;
}
namespace leveleffects {
struct LevelScreenHooks;
}

namespace levelboosters {

// Main thread only. The template's objects are the view's; a gone one reads as unset. The jar's
// routines are yielded by the booster, which the view outlives; its pindles and the movement hook
// last until DestroyPindles / SetPindleMovementHook(false) or Release.
class PindleJarView final : public gameview::IPindleJarPart {
public:
    static constexpr float kHideSeconds = 0.2f;
    static constexpr float kHiddenScale = 0.001f;

    PindleJarView() = default;
    ~PindleJarView() override;
    PindleJarView(const PindleJarView&) = delete;
    PindleJarView& operator=(const PindleJarView&) = delete;

    // Template parts: the area the pindles stand in, the jar (scaled in and out), its glass and
    // where the glass slides to.
    engine::Ref<OmbrelUI::UIElement> pindleArea;
    engine::Ref<engine::Transform> jarTransform;
    engine::Ref<engine::Transform> jarGlass;
    engine::Ref<engine::Transform> glassTarget;
    engine::AnimationCurve jarScaleCurve{{{0.0f, 0.0f}, {0.25f, 1.1f}, {0.35f, 1.0f}}};
    engine::AnimationCurve glassMovementCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.3f, 1.0f);
    engine::AnimationCurve hideCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

    // gameview::IPindleJarPart
    // The instance's "Jar" and its "PindleArea" (an element), "Glass" and "GlassTarget", each
    // found under the jar first, then under the instance; none clears them.
    void UseTemplate(engine::Transform* instance) override;
    // The jar starts hidden, its glass on and in place.
    void Initialize(board::LevelSession& session) override;
    void Release() override;

    // powers::IPindleJarView
    engine::Rect PindleArea() const override;
    void SetPindleMovementHook(bool installed) override;
    void PindleCreated(const powers::Pindle& pindle) override;
    engine::Vector3 PindleWorldPosition(const powers::Pindle& pindle) const override;
    void PindleHidden(const powers::Pindle& pindle) override;
    void GlassShown(bool shown) override;
    Fibers::Coroutine ShowJar() override;
    Fibers::Coroutine MoveGlass() override;
    Fibers::Coroutine HideJar() override;
    void DestroyPindles() override;

    // What shows.
    bool HookInstalled() const { return hook_.Connected(); }
    // The pindles' objects by index; a slot is empty once its object went.
    const std::vector<engine::Ref<engine::GameObject>>& Pindles() const { return pindles_; }

private:
    void SetJarScale(float scale);
    engine::Transform* AreaTransform() const;

    std::vector<engine::Ref<engine::GameObject>> pindles_;
    // The hooks of the run the hook went into, so that it comes out of the same set.
    std::shared_ptr<leveleffects::LevelScreenHooks> hooks_;
    engine::Subscription hook_;
};

}  // namespace levelboosters
