// The star row of a dot: one slot per star, hard stars drawn with their own sprite first.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <string>
#include <string_view>
#include <vector>

namespace VantrelModules::PuzzleGame::MapStreaming {

// Template fields: "stars" (child paths of the slots, each with a UISprite), "normalSpriteName",
// "hardSpriteName", "maxVisibleStars" (-1: no limit).
class MapDotStars : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "MapDotStars";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    std::vector<engine::Ref<engine::GameObject>> stars;
    std::string normalSpriteName;
    std::string hardSpriteName;
    int numStars = 0;
    int numHardStars = 0;
    // Carried for the template; nothing reads it.
    bool Disabled = false;

    int MaxVisibleStars() const { return maxVisibleStars; }
    void SetMaxVisibleStars(int value) {
        maxVisibleStars = value;
        UpdateState();
    }
    void SetStars(int stars, int hardStars) {
        numStars = stars;
        numHardStars = hardStars;
        UpdateState();
    }
    // Slot i shows while i < numStars and within the visible limit; its sprite is the hard one for
    // the first numHardStars slots.
    void UpdateState();

protected:
    void Awake() override;

private:
    int maxVisibleStars = -1;
    std::vector<std::string> starPaths;
};

}  // namespace VantrelModules::PuzzleGame::MapStreaming
