#include "game/presentation/level/cannon/CannonAnimations.h"

#include <array>

namespace cannonview {
namespace {

// One row per use, columns: normal, sad, costume, costume and sad.
constexpr std::array<std::array<std::string_view, 4>, static_cast<int>(CatAnimation::Count)> kNames{{
    {"Aim", "Aim2", "Aim3_Beekeeper", "Aim4_Beekeeper"},
    {"Idle", "Idle_sad", "Idle2_Beekeeper", "Idle_sad2_Beekeeper"},
    {"Throw", "Throwsad", "Throw_Beekeeper", "Throwsad_Beekeeper"},
    {"Throw2", "Throwsad2", "Throw2_Beekeeper", "Throwsad2_Beekeeper"},
    {"Throw3", "Throwsad3", "Throw3_Beekeeper", "Throwsad3_Beekeeper"},
}};

}  // namespace

std::string_view AnimationName(CatAnimation use, CatLook look) {
    if (!look.catActive && (use == CatAnimation::ThrowLeft || use == CatAnimation::ThrowRight))
        return look.costume ? "Throw_Beekeeper" : "Throw";
    // An inactive cat is never sad, whatever the caller worked out.
    const bool sad = look.sad && look.catActive;
    const int column = (look.costume ? 2 : 0) + (sad ? 1 : 0);
    return kNames[static_cast<int>(use)][column];
}

}  // namespace cannonview
