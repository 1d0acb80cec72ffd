// StoryCharacter: one cat of the introduction, as its template describes it. Its skeleton sits
// on the child "Skeleton", its name on "Name" and the name's stretch on "Name/Stretch".
#pragma once

#include "engine/scene/Behaviour.h"

#include <string>
#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace story {

class StoryCharacter : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "StoryCharacter";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    // A path from the introduction's pivot; empty for none.
    std::string overlayTarget;
    float startAnimTime = 0.0f;
    bool nameFromLeft = true;
    std::string sound;
    float loopStart = 0.0f;
    float loopEnd = 0.0f;
};

}  // namespace story
