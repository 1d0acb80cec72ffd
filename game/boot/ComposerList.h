// The game's composer list: every module the bootstrapper composes, by its position in the list.
#pragma once

#include <string>
#include <vector>

#include "core/reflection/Registry.h"

namespace Fablewick {

// Why a position has no composer in this build.
inline constexpr const char* kNotBuilt = "its module is not built yet";
inline constexpr const char* kNotDescribedForComposition = "its builder is not described in the type registry";
inline constexpr const char* kBuiltByHand = "its builder takes plain values and is built by hand";

// One position of the list. `type` is empty where `missing` says why there is no composer; an
// entry joins at its position once its builder exists and what it takes is offered.
struct ComposerEntry {
    using TypeGetter = const core::reflection::TypeInfo* (*)();
    int position = 0;
    const char* name = "";
    TypeGetter type = nullptr;
    const char* missing = nullptr;
    // For an empty position whose builder is written: the simple names, comma-separated, of the
    // interfaces it takes that no built module implements yet. A test fails the entry once they are.
    const char* waitsFor = nullptr;
};

// The 155 positions in order; entries 97 and 127 are the same builder (its system offers nothing,
// so building it twice is harmless).
const std::vector<ComposerEntry>& ComposerEntries();

// A position of the list that a boot did not compose, and why.
struct PositionNotComposed {
    int position = 0;
    std::string name;
    std::string why;
};

// The positions whose builder is not in `buildOrder` (the bootstrapper's), in list order. A listed
// builder missing from it means the composition failed before building it.
std::vector<PositionNotComposed> PositionsNotComposed(const std::vector<const core::reflection::TypeInfo*>& buildOrder);

}  // namespace Fablewick
