/*
 * Holds the rules and the JSON form of the daily quest's saved progress. Dates are kept as texts
 * and turned into DateTime only when a rule needs them, with year one standing in for whatever
 * cannot be read. Reset starts a challenge, SetCooldownAfterQuest moves its two timers on, and
 * HasChallengeExpired ends it by quest count or by days. An object of the legacy layout has to
 * pass through UpdateStructureToLatestVersionIfNeeded before these rules can judge it, which
 * MergeFromOther does for the cloud copy itself. The codecs read leniently, member by member.
 */
#include "game/sidefeatures/dailyquest/model/DailyQuestState.h"

#include "runtime/json/JsonValue.h"
#include "runtime/util/time/DateHelper.h"

#include <algorithm>

namespace VantrelModules::DailyQuest {

using runtime::util::DateHelper;
using runtime::util::DateTime;

namespace {

// Earlier than any real clock reading, so a timer end that is missing or unreadable counts as long
// past.
const DateTime kYearOne(1, 1, 1);

// None is written as JSON null, which is not a string, so ReadText leaves the field at none when
// it is loaded again.
JSON::JsonValue Text(const std::optional<std::string>& text) { return text ? JSON::JsonValue(*text) : JSON::JsonValue(nullptr); }

JSON::JsonValue QuestList(const std::vector<QuestStateInfo>& quests) {
    auto list = JSON::ArrayList::Make();
    for (const QuestStateInfo& quest : quests)
        list->push_back(JSON::JsonValue(JSON::Hashtable::Make({{"cd", JSON::JsonValue(quest.DateString)}, {"ic", JSON::JsonValue(quest.IsCompleted)}})));
    return JSON::JsonValue(list);
}

// The target keeps its value when the key is absent or holds another kind, so the defaults of the
// state's members stand. ReadBool and ReadText work the same way.
void ReadInt(const JSON::Hashtable& table, const char* key, std::int32_t& into) {
    if (const JSON::JsonValue* value = table.find(key))
        if (const auto number = value->tryInt()) into = *number;
}
void ReadBool(const JSON::Hashtable& table, const char* key, bool& into) {
    if (const JSON::JsonValue* value = table.find(key))
        if (const auto flag = value->tryBool()) into = *flag;
}
void ReadText(const JSON::Hashtable& table, const char* key, std::optional<std::string>& into) {
    if (const JSON::JsonValue* value = table.find(key))
        if (const std::string* text = value->tryString()) into = *text;
}
// Entries that are not objects are dropped. An object without a readable "cd" is kept with an
// empty date, because the length of the list is itself progress: HasChallengeExpired counts the
// collected entries.
std::vector<QuestStateInfo> ReadQuests(const JSON::Hashtable& table, const char* key) {
    std::vector<QuestStateInfo> quests;
    const JSON::JsonValue* value = table.find(key);
    const JSON::ArrayListPtr list = value ? value->tryArrayList() : nullptr;
    if (!list) return quests;
    for (const JSON::JsonValue& entry : *list) {
        const JSON::HashtablePtr item = entry.tryHashtable();
        if (!item) continue;
        QuestStateInfo quest;
        std::optional<std::string> date;
        ReadText(*item, "cd", date);
        quest.DateString = date.value_or("");
        ReadBool(*item, "ic", quest.IsCompleted);
        quests.push_back(std::move(quest));
    }
    return quests;
}

}  // namespace

DateTime ReadDate(const std::optional<std::string>& text) {
    if (!text) return kYearOne;
    return DateTime::TryParseExact(*text, kDateFormat).value_or(kYearOne);
}

std::string WriteDate(const DateTime& date) { return date.ToString(kDateFormat); }

// 5 March 14:30 gives 6 March 00:00. A reading of exactly 00:00 gives the following midnight,
// never `now` itself.
DateTime NextMidnight(const DateTime& now) { return now.Date().AddDays(1); }

bool IsReadableDate(const std::optional<std::string>& text) { return text && DateTime::TryParseExact(*text, kDateFormat).has_value(); }

std::string PendingReward::ToString() const {
    return "QuestIndex: " + std::to_string(QuestIndex) + " Skipped: " + (Skipped ? "True" : "False");
}

// With MaxDailyQuests 24, 20 configured quests and 3 missed, the challenge is over once 20 - 3 =
// 17 are collected. The cap shortens only this count; the limit in days stays at the full 24. A
// state that never started has length 0 and nothing collected, so 0 >= 0 reports it as expired.
bool PersistableState::HasChallengeExpired(const DateTime& now, int questCount) const {
    const int length = questCount >= 0 ? std::min(MaxDailyQuests, questCount) : MaxDailyQuests;
    if (static_cast<int>(CompletedQuests.size()) >= length - MissedQuestCount) return true;
    return DateHelper::DifferenceInDays(ReadDate(ChallengeStartDateString), now, true) >= MaxDailyQuests;
}

// Drops an uncollected reward along with the old progress, so a caller that wants to grant it must
// do so first. Without a cooldown the first quest is playable at once. GiveHeadStart is left as it
// was.
void PersistableState::Reset(int maxDailyQuests, const DateTime& now) {
    CompletedQuests.clear();
    MissedQuests.clear();
    SkippedCooldowns.clear();
    ChallengeStartDateString = WriteDate(now);
    QuestTimerEndDateString = WriteDate(NextMidnight(now));
    QuestCooldownEndDateString.reset();
    PendingReward.reset();
    MaxDailyQuests = maxDailyQuests;
    MissedQuestCount = 0;
}

// A quest finished on 5 March at 14:30 puts the cooldown end at 6 March 00:00 and the expiry at 7
// March 00:00, which leaves the next quest one full calendar day.
void PersistableState::SetCooldownAfterQuest(const DateTime& now) {
    QuestTimerEndDateString = WriteDate(now.Date().AddDays(2));
    QuestCooldownEndDateString = WriteDate(NextMidnight(now));
}

// A nonzero StartDayId marks the legacy layout. It is zeroed at the end, so a second call changes
// nothing and returns false. The legacy fields must be cleared last, since the new ones are
// derived from them.
bool PersistableState::UpdateStructureToLatestVersionIfNeeded(PersistableState& state, const DateTime& utcNow) {
    if (state.StartDayId == 0) return false;
    // The type is written in full because the member of the same name hides it inside the class.
    if (state.OldPendingReward) state.PendingReward = VantrelModules::DailyQuest::PendingReward{state.CompletedQuestNumber, false};
    state.ChallengeStartDateString = WriteDate(DateHelper::DateTimeFromDayId(state.StartDayId));
    state.MissedQuestCount = state.LastNumberOfUnavailableQuests;
    state.QuestTimerEndDateString = WriteDate(utcNow.Date().AddDays(1));
    state.MaxDailyQuests = 24;
    // The legacy layout has only a number of collected quests, so that many placeholder entries
    // with a default date stand for them. A negative number is raised to 0 first; converted to
    // size_t it would ask for a huge list.
    state.CompletedQuests.assign(static_cast<std::size_t>(std::max(0, state.CompletedQuestNumber)),
                                 QuestStateInfo{WriteDate(DateHelper::DefaultTime), false, false});
    state.StartDayId = 0;
    state.LastNumberOfUnavailableQuests = 0;
    state.LastCompletedQuestDayId = 0;
    state.CompletedQuestNumber = 0;
    state.OldPendingReward = false;
    return true;
}

// An unreadable expiry would read as year one and make the current quest look long overdue.
// Without a running challenge there is no quest to time, so the text is left alone.
bool PersistableState::RepairQuestTimer(const DateTime& now) {
    if (!IsChallengeRunning() || IsReadableDate(QuestTimerEndDateString)) return false;
    QuestTimerEndDateString = WriteDate(NextMidnight(now));
    return true;
}

// The third argument, the last synchronised copy, takes no part: the choice rests on the two
// current states alone.
void PersistableState::MergeFromOther(const PersistableState& newest, const PersistableState*) {
    // The upgrade writes to its argument, so it works on a copy of the const cloud state.
    PersistableState cloud = newest;
    UpdateStructureToLatestVersionIfNeeded(cloud, DateTime::UtcNow());
    const DateTime now = DateTime::Now();
    if (cloud.HasChallengeExpired(now)) return;
    // With 5 collected on a running local challenge, a cloud copy with 5 is ignored and one with 6
    // is taken. Once the local challenge has expired, a running cloud copy is taken even with
    // fewer.
    if (cloud.CompletedQuests.size() <= CompletedQuests.size() && !HasChallengeExpired(now)) return;
    // Progress and timers are taken over together and never mixed, because the dates and the
    // missed count only make sense with the quest list they were saved with.
    PendingReward = cloud.PendingReward;
    ChallengeStartDateString = cloud.ChallengeStartDateString;
    QuestTimerEndDateString = cloud.QuestTimerEndDateString;
    QuestCooldownEndDateString = cloud.QuestCooldownEndDateString;
    CompletedQuests = cloud.CompletedQuests;
    MissedQuestCount = cloud.MissedQuestCount;
    MaxDailyQuests = cloud.MaxDailyQuests;
    MissedQuests = cloud.MissedQuests;
    SkippedCooldowns = cloud.SkippedCooldowns;
    // A copy from another device may carry an expiry that no longer reads.
    RepairQuestTimer(now);
}

// The writer and the reader below must agree on each key; a key changed on one side only would
// load as its default and lose saved progress.
Vantrel::SettingsDescriptor PersistableState::Descriptor() {
    return Vantrel::SettingsDescriptor::WithCodec<PersistableState>(
        SettingsProvider(),
        [](const PersistableState& state) {
            auto table = JSON::Hashtable::Make();
            table->set("lcq", JSON::JsonValue(state.LastCompletedQuestDayId));
            table->set("cqn", JSON::JsonValue(state.CompletedQuestNumber));
            table->set("pr", JSON::JsonValue(state.OldPendingReward));
            table->set("sd", JSON::JsonValue(state.StartDayId));
            table->set("lst", JSON::JsonValue(state.LastNumberOfUnavailableQuests));
            // Only the quest index is stored. JSON null stands for no pending reward, which the
            // reader tells apart from a pending reward of quest 0.
            table->set("npr", state.PendingReward ? JSON::JsonValue(JSON::Hashtable::Make({{"qi", JSON::JsonValue(state.PendingReward->QuestIndex)}}))
                                                  : JSON::JsonValue(nullptr));
            table->set("sds", Text(state.ChallengeStartDateString));
            table->set("qte", Text(state.QuestTimerEndDateString));
            table->set("qce", Text(state.QuestCooldownEndDateString));
            table->set("cq", QuestList(state.CompletedQuests));
            table->set("mq", JSON::JsonValue(state.MissedQuestCount));
            table->set("mql", QuestList(state.MissedQuests));
            auto skipped = JSON::ArrayList::Make();
            for (const std::string& date : state.SkippedCooldowns) skipped->push_back(JSON::JsonValue(date));
            table->set("scd", JSON::JsonValue(skipped));
            table->set("mdq", JSON::JsonValue(state.MaxDailyQuests));
            table->set("ghs", JSON::JsonValue(state.GiveHeadStart));
            return JSON::JsonValue(table);
        },
        [](const JSON::JsonValue& tree) -> std::shared_ptr<PersistableState> {
            const JSON::HashtablePtr table = tree.tryHashtable();
            if (!table) return nullptr;
            auto state = std::make_shared<PersistableState>();
            ReadInt(*table, "lcq", state->LastCompletedQuestDayId);
            ReadInt(*table, "cqn", state->CompletedQuestNumber);
            ReadBool(*table, "pr", state->OldPendingReward);
            ReadInt(*table, "sd", state->StartDayId);
            ReadInt(*table, "lst", state->LastNumberOfUnavailableQuests);
            // Any object here means a reward is pending, even one without "qi", which then reads
            // as quest 0. Null or another kind leaves it at none.
            if (const JSON::JsonValue* pending = table->find("npr"))
                if (const JSON::HashtablePtr reward = pending->tryHashtable()) {
                    state->PendingReward = VantrelModules::DailyQuest::PendingReward{};
                    ReadInt(*reward, "qi", state->PendingReward->QuestIndex);
                }
            ReadText(*table, "sds", state->ChallengeStartDateString);
            ReadText(*table, "qte", state->QuestTimerEndDateString);
            ReadText(*table, "qce", state->QuestCooldownEndDateString);
            state->CompletedQuests = ReadQuests(*table, "cq");
            ReadInt(*table, "mq", state->MissedQuestCount);
            state->MissedQuests = ReadQuests(*table, "mql");
            // Entries that are not texts are passed over, and the rest keep their order.
            if (const JSON::JsonValue* skipped = table->find("scd"))
                if (const JSON::ArrayListPtr list = skipped->tryArrayList())
                    for (const JSON::JsonValue& date : *list)
                        if (const std::string* text = date.tryString()) state->SkippedCooldowns.push_back(*text);
            ReadInt(*table, "mdq", state->MaxDailyQuests);
            ReadBool(*table, "ghs", state->GiveHeadStart);
            return state;
        });
}

// Taking the maximum gives the same result whichever copy is the newer: 7 and 9 merge to 9 both
// ways. A merge therefore cannot lower the number.
void PublicState::MergeFromOther(const PublicState& newest, const PublicState*) {
    CompletedQuestNumber = std::max(CompletedQuestNumber, newest.CompletedQuestNumber);
}

Vantrel::SettingsDescriptor PublicState::Descriptor() {
    return Vantrel::SettingsDescriptor::WithCodec<PublicState>(
        SettingsProvider(), [](const PublicState& state) { return JSON::JsonValue(JSON::Hashtable::Make({{"ldq", JSON::JsonValue(state.CompletedQuestNumber)}})); },
        [](const JSON::JsonValue& tree) -> std::shared_ptr<PublicState> {
            const JSON::HashtablePtr table = tree.tryHashtable();
            if (!table) return nullptr;
            auto state = std::make_shared<PublicState>();
            ReadInt(*table, "ldq", state->CompletedQuestNumber);
            return state;
        });
}

}  // namespace VantrelModules::DailyQuest
