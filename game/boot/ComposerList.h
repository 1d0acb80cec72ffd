// The game's composer list: every module the bootstrapper composes, by its position in the list.
#pragma once

#include <string>
#include <vector>

#include "core/reflection/Registry.h"

namespace Fablewick {

// Why a position has no composer in this build.
inline constexpr const char* kNoComposer = "no composer is listed for it";

// The groups of modules, as the reasons and the stand-ins line name them.
inline constexpr const char* kInventoryModules = "the inventory, rewards and boosters";
inline constexpr const char* kStoreModules = "the store, offers, economy and lives";
inline constexpr const char* kSeasonPassModules = "the season pass";
inline constexpr const char* kTournamentModules = "the tournaments and leaderboards";
inline constexpr const char* kMapEventModules = "the map events";
inline constexpr const char* kSideFeatureModules = "the daily quest, challenges and side features";
inline constexpr const char* kAccountModules = "the accounts, sign-in and social";
inline constexpr const char* kSupportModules = "the user support";
inline constexpr const char* kDeviceModules = "the device services: asset bundles and view assets";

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
    // The subsystem, of those still to come, that the missing module or input belongs to; for a
    // stand-in, the subsystem whose module will replace it.
    const char* toCome = nullptr;
    // For a position composed by a stand-in in its module's place: what the stand-in does.
    const char* standIn = nullptr;
};

// The 155 positions in order; entries 97 and 127 are the same builder (its system offers nothing,
// so building it twice is harmless).
const std::vector<ComposerEntry>& ComposerEntries();

// A position composed by a stand-in: what it does and the subsystem that will replace it.
struct StandInComposed {
    int position = 0;
    std::string name;
    std::string does;
    std::string replacedBy;
};

// The stand-ins among the positions that `buildOrder` (the bootstrapper's) built, in list order.
std::vector<StandInComposed> StandInsComposed(const std::vector<const core::reflection::TypeInfo*>& buildOrder);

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
