// The configuration section "ReviewConfig": how often and how soon again the game asks for a
// review, and which layout the ask view shows.
#pragma once

#include "core/reflection/fwd.h"

#include <string_view>

namespace VantrelModules::Review {

struct ReviewConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.Review.ReviewConfig";
    static constexpr std::string_view SectionName = "ReviewConfig";
    static void Describe(core::reflection::Registry& registry);

    // Runs between prompts; a negative value turns the prompt and the counting off, which is also
    // what a configuration without the section gets.
    int AskForReviewEveryNthRun = -1;
    // Seconds that must have passed since the last prompt.
    int AskForReviewMinInterval = 0;
    // 0: the acceptance layout of the ask view; anything else: the ask layout.
    int Layout = 0;
};

}  // namespace VantrelModules::Review
