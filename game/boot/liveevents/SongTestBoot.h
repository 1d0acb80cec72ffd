// SongTestBoot: the game's boot for a scene that only shows the band: it composes the game as
// usual, then, in place of the consent dialog and the boot flow, starts the band singing.
#pragma once

#include "engine/scene/Object.h"
#include "game/boot/Boot.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
}
namespace band {
class SingingBand;
}

namespace Fablewick::Band {

class SongTestBoot : public Boot {
public:
    static constexpr std::string_view ClassName = "SongTestBoot";
    static constexpr float kDelay = 0.1f;
    // "band" (a path from this object to the band, or to a host whose instance is the band),
    // "startWithTrack" (a song's resource path; empty: none) and "lineup".
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    std::string bandPath;
    engine::Ref<band::SingingBand> band;
    std::string startWithTrack;
    std::vector<std::string> lineup{"red", "green", "blue", "yellow"};

    void BootCompleted() override;

private:
    Fibers::Coroutine StartBand();
    band::SingingBand* FindBand();
};

}  // namespace Fablewick::Band
