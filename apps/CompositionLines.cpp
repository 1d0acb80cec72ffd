#include "apps/CompositionLines.h"

#include <cstdio>
#include <set>

#include "apps/player/TurnLines.h"
#include "game/boot/Boot.h"
#include "game/boot/ComposerList.h"

namespace apps {

int ComposedModules(const Fablewick::Boot& boot) {
    const auto order = boot.BuildOrder();
    // The set compares addresses, so a build order of A, B, A counts as 2.
    return static_cast<int>(std::set<const void*>(order.begin(), order.end()).size());
}

std::vector<OutputLine> StandInLines(const Fablewick::Boot& boot) {
    std::vector<OutputLine> lines;
    for (const Fablewick::StandInComposed& s : Fablewick::StandInsComposed(boot.BuildOrder())) {
        char position[8];
        // Pads the number to three characters so that the names line up: 7 becomes two blanks and
        // a 7.
        std::snprintf(position, sizeof position, "%3d", s.position);
        lines.push_back({std::string("stand-in      ") + position + " " + s.name + ": " + s.does + "; until " + s.replacedBy,
                         "{\"standIn\":{\"position\":" + std::to_string(s.position) + ",\"name\":" + JsonString(s.name) +
                             ",\"does\":" + JsonString(s.does) + ",\"replacedBy\":" + JsonString(s.replacedBy) + "}}"});
    }
    return lines;
}

std::vector<std::string> StandInTexts(const Fablewick::Boot& boot) {
    std::vector<std::string> texts;
    for (const Fablewick::StandInComposed& s : Fablewick::StandInsComposed(boot.BuildOrder()))
        texts.push_back("the boot's " + s.name + ": " + s.does + " (" + s.replacedBy + ")");
    return texts;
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
