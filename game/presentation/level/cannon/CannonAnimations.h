// The cannon cat's animation names by use, mood and costume, and the rules that pick its mood.
#pragma once

#include <string_view>

namespace cannonview {

enum class CatAnimation { Aim = 0, Idle = 1, ThrowUp = 2, ThrowLeft = 3, ThrowRight = 4, Count = 5 };

struct CatLook {
    bool sad = false;
    bool costume = false;  // the beekeeper costume, worn while the honey ball is in hand
    bool catActive = true;
};

// Few moves left make the cat sad: five balls or fewer. An inactive cat is never sad.
constexpr int kSadBallsLeft = 5;
constexpr bool IsSad(int ballsLeft, bool catActive) { return catActive && ballsLeft <= kSadBallsLeft; }

// The name to play; an inactive cat throws straight, so both sideways throws become the up throw.
std::string_view AnimationName(CatAnimation use, CatLook look);

inline constexpr std::string_view kCelebrationAnimation = "Celebration";
inline constexpr std::string_view kDefaultSkin = "default";
inline constexpr std::string_view kSuperAimSkin = "Goggles";

}  // namespace cannonview
