// RainbowPresenter: the rainbow shot's look on the level screen. The sprites of the pieces the shot
// removes (and of the rainbow ball) draw with the rainbow material while its band travels, the
// screen's front fill flashes white, and afterwards every sprite still there gets its own material
// back.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/scene/Object.h"
#include "game/presentation/level/view/GameViewParts.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Material;
class Renderer;
}  // namespace engine
namespace OmbrelUI {
class UIViewManager;
}

namespace levelboosters {

// Main thread only. Holds no piece: a sprite or renderer that goes during the show is skipped at
// the restore.
class RainbowPresenter final : public gameview::IRainbowPart {
public:
    static constexpr const char* kPositionX = "_PositionX";
    static constexpr const char* kPositionY = "_PositionY";
    static constexpr const char* kScreenAspect = "_ScreenAspect";
    static constexpr const char* kLocationOffset = "_LocationOffset";
    // The rainbow's starting point, below the rainbow ball's centre.
    static constexpr float kOriginBelowBall = -10.0f;

    // The view manager whose front fill flashes and whose cameras place the band; none: the
    // manager of the run.
    using ViewManagerLookup = std::function<OmbrelUI::UIViewManager*()>;
    // `materialName` names the rainbow material (the power visuals' rainbowHitEffectMaterial).
    RainbowPresenter(std::string materialName, engine::AnimationCurve flashCurve, ViewManagerLookup manager = {});
    ~RainbowPresenter() override;
    RainbowPresenter(const RainbowPresenter&) = delete;
    RainbowPresenter& operator=(const RainbowPresenter&) = delete;

    // gameview::IRainbowPart
    engine::AnimationCurve FlashCurve() const override { return flashCurve_; }
    // powers::IRainbowPresenter
    void Shimmer(const std::vector<board::FWPiece*>& pieces, board::FWPiece* rainbowPiece) override;
    void SetLocationOffset(float offset) override;
    void SetFlash(float alpha) override;
    void Restore() override;

    // The band's colour where it has travelled to: once round the colour wheel over -0.5..0.8.
    static engine::Color BandColour(float offset);
    // The rainbow copy drawn instead of `original` while the show runs; none when not swapped.
    std::shared_ptr<engine::Material> RainbowOf(const engine::Material* original) const;
    std::size_t SwappedCount() const { return swapped_.size(); }

private:
    struct Swapped {
        engine::Ref<engine::Renderer> renderer;
        std::shared_ptr<engine::Material> original;
    };
    std::shared_ptr<engine::Material> RainbowCopy(const std::shared_ptr<engine::Material>& original);
    void PlaceBand(board::FWPiece& rainbowPiece);
    template <class Set> void ForEachCopy(Set set);

    std::string materialName_;
    engine::AnimationCurve flashCurve_;
    ViewManagerLookup manager_;
    std::vector<Swapped> swapped_;
    // One rainbow copy for each material swapped out, so that each sprite keeps its own texture.
    std::map<const engine::Material*, std::shared_ptr<engine::Material>> copies_;
    bool flashing_ = false;
    engine::Color fillColourBefore_;
};

}  // namespace levelboosters
