// Whether a main-map level is hard right now (the hard-levels feature marks ranges of them), with
// the event raised whenever that set changes.
#pragma once

#include <string_view>

#include "engine/scene/Event.h"
#include "game/levels/LevelProxy.h"

namespace VantrelModules::HardLevels {

// Port: filled by the hard-levels feature (game/progression/liveops/hardlevels, HardLevels);
// stand-in: tests/game/progression/liveops/LiveopsFakes.h (FakeHardLevels).
class IHardLevels {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.HardLevels.IHardLevels";
    virtual ~IHardLevels() = default;
    virtual engine::EventView<> OnHardLevelsChanged() = 0;
    virtual bool IsLevelHard(const levels::LevelProxy& levelProxy) = 0;
};

}  // namespace VantrelModules::HardLevels
