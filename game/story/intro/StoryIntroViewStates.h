// StoryIntroViewStates: the intro's machine. Its scenes play in story order, which is not the
// order in which they are declared: the cats come before the flag.
#pragma once

#include "game/story/intro/IntroScenes.h"
#include "game/story/machine/StoryStateMachine.h"

#include <string>
#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace story {

class StoryIntroViewStates final : public StoryStateMachine {
public:
    static constexpr std::string_view ClassName = "StoryIntroViewStates";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    // Resource paths of the scenes' sounds, as the template names them.
    std::string alarmMusic, tvSound, alarmSound, flagMusic, kittenMusic, rescueMusic, closingMusic;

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
    // Parts a template leaves unset are found under the view by name: the pivots "Alarm",
    // "CatIntroduction", "Flag", "ShipApproaching", "MamaOctopus", "KittenInBubble" and
    // "ToTheRescue"; "Alarm/Screen", "Alarm/Eyes", "Alarm/AlarmLight"; the cats as StoryCharacter
    // children of "CatIntroduction/Characters" with "CatIntroduction/Overlay"; "Flag/FlagSkeleton".
    void FillInScenes() override;
};

}  // namespace story
