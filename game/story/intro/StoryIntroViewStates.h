// StoryIntroViewStates: the intro's machine. Its scenes play in story order, which is not the
// order in which they are declared: the cats come before the flag.
#pragma once

#include "game/story/intro/IntroScenes.h"
#include "game/story/machine/StoryStateMachine.h"

#include <string_view>

namespace story {

class StoryIntroViewStates final : public StoryStateMachine {
public:
    static constexpr std::string_view ClassName = "StoryIntroViewStates";

    AlarmState alarm;
    Flag flag;
    CatIntroductionState catIntroduction;
    ShipApproaching shipApproaching;
    MamaOctopus mamaOctopus;
    KittenInBubble kittenInBubble;
    ToTheRescue toTheRescue;

    std::vector<StoryState*> GetStates() override {
        return {&alarm, &catIntroduction, &flag, &shipApproaching, &mamaOctopus, &kittenInBubble, &toTheRescue};
    }
    // Points every scene that needs it at the view.
    void SetView(StoryIntroView* view) {
        alarm.introView = view;
        catIntroduction.introView = view;
        flag.introView = view;
        kittenInBubble.introView = view;
        toTheRescue.introView = view;
    }
};

}  // namespace story
