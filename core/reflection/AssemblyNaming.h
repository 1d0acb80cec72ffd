// The names that classify code units: the game's main unit, its editor unit and the maker's package prefix.
#pragma once

#include <string>

namespace core::reflection {

struct AssemblyNaming {
    std::string mainAssembly = "Bubbles";
    std::string mainEditorAssembly = "Bubbles-Editor";
    // Package units are named prefix + "." + package ("com.vantrel.foundation").
    std::string packagePrefix = "com.vantrel";
};

inline const AssemblyNaming& DefaultAssemblyNaming() {
    static const AssemblyNaming naming;
    return naming;
}

} // namespace core::reflection
