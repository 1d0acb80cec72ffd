// The kinds of level a level flow can play, by the names the analytics and the features use. Only
// the names are carried: no flow of this game derives from a level-flow base.
#pragma once

#include <string_view>

namespace Fablewick {

struct LevelFlowBase {
    static constexpr std::string_view LEVEL_TYPE_NORMAL = "normal";
    static constexpr std::string_view LEVEL_TYPE_DAILY_QUEST = "daily-quest";
    static constexpr std::string_view LEVEL_TYPE_GATE = "gate";
    static constexpr std::string_view LEVEL_TYPE_TOURNAMENT = "tournament";
    static constexpr std::string_view LEVEL_TYPE_SOCIAL_CHALLENGE = "social-challenge";
    static constexpr std::string_view LEVEL_TYPE_TREASURE_HUNT = "treasure-hunt";
    static constexpr std::string_view LEVEL_TYPE_ONE_LIFE_CHALLENGE = "one-life-challenge";
    static constexpr std::string_view LEVEL_TYPE_SLIDES_AND_LADDERS = "slides-and-ladders";
    static constexpr std::string_view LEVEL_TYPE_ENDLESS_CHALLENGE = "endless-challenge";
};

}  // namespace Fablewick
