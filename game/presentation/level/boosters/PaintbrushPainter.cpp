// The paintbrush's painter: its spawn point, slides, sweep position and the splash of each repaint.
#include "game/presentation/level/boosters/PaintbrushPainter.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberCtrl.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/pieces/Piece.h"
#include "game/board/session/LevelSession.h"
#include "game/board/setup/GameBoard.h"
#include "game/presentation/effects/EffectPool.h"
#include "ui/toolkit/elements/UIWidget.h"

namespace levelboosters {

namespace {

// A repainted piece grows from nothing to the size the board gave it; a piece that goes meanwhile
// ends the growth.
Fibers::Coroutine Grow(engine::Ref<engine::Transform> piece, engine::Vector3 full, engine::AnimationCurve curve) {
    // The piece is looked up anew at each step, as it may be destroyed between two of them. The
    // curve's value multiplies the full size, so 0.5 shows the piece at half size and 1 at the
    // size the board gave it.
    std::function<void(float)> scale = [piece, full](float t) {
        if (engine::Transform* p = piece.Get()) p->SetLocalScale(full * t);
    };
    Fibers::Coroutine grow = Fibers::FiberAnimation::Animate(PaintbrushPainter::kGrowSeconds, std::move(curve), std::move(scale), false);
    co_yield std::move(grow);
}

}  // namespace

// An empty spawner is replaced here, so Painted can call spawnEffect_ without testing it.
PaintbrushPainter::PaintbrushPainter(EffectSpawner spawnEffect) : spawnEffect_(std::move(spawnEffect)) {
    if (!spawnEffect_)
        spawnEffect_ = [](const std::string& name, engine::Vector3 at, int layer) -> engine::GameObject* {
            // The pool is read at each spawn, not when the painter is made, so one set up later is
            // still found. No pool or no effect answers null, and Painted then skips the tinting.
            const std::shared_ptr<effects::EffectPool>& pool = effects::EffectPool::Instance;
            effects::SpawnedEffect* effect = pool ? pool->SpawnEffect(name, at, layer) : nullptr;
            return effect ? effect->gameObject() : nullptr;
        };
    dropColors = {{board::MatchFlag::Red, engine::Color(0.93f, 0.25f, 0.25f, 1.0f)},
                  {board::MatchFlag::Blue, engine::Color(0.25f, 0.5f, 0.95f, 1.0f)},
                  {board::MatchFlag::Green, engine::Color(0.3f, 0.82f, 0.3f, 1.0f)},
                  {board::MatchFlag::Yellow, engine::Color(0.98f, 0.86f, 0.2f, 1.0f)},
                  {board::MatchFlag::Purple, engine::Color(0.68f, 0.35f, 0.9f, 1.0f)}};
}

PaintbrushPainter::~PaintbrushPainter() { BackToTemplate(); }

void PaintbrushPainter::UseTemplate(engine::Transform* instance) {
    // The old painter goes home first, while home_ and homeLocalPosition_ still describe it; both
    // are replaced below.
    BackToTemplate();
    effectPivot = nullptr;
    spawnPivot = painter = nullptr;
    paint = nullptr;
    drops = nullptr;
    home_ = nullptr;
    if (!instance) return;
    if (engine::Transform* pivot = instance->Find("EffectPivot")) effectPivot = pivot->gameObject();
    spawnPivot = instance->Find("HelicopterSpawnPivot");
    painter = instance->Find("Painter");
    if (engine::Transform* pot = instance->Find("Painter/Paint")) paint = pot->gameObject()->GetComponent<OmbrelUI::UIWidget>();
    if (engine::Transform* d = instance->Find("Painter/Drops")) drops = d->gameObject()->GetComponent<engine::ParticleSystem>();
    if (engine::Transform* p = painter.Get()) {
        // Home is recorded while the painter still hangs in the template. SlideIn moves it under
        // the board's root, and BackToTemplate needs these two values to undo that.
        home_ = p->parent();
        homeLocalPosition_ = p->localPosition();
    }
}

void PaintbrushPainter::Initialize(board::LevelSession& session) {
    BackToTemplate();
    // Only the address is kept: SlideIn asks it for the board when it runs, and Release clears it.
    session_ = &session;
    SetPainterShown(false);
    if (engine::GameObject* pivot = effectPivot.Get()) pivot->SetActive(false);
}

void PaintbrushPainter::Release() {
    BackToTemplate();
    session_ = nullptr;
}

void PaintbrushPainter::ShowEffectPivot() {
    if (engine::GameObject* pivot = effectPivot.Get()) pivot->SetActive(true);
}

void PaintbrushPainter::HideEffectPivot() {
    if (engine::GameObject* pivot = effectPivot.Get()) pivot->SetActive(false);
}

void PaintbrushPainter::PainterStarted(const board::MatchFlag& newColor) {
    colour_ = newColor;
    animation_ = newColor.ToString();
    if (OmbrelUI::UIWidget* pot = paint.Get()) pot->SetColor(DropColor(newColor, pot->Color()));
    if (engine::ParticleSystem* d = drops.Get()) d->startColor = DropColor(newColor, d->startColor);
    engine::Transform* p = painter.Get();
    if (!p) return;
    // The painter starts from the spawn point, and flies back there.
    const engine::Transform* pivot = spawnPivot.Get();
    // Kept in world space because SlideIn changes the painter's parent, which would give a local
    // position another meaning by the time SlideOut uses it. Without a spawn point the painter
    // starts from where it stands.
    startWorldPosition_ = pivot ? pivot->position() : p->position();
    p->SetPosition(startWorldPosition_);
}

Fibers::Coroutine PaintbrushPainter::SlideIn(engine::Vector2 firstPoint) {
    // A copy of the reference, so the slide keeps moving this painter even if the member is
    // pointed at another template meanwhile.
    engine::Ref<engine::Transform> p = painter;
    if (!p) co_return;
    // On the board's root the painter moves with the board, and the sweep's board positions are
    // its local ones.
    board::GameBoard* board = session_ ? session_->Board() : nullptr;
    if (engine::Transform* root = board ? board->Root() : nullptr) {
        // Keeps the world position, so the painter does not jump from its spawn point when the
        // parent changes.
        p->SetParent(root, true);
        p->gameObject()->SetLayerRecursively(root->gameObject()->layer());
        onBoard_ = true;
    }
    SetPainterShown(true);
    if (engine::ParticleSystem* d = drops.Get()) d->Play();
    // Read after the change of parent, so both ends of the slide are in the same local space. Only
    // x and y move: from (2, -6, -3) to a first point of (1, 4) the painter ends at (1, 4, -3).
    const engine::Vector3 from = p->localPosition();
    const engine::Vector3 to(firstPoint.x, firstPoint.y, from.z);
    Fibers::Coroutine slide = Fibers::FiberAnimation::Animate(kSlideSeconds, moveInOutCurve, [p, from, to](float t) {
        if (engine::Transform* t2 = p.Get()) t2->SetLocalPosition(Fibers::FiberAnimation::LerpNoClamp(from, to, t));
    }, false);
    co_yield std::move(slide);
}

// The position is local to the painter's parent, so it means a board position only once SlideIn
// has put the painter under the board's root. The depth replaces the z that the slide kept.
void PaintbrushPainter::PainterAt(engine::Vector2 position, float depth) {
    if (engine::Transform* p = painter.Get()) p->SetLocalPosition(engine::Vector3(position.x, position.y, depth));
}

void PaintbrushPainter::Painted(board::Piece& newPiece) {
    engine::Transform* piece = newPiece.cachedTransform();
    if (!piece) return;
    // A colour without an entry splashes white, whereas the pot and the drops keep the colour they
    // had.
    const engine::Color splash = DropColor(colour_, engine::Color::white());
    if (engine::GameObject* effect = spawnEffect_(kPaintEffect, piece->position(), piece->gameObject()->layer()))
        for (engine::ParticleSystem* system : effect->GetComponentsInChildren<engine::ParticleSystem>(true)) system->startColor = splash;
    // The full size must be read before the scale is set to zero, or the piece would grow to
    // nothing. Zeroing it here hides the piece at once instead of at the growth's first step.
    const engine::Vector3 full = piece->localScale();
    piece->SetLocalScale(engine::Vector3::zero());
    // Runs apart from the caller, so Painted returns without waiting for the piece to grow.
    Fibers::FiberCtrl::Pool().Run(Grow(engine::Ref<engine::Transform>(piece), full, moveInOutCurve), true);
}

Fibers::Coroutine PaintbrushPainter::SlideOut() {
    engine::Ref<engine::Transform> p = painter;
    if (engine::ParticleSystem* d = drops.Get()) d->Stop();
    if (!p) co_return;
    // World positions, unlike SlideIn: the painter is still under the board's root, while the
    // point it returns to was recorded in world space.
    const engine::Vector3 from = p->position();
    const engine::Vector3 to = startWorldPosition_;
    Fibers::Coroutine slide = Fibers::FiberAnimation::Animate(kSlideSeconds, moveInOutCurve, [p, from, to](float t) {
        if (engine::Transform* t2 = p.Get()) t2->SetPosition(Fibers::FiberAnimation::LerpNoClamp(from, to, t));
    }, false);
    co_yield std::move(slide);
    // Comes after the yield, as going home hides the painter and would cut the flight short. A
    // slide dropped midway does not get here; Release, Initialize, UseTemplate and the destructor
    // make the same return.
    BackToTemplate();
}

void PaintbrushPainter::SetPainterShown(bool shown) {
    if (engine::Transform* p = painter.Get()) p->gameObject()->SetActive(shown);
}

// May be called at any time and repeatedly: with the painter already home it only stops the drops
// and hides it again.
void PaintbrushPainter::BackToTemplate() {
    engine::Transform* p = painter.Get();
    if (!p) return;
    // Off the board before the board's root goes, which would take the painter with it.
    if (onBoard_) {
        engine::Transform* home = home_.Get();
        // The world position is not kept, since the recorded local one is set next. The layer
        // follows the parent back, undoing the change made in SlideIn.
        p->SetParent(home, false);
        p->SetLocalPosition(homeLocalPosition_);
        if (home) p->gameObject()->SetLayerRecursively(home->gameObject()->layer());
        onBoard_ = false;
    }
    if (engine::ParticleSystem* d = drops.Get()) d->Stop();
    SetPainterShown(false);
}

engine::Color PaintbrushPainter::DropColor(const board::MatchFlag& colour, engine::Color otherwise) const {
    // Searched from the back, so an entry appended after the defaults overrides them: with a
    // second Red at the end, that one is found first.
    for (auto it = dropColors.rbegin(); it != dropColors.rend(); ++it)
        if (it->first == colour) return it->second;
    return otherwise;
}

}  // namespace levelboosters
