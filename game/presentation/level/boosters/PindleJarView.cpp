// The jar boosters' jar: pindles placed in its area, the jar's growth, the glass and the pindles' start.
#include "game/presentation/level/boosters/PindleJarView.h"

#include "core/fibers/FiberAnimation.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/presentation/level/effects/LevelEffectsContext.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/text/UISprite.h"

namespace levelboosters {

namespace {

// A pindle leaves from exactly where it stands in the jar, and flies at the jar's depth, in front
// of the board, instead of at the cat's.
void FromTheJar(leveleffects::PindleMovementPositions& positions) {
    // Of the end only the depth changes: a start at z -5 and an end at (3, 2, 0) give an end at
    // (3, 2, -5).
    positions.startPos = positions.startWorldPosition;
    positions.endPos.z = positions.startWorldPosition.z;
}

}  // namespace

PindleJarView::~PindleJarView() { Release(); }

void PindleJarView::UseTemplate(engine::Transform* instance) {
    // The pindles made so far stand in the old template's area, so they go before the jar is
    // pointed elsewhere.
    DestroyPindles();
    pindleArea = nullptr;
    jarTransform = jarGlass = glassTarget = nullptr;
    if (!instance) return;
    engine::Transform* jar = instance->Find("Jar");
    jarTransform = jar;
    // The area and the glass's target are the jar's when it has them, so they scale with it.
    const auto find = [instance, jar](const char* name) {
        engine::Transform* own = jar ? jar->Find(name) : nullptr;
        return own ? own : instance->Find(name);
    };
    if (engine::Transform* area = find("PindleArea")) pindleArea = area->gameObject()->GetComponent<OmbrelUI::UIElement>();
    jarGlass = find("Glass");
    glassTarget = find("GlassTarget");
}

void PindleJarView::Initialize(board::LevelSession&) {
    DestroyPindles();
    SetPindleMovementHook(false);
    // Scale 0 also switches the jar's object off, so it stays away until ShowJar. The glass goes
    // back to local zero, the point MoveGlass starts from.
    SetJarScale(0.0f);
    if (engine::Transform* glass = jarGlass.Get()) glass->SetLocalPosition(engine::Vector3::zero());
    GlassShown(true);
}

void PindleJarView::Release() {
    DestroyPindles();
    SetPindleMovementHook(false);
    SetJarScale(0.0f);
}

engine::Transform* PindleJarView::AreaTransform() const {
    const OmbrelUI::UIElement* area = pindleArea.Get();
    return area ? area->transform() : nullptr;
}

engine::Rect PindleJarView::PindleArea() const {
    const OmbrelUI::UIElement* area = pindleArea.Get();
    if (!area) return engine::Rect(0.0f, 0.0f, 0.0f, 0.0f);
    // Half the size lies on each side: 200 by 100 gives a rectangle from (-100, -50) to (100, 50).
    const engine::Vector2 size = area->Size();
    // Around the area's own origin, which is its centre.
    return engine::Rect(-size.x * 0.5f, -size.y * 0.5f, size.x, size.y);
}

void PindleJarView::SetPindleMovementHook(bool installed) {
    // The old subscription is dropped first, so installing twice leaves one handler, and it is
    // dropped while hooks_ still holds the object whose event it belongs to.
    hook_.Unsubscribe();
    hooks_.reset();
    if (!installed) return;
    // Taken from the context current at this moment; a later context is picked up only by
    // installing again.
    hooks_ = leveleffects::LevelEffectsContext::Current().screenHooks;
    if (hooks_) hook_ = hooks_->CustomMovementPositions.Subscribe(&FromTheJar);
}

void PindleJarView::PindleCreated(const powers::Pindle& pindle) {
    engine::Transform* area = AreaTransform();
    engine::Engine* engine = engine::Engine::TryCurrent();
    const board::LevelVisuals& visuals = leveleffects::LevelEffectsContext::Visuals();
    // If anything needed is missing, no object is made and the slot stays as it was;
    // PindleWorldPosition can still work out a place from the pindle's local position.
    if (!area || !engine || visuals.collectPrefab.empty() || pindle.index < 0) return;
    engine::GameObject* object = engine->Instantiate(visuals.collectPrefab, area);
    if (!object) return;
    object->transform()->SetLocalPosition(pindle.localPosition);
    if (pindle.power)
        if (auto* sprite = object->GetComponentInChildren<OmbrelUI::UISprite>(true)) sprite->SetSpriteName(visuals.GetCollectSpriteForColor(pindle.power->Color));
    object->SetLayerRecursively(area->gameObject()->layer());
    object->SetActive(pindle.visible);
    const auto slot = static_cast<std::size_t>(pindle.index);
    // The slot is the pindle's index, not its order of creation: index 4 on an empty list makes
    // five slots, the first four unset, and the other methods skip unset ones.
    if (pindles_.size() <= slot) pindles_.resize(slot + 1);
    // A repeated index replaces its pindle. The old object is destroyed before the slot is
    // overwritten, after which the jar could no longer reach it.
    if (engine::GameObject* old = pindles_[slot].Get()) engine::Object::Destroy(old);
    pindles_[slot] = object;
}

engine::Vector3 PindleJarView::PindleWorldPosition(const powers::Pindle& pindle) const {
    // A negative index turns into a huge slot here, so the sign is tested as well before the slot
    // is used.
    const auto slot = static_cast<std::size_t>(pindle.index);
    if (pindle.index >= 0 && slot < pindles_.size())
        if (const engine::GameObject* object = pindles_[slot].Get()) return object->transform()->position();
    const engine::Transform* area = AreaTransform();
    return area ? area->TransformPoint(pindle.localPosition) : pindle.localPosition;
}

// The object is switched off but kept, so PindleWorldPosition still answers from it until
// DestroyPindles.
void PindleJarView::PindleHidden(const powers::Pindle& pindle) {
    const auto slot = static_cast<std::size_t>(pindle.index);
    if (pindle.index >= 0 && slot < pindles_.size())
        if (engine::GameObject* object = pindles_[slot].Get()) object->SetActive(false);
}

void PindleJarView::GlassShown(bool shown) {
    if (engine::Transform* glass = jarGlass.Get()) glass->gameObject()->SetActive(shown);
}

void PindleJarView::SetJarScale(float scale) {
    engine::Transform* jar = jarTransform.Get();
    if (!jar) return;
    jar->SetLocalScale(engine::Vector3(scale, scale, scale));
    // A jar scaled to nothing is not there at all: no draw, nothing for a tap to hit.
    jar->gameObject()->SetActive(scale > 0.0f);
}

Fibers::Coroutine PindleJarView::ShowJar() {
    SetJarScale(kHiddenScale);
    // Maps the curve's 0 to kHiddenScale and its 1 to full size; were kHiddenScale 0.1, a curve
    // value of 0.5 would give 0.1 + 0.9 * 0.5 = 0.55. The step captures the view itself, which
    // must therefore outlive the running animation.
    std::function<void(float)> scale = [this](float t) { SetJarScale(kHiddenScale + (1.0f - kHiddenScale) * t); };
    Fibers::Coroutine grow = Fibers::FiberAnimation::Animate(0.0f, jarScaleCurve, std::move(scale), false);
    co_yield std::move(grow);
}

Fibers::Coroutine PindleJarView::MoveGlass() {
    engine::Ref<engine::Transform> glass = jarGlass;
    const engine::Transform* target = glassTarget.Get();
    if (!glass || !target) co_return;
    // The target is read once, and the glass moves from local zero towards it: for a target at (0,
    // 8, 0) a curve value of 0.5 puts it at (0, 4, 0). Both are local positions, so they describe
    // the same place when glass and target share a parent.
    const engine::Vector3 to = target->localPosition();
    std::function<void(float)> move = [glass, to](float t) {
        if (engine::Transform* g = glass.Get()) g->SetLocalPosition(to * t);
    };
    Fibers::Coroutine slide = Fibers::FiberAnimation::Animate(0.0f, glassMovementCurve, std::move(move), false);
    co_yield std::move(slide);
}

Fibers::Coroutine PindleJarView::HideJar() {
    // Starts from full size whatever the jar's scale was; a curve value of 1 gives scale 0, at
    // which SetJarScale switches the jar off.
    std::function<void(float)> scale = [this](float t) { SetJarScale(1.0f - t); };
    Fibers::Coroutine shrink = Fibers::FiberAnimation::Animate(kHideSeconds, hideCurve, std::move(scale), false);
    // The glass is reset only after the shrinking, so it is not seen jumping back onto a jar still
    // in view.
    co_yield std::move(shrink);
    // The glass is back on for the next jar.
    if (engine::Transform* glass = jarGlass.Get()) glass->SetLocalPosition(engine::Vector3::zero());
    GlassShown(true);
}

// A pindle already destroyed along with its area reads as unset and is skipped. Clearing the slots
// makes a second call do nothing.
void PindleJarView::DestroyPindles() {
    for (const engine::Ref<engine::GameObject>& pindle : pindles_)
        if (engine::GameObject* object = pindle.Get()) engine::Object::Destroy(object);
    pindles_.clear();
}

}  // namespace levelboosters
