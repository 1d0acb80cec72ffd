// PaintbrushPainter: the paintbrush booster's flying painter on the level screen. It waits off the
// board at its spawn point, takes the colour it paints with, flies onto the board's lowest target,
// follows the sweep in front of the pieces it passes, makes each repainted piece splash and grow,
// and flies back to where it came from.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/scene/Object.h"
#include "game/board/pieces/MatchFlag.h"
#include "game/presentation/level/view/GameViewParts.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine
namespace OmbrelUI {
class UIWidget;
}

namespace levelboosters {

// Main thread only. The template's objects are the view's; a gone one reads as unset. The session
// (and its board) must outlive the painter's use of them, which ends with Release. The slides are
// yielded by the booster, which the view outlives; the growth of a repainted piece runs on the
// shared fiber pool and stops by itself when its piece goes.
class PaintbrushPainter final : public gameview::IPaintbrushPart {
public:
    static constexpr float kSlideSeconds = 1.0f;
    static constexpr float kGrowSeconds = 0.1f;
    static constexpr const char* kPaintEffect = "ColorChangePaintEffect";

    // Effects go through `spawnEffect` (name, world position, layer), which answers the effect's
    // object (none when nothing was spawned); none spawns them from the effect pool.
    using EffectSpawner = std::function<engine::GameObject*(const std::string&, engine::Vector3, int)>;
    explicit PaintbrushPainter(EffectSpawner spawnEffect = {});
    ~PaintbrushPainter() override;
    PaintbrushPainter(const PaintbrushPainter&) = delete;
    PaintbrushPainter& operator=(const PaintbrushPainter&) = delete;

    // Template parts. The booster's own picture, shown until the painter starts; where the painter
    // starts from and flies back to; the painter, its paint pot (tinted with the paint's colour)
    // and its drops.
    engine::Ref<engine::GameObject> effectPivot;
    engine::Ref<engine::Transform> spawnPivot;
    engine::Ref<engine::Transform> painter;
    engine::Ref<OmbrelUI::UIWidget> paint;
    engine::Ref<engine::ParticleSystem> drops;
    // The slides and each repainted piece's growth.
    engine::AnimationCurve moveInOutCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // The paint's colour for each piece colour; the last entry of a colour wins, a colour without
    // one leaves the drops as they were.
    std::vector<std::pair<board::MatchFlag, engine::Color>> dropColors;

    // gameview::IPaintbrushPart
    // The instance's "EffectPivot", "HelicopterSpawnPivot", "Painter", "Painter/Paint" and
    // "Painter/Drops"; none clears them.
    void UseTemplate(engine::Transform* instance) override;
    void Initialize(board::LevelSession& session) override;
    // Takes the painter off the board, back to its place in the template, hidden.
    void Release() override;

    // powers::IPaintbrushView
    void ShowEffectPivot() override;
    void HideEffectPivot() override;
    void PainterStarted(const board::MatchFlag& newColor) override;
    Fibers::Coroutine SlideIn(engine::Vector2 firstPoint) override;
    void PainterAt(engine::Vector2 position, float depth) override;
    void Painted(board::Piece& newPiece) override;
    Fibers::Coroutine SlideOut() override;

    // What shows: the animation named after the paint's colour ("" before the first start).
    const std::string& Animation() const { return animation_; }
    bool OnBoard() const { return onBoard_; }

private:
    void SetPainterShown(bool shown);
    void BackToTemplate();
    engine::Color DropColor(const board::MatchFlag& colour, engine::Color otherwise) const;

    EffectSpawner spawnEffect_;
    board::LevelSession* session_ = nullptr;
    engine::Ref<engine::Transform> home_;
    engine::Vector3 homeLocalPosition_;
    engine::Vector3 startWorldPosition_;
    board::MatchFlag colour_;
    std::string animation_;
    bool onBoard_ = false;
};

}  // namespace levelboosters
