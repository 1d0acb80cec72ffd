// The boosters' pictures, made once for the run.
#include "game/presentation/level/boosters/BoosterParts.h"

#include "game/board/setup/TuningAssetsJson.h"
#include "game/presentation/level/boosters/PaintbrushPainter.h"
#include "game/presentation/level/boosters/PindleJarView.h"
#include "game/presentation/level/boosters/RainbowPresenter.h"
#include "game/presentation/level/view/GameViewParts.h"

namespace levelboosters {

// Fills the paintbrush, pindle jar and rainbow slots of the parts with new objects, replacing
// whatever they held; only the rainbow takes tuning values, loaded from dataDir into a local that
// ends with the call, while the painter is made with its default effect spawner.
void ComposeBoosterParts(gameview::GameViewParts& parts, const std::string& dataDir) {
    parts.paintbrush = std::make_shared<PaintbrushPainter>();
    parts.pindleJar = std::make_shared<PindleJarView>();
    const board::PowerVisualSettings visuals = board::LoadTuningAsset<board::PowerVisualSettings>(dataDir).asset;
    parts.rainbow = std::make_shared<RainbowPresenter>(visuals.rainbowHitEffectMaterial, visuals.flashScreenCurve);
}

}  // namespace levelboosters
