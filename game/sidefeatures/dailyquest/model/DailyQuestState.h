// The daily quest's settings objects: "dq" (private), the running challenge with its timers,
// collected and missed quests, and "dqPublic" (public), the collected count friends may read.
// Dates are local clock readings stored as "MM/dd/yyyy HH:mm" texts, so seconds are dropped.
#pragma once

#include "runtime/util/time/DateTime.h"
#include "services/sync/settings/IPersistableState.h"
#include "services/sync/settings/SettingsDescriptor.h"
#include "services/sync/settings/SettingsProviderAttribute.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VantrelModules::DailyQuest {

inline constexpr std::string_view kDateFormat = "MM/dd/yyyy HH:mm";

// A missing or unreadable text reads as 1 January of year 1, 00:00.
runtime::util::DateTime ReadDate(const std::optional<std::string>& text);
std::string WriteDate(const runtime::util::DateTime& date);
// 00:00 at the start of the calendar day after `now`.
runtime::util::DateTime NextMidnight(const runtime::util::DateTime& now);
// The text parses with the stored format.
bool IsReadableDate(const std::optional<std::string>& text);

// One collected ("cq") or missed ("mql") quest. Skipped lives in memory only.
struct QuestStateInfo {
    std::string DateString;
    bool IsCompleted = false;
    bool Skipped = false;
    runtime::util::DateTime Date() const { return ReadDate(DateString); }
};

// The reward of a finished quest not yet collected. Skipped lives in memory only; two are equal
// by their quest index.
struct PendingReward {
    std::int32_t QuestIndex = 0;
    bool Skipped = false;
    std::string ToString() const;
    friend bool operator==(const PendingReward& a, const PendingReward& b) { return a.QuestIndex == b.QuestIndex; }
};

class PersistableState : public Vantrel::IPersistableState<PersistableState> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.DailyQuest.PersistableState";
    static Vantrel::SettingsProviderAttribute SettingsProvider() { return {"dq", false}; }
    // Members of the wrong kind read as a new player's; a tree that is not an object is refused.
    static Vantrel::SettingsDescriptor Descriptor();

    // The cloud copy wins when it is running and has collected more, or when the local challenge
    // has expired; an expired cloud copy never wins. "ghs" and the legacy fields stay local.
    void MergeFromOther(const PersistableState& newest, const PersistableState* last) override;

    // Every remaining quest collected, or "mdq" whole days since the start. `questCount` caps the
    // challenge length by the configured quests when the section shrank; negative: no cap.
    bool HasChallengeExpired(const runtime::util::DateTime& now, int questCount = -1) const;
    // A new challenge of `maxDailyQuests` quests starting now; the first quest expires at the next midnight.
    void Reset(int maxDailyQuests, const runtime::util::DateTime& now);
    // Next quest playable from the next midnight, and until the midnight after.
    void SetCooldownAfterQuest(const runtime::util::DateTime& now);
    // Turns an object of the legacy layout ("sd" set) into the current one; true when it changed.
    static bool UpdateStructureToLatestVersionIfNeeded(PersistableState& state, const runtime::util::DateTime& utcNow);
    // A started challenge whose quest expiry cannot be read gets the next midnight; true when it changed.
    bool RepairQuestTimer(const runtime::util::DateTime& now);

    bool IsChallengeRunning() const { return ChallengeStartDateString.has_value(); }
    runtime::util::DateTime QuestTimerEnd() const { return ReadDate(QuestTimerEndDateString); }
    runtime::util::DateTime QuestCooldownEnd() const { return ReadDate(QuestCooldownEndDateString); }

    std::int32_t LastCompletedQuestDayId = 0;                               // "lcq", legacy
    std::int32_t CompletedQuestNumber = 0;                                  // "cqn"
    bool OldPendingReward = false;                                          // "pr", legacy
    std::int32_t StartDayId = 0;                                            // "sd", legacy
    std::int32_t LastNumberOfUnavailableQuests = 0;                         // "lst", legacy
    std::optional<VantrelModules::DailyQuest::PendingReward> PendingReward;  // "npr"
    std::optional<std::string> ChallengeStartDateString;                    // "sds"; none: no challenge
    std::optional<std::string> QuestTimerEndDateString;                     // "qte"
    std::optional<std::string> QuestCooldownEndDateString;                  // "qce"; none: no cooldown
    std::vector<QuestStateInfo> CompletedQuests;                            // "cq"
    std::int32_t MissedQuestCount = 0;                                      // "mq"
    std::vector<QuestStateInfo> MissedQuests;                               // "mql"
    std::vector<std::string> SkippedCooldowns;                              // "scd"
    std::int32_t MaxDailyQuests = 0;                                        // "mdq"
    bool GiveHeadStart = false;                                             // "ghs"
};

// "dqPublic": the last collected quest as friends see it; merges to the larger value.
class PublicState : public Vantrel::IPersistableState<PublicState> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.DailyQuest.PublicState";
    static Vantrel::SettingsProviderAttribute SettingsProvider() { return {"dqPublic", true}; }
    static Vantrel::SettingsDescriptor Descriptor();
    void MergeFromOther(const PublicState& newest, const PublicState* last) override;

    std::int32_t CompletedQuestNumber = 0;  // "ldq"
};

}  // namespace VantrelModules::DailyQuest
