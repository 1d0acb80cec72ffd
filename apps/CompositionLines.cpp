#include "apps/CompositionLines.h"

#include <cstdio>
#include <set>

#include "apps/TurnLines.h"
#include "game/boot/Boot.h"
#include "game/boot/ComposerList.h"

namespace apps {

int ComposedModules(const Fablewick::Boot& boot) {
    const auto order = boot.BuildOrder();
    return static_cast<int>(std::set<const void*>(order.begin(), order.end()).size());
}

std::vector<OutputLine> NotComposedLines(const Fablewick::Boot& boot) {
    std::vector<OutputLine> lines;
    for (const Fablewick::PositionNotComposed& p : Fablewick::PositionsNotComposed(boot.BuildOrder())) {
        char position[8];
        std::snprintf(position, sizeof position, "%3d", p.position);
        lines.push_back({std::string("not composed  ") + position + " " + p.name + ": " + p.why,
                         "{\"notComposed\":{\"position\":" + std::to_string(p.position) + ",\"name\":" + JsonString(p.name) +
                             ",\"why\":" + JsonString(p.why) + "}}"});
    }
    return lines;
}

}  // namespace apps
