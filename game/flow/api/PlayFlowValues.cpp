// Text forms of the play flow's values, and the JSON description of a booster amount.
#include "game/flow/api/PlayFlowValues.h"

#include "core/reflection/Registry.h"
#include "runtime/json/JsonAttributes.h"

namespace VantrelModules::PuzzleCore::LevelPlaying {

// There is no default case, so a compiler can warn when an enumerator is added without a text
// here.
const char* ToString(LevelEndState state) noexcept {
    switch (state) {
        case LevelEndState::Undetermined: return "Undetermined";
        case LevelEndState::Completed: return "Completed";
        case LevelEndState::Failed: return "Failed";
        case LevelEndState::Abandoned: return "Abandoned";
    }
    // Reached by a value outside the enumerators, such as a cast integer 7.
    return "Undetermined";
}

const char* ToString(PostLevelPlayedAction action) noexcept {
    switch (action) {
        case PostLevelPlayedAction::Exit: return "Exit";
        case PostLevelPlayedAction::Retry: return "Retry";
        case PostLevelPlayedAction::NextLevel: return "NextLevel";
    }
    // An unknown value reads "Exit", the text of enumerator 0.
    return "Exit";
}

// The count is printed as it stands: a default-constructed amount reads "0x".
std::string BoosterAmount::ToString() const { return std::to_string(Count) + "x" + Id; }

// The JSON keys are given apart from the member names, so renaming a field leaves the stored form
// unchanged.
void BoosterAmount::Describe(core::reflection::Registry& registry) {
    registry.Class<BoosterAmount>()
        .Constructor<>()
        .Property("Id", &BoosterAmount::Id, JsonSerializable("id"))
        .Property("Count", &BoosterAmount::Count, JsonSerializable("count"));
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
