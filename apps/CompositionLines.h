// What a boot composed, in the lines that `bubbles boot` and `bubbles game` print.
#pragma once

#include <string>
#include <vector>

namespace Fablewick {
class Boot;
}

namespace apps {

struct OutputLine {
    std::string text;
    std::string json;
};

// The modules the boot built; a builder at two positions of the list is one module.
int ComposedModules(const Fablewick::Boot& boot);
// One line for each position the boot composed with a stand-in: position, name, what it does and
// the subsystem that will replace it.
std::vector<OutputLine> StandInLines(const Fablewick::Boot& boot);
// The stand-ins the boot composed, one short text each, for a summary's list of stand-ins.
std::vector<std::string> StandInTexts(const Fablewick::Boot& boot);
// One line for each position of the composer list that the boot did not compose: position, name, why.
std::vector<OutputLine> NotComposedLines(const Fablewick::Boot& boot);

}  // namespace apps
