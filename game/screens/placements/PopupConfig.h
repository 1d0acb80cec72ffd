// The configuration section "PopupConfig": for every map popup class where it runs, how urgent it
// is, its priority and what showing it blocks, and the cap on the popups of one session start.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace core::reflection {
class Registry;
}

namespace placements {

enum class PopupLocation { SessionStart = 0, PreProgress = 1, PostProgress = 2, Custom = 3 };

// What showing a popup of the type blocks for the rest of its run.
enum class PopupType {
    Normal = 0,
    BlockStartView = 1,    // the level start view does not open after the run
    BlockOtherPopups = 2,  // no further popup; a progress animation still to come runs
    BlockFlow = 3,         // the run ends at once; the map ends its post-play sequence
};

struct PopupConfigData {
    static constexpr std::string_view QualifiedName = "MapPopups.PopupConfigData";
    virtual ~PopupConfigData() = default;

    // The popup's class name without namespace, or the identifier its class carries.
    std::string PopupClassName;
    // A disabled popup is still asked to fill its flow and still counts; it only shows nothing.
    bool Enabled = false;
    bool IsUrgent = false;
    int Priority = 0;  // higher runs earlier
    placements::PopupLocation PopupLocation = placements::PopupLocation::SessionStart;
    placements::PopupType PopupType = placements::PopupType::Normal;
};

struct PopupConfig {
    static constexpr std::string_view QualifiedName = "MapPopups.PopupConfig";
    // The section, its entries and the two enumerations (read as a number or a value's name).
    static void Describe(core::reflection::Registry& registry);

    virtual ~PopupConfig() = default;
    int MaxPopupSequence = 0;
    int TimePriorityIncreaseStep = 0;  // read by nothing
    std::vector<PopupConfigData> PopupConfigDatas;
};

}  // namespace placements
