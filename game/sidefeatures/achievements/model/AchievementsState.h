// The achievements' settings object "ac": progress by achievement id ("prg") and the claimed
// marks ("cla"; only true marks are written).
#pragma once

#include "services/sync/settings/IPersistableState.h"
#include "services/sync/settings/SettingsDescriptor.h"
#include "services/sync/settings/SettingsProviderAttribute.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace VantrelModules::Achievements {

class PersistableState : public Vantrel::IPersistableState<PersistableState> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Achievements.AchievementsManager+PersistableState";
    static Vantrel::SettingsProviderAttribute SettingsProvider() { return {"ac", false}; }
    // Entries of the wrong kind are skipped; a tree that is not an object is refused, so the store
    // keeps what it had.
    static Vantrel::SettingsDescriptor Descriptor();

    // The larger progress of each id, and every claim of either side; nothing local goes.
    void MergeFromOther(const PersistableState& newest, const PersistableState* last) override;

    std::int32_t GetProgress(std::string_view id) const;
    void SetProgress(const std::string& id, std::int32_t progress) { Progressions[id] = progress; }
    void ClearProgress(const std::string& id) { Progressions.erase(id); }
    bool IsClaimed(std::string_view id) const;
    void SetClaimed(const std::string& id) { Claimed[id] = true; }

    std::map<std::string, std::int32_t, std::less<>> Progressions;
    std::map<std::string, bool, std::less<>> Claimed;
};

}  // namespace VantrelModules::Achievements
