/*
 * Keeps ranked tournaments by id and answers five request paths from them. A period and the rivals
 * are set first; a join then makes or finds the tournament of its type and period, submit raises
 * scores in it, and present counts how often its end was shown. A tournament takes the rivals and
 * times when it is made, so later settings leave it alone. One non-recursive mutex guards the
 * state: the handlers and the public getters and setters take it, while JoinedTournament, Answer,
 * AnswerFor and Save rely on it being held. With a folder, changes are saved under that lock and
 * read back on construction.
 */
#include "peers/gameweb/RankedTournaments.h"

#include <algorithm>

#include "peers/GameWebServicePeer.h"
#include "peers/StateFile.h"

namespace peers {

namespace JSON = VantrelModules::JSON;

namespace {


// A tournament id is type * 10,000,000 + period, so the remainder gives the period back:
// 20,000,007 is type 2 in period 7. This holds while period ids stay below 10,000,000.
constexpr std::int64_t kIdsPerType = 10'000'000;

// The result is a new list and not null, which AnswerFor counts on when it walks a tournament's
// rivals and users without a check.
JSON::ArrayListPtr CopyOrEmpty(const JSON::ArrayListPtr& list) {
    auto copy = JSON::ArrayList::Make();
    if (list)
        for (const JSON::JsonValue& value : *list) copy->push_back(value);
    return copy;
}

}  // namespace

RankedTournamentsService::RankedTournamentsService(std::function<std::int64_t()> clock, std::string stateFolder)
    : clock_(std::move(clock)), stateFolder_(std::move(stateFolder)) {
    // No lock is needed here, since no other thread can reach the object while it is being
    // constructed.
    Load();
}

std::int64_t RankedTournamentsService::Now() const { return clock_ ? clock_() : GameWebServicePeer::kDefaultTime; }

// Tournaments of earlier periods stay in the map with their own times. Devices count as not joined
// from here on, because JoinedTournament matches the new period id.
void RankedTournamentsService::SetTournamentPeriod(int periodId, std::int64_t endsAt, std::int64_t closesAt) {
    std::lock_guard lock(mutex_);
    periodId_ = periodId;
    endsAt_ = endsAt;
    closesAt_ = closesAt;
    Save();
}

bool RankedTournamentsService::PeriodRunning() const {
    std::lock_guard lock(mutex_);
    // The end second still belongs to the period: with an end of 1000 it runs at 1000 and is over
    // at 1001.
    return periodId_ > 0 && Now() <= endsAt_;
}

// The rivals are taken over when a tournament is made, so a call after the first join of that type
// and period does not change the tournament that already exists.
void RankedTournamentsService::SetTournamentRivals(int type, JSON::ArrayListPtr entries, JSON::ArrayListPtr users) {
    std::lock_guard lock(mutex_);
    rivals_[type] = {CopyOrEmpty(entries), CopyOrEmpty(users)};
    Save();
}

// Called with the lock held. A device is in a tournament when it has a score map there, even an
// empty one. The join handler lets a device into one tournament per period, so the first match is
// the one.
std::int64_t RankedTournamentsService::JoinedTournament(const std::string& deviceId) const {
    for (const auto& [id, tournament] : tournaments_)
        if (id % kIdsPerType == periodId_ && tournament.scores.contains(deviceId)) return id;
    return 0;
}

std::optional<int> RankedTournamentsService::ScoreOf(const std::string& deviceId, int leaderboard) const {
    std::lock_guard lock(mutex_);
    // For a device that has not joined, the lookup uses id 0, which no join can make, and ends in
    // none. Otherwise at() finds the device, because JoinedTournament has just tested for it.
    const auto tournament = tournaments_.find(JoinedTournament(deviceId));
    if (tournament == tournaments_.end()) return std::nullopt;
    const std::map<int, int>& scores = tournament->second.scores.at(deviceId);
    const auto found = scores.find(leaderboard);
    return found == scores.end() ? std::nullopt : std::optional<int>(found->second);
}

std::int64_t RankedTournamentsService::TournamentOf(const std::string& deviceId) const {
    std::lock_guard lock(mutex_);
    return JoinedTournament(deviceId);
}

// Called with the lock held. Gives the joined tournament of the current period, or else the bare
// period with tournament 0 and empty lists.
JSON::HashtablePtr RankedTournamentsService::Answer(const std::string& deviceId) const {
    const std::int64_t joined = periodId_ > 0 ? JoinedTournament(deviceId) : 0;
    if (const auto tournament = tournaments_.find(joined); tournament != tournaments_.end()) return AnswerFor(joined, tournament->second);
    const std::int64_t now = Now();
    // Times that have passed are held at 0: an end of 900 read at 1000 answers 0 and not -100.
    return JSON::Hashtable::Make({{"periodId", periodId_},
                                  {"tournamentId", std::int64_t{0}},
                                  {"ends", static_cast<std::int32_t>(std::max<std::int64_t>(0, endsAt_ - now))},
                                  {"closes", static_cast<std::int32_t>(std::max<std::int64_t>(0, closesAt_ - now))},
                                  {"entries", JSON::ArrayList::Make()},
                                  {"users", JSON::ArrayList::Make()}});
}

JSON::HashtablePtr RankedTournamentsService::AnswerFor(std::int64_t tournamentId, const Tournament& tournament) const {
    // The clock is read once, so both remaining times below are measured from the same moment.
    const std::int64_t now = Now();
    auto entries = JSON::ArrayList::Make();
    auto users = JSON::ArrayList::Make();
    // The rivals go into a new list because the players are appended to it below; the stored list
    // must keep the rivals alone.
    for (const JSON::JsonValue& rival : *tournament.rivals) entries->push_back(rival);
    for (const JSON::JsonValue& user : *tournament.users) users->push_back(user);
    for (const auto& [device, scores] : tournament.scores) {
        auto byLevel = JSON::Hashtable::Make();
        // Table keys are text, so level 12 becomes "12"; Save writes the levels the same way and
        // Load turns them back into numbers.
        for (const auto& [level, score] : scores) byLevel->set(std::to_string(level), score);
        entries->push_back(JSON::Hashtable::Make({{"userId", ""}, {"deviceId", device}, {"scores", byLevel}}));
    }
    return JSON::Hashtable::Make({{"periodId", static_cast<std::int32_t>(tournamentId % kIdsPerType)},
                                  {"tournamentId", tournamentId},
                                  {"ends", static_cast<std::int32_t>(std::max<std::int64_t>(0, tournament.endsAt - now))},
                                  {"closes", static_cast<std::int32_t>(std::max<std::int64_t>(0, tournament.closesAt - now))},
                                  {"entries", entries},
                                  {"users", users}});
}

void RankedTournamentsService::ServeOn(GameWebServicePeer& peer) {
    for (const char* path : {kStatusPath, kJoinPath, kSubmitPath, kGetPath, kPresentPath}) peer.SetMode(path, PeerAuthMode::Device);
    // The handlers hold this pointer, which keeps the service alive as long as the peer keeps
    // them. The service must already be owned by a shared_ptr when ServeOn is called, or
    // shared_from_this throws.
    std::shared_ptr<RankedTournamentsService> self = shared_from_this();
    // Merges the table into the answer key by key, so keys already in the answer and absent from
    // the table are kept.
    const auto answerWith = [](JSON::Hashtable& answer, const JSON::HashtablePtr& table) {
        for (const auto& [key, value] : *table) answer.set(key, value);
    };
    peer.SetHandler(kStatusPath, [self, answerWith](const JSON::Hashtable& body, JSON::Hashtable& answer) {
        std::lock_guard lock(self->mutex_);
        answerWith(answer, self->Answer(GameWebServicePeer::CallingDeviceId(body)));
    });
    peer.SetHandler(kGetPath, [self, answerWith](const JSON::Hashtable& body, JSON::Hashtable& answer) {
        std::lock_guard lock(self->mutex_);
        const std::string device = GameWebServicePeer::CallingDeviceId(body);
        // A device that has not joined has tournament 0, so asking for 0 passes this test and gets
        // the bare period, while asking for a real id is refused.
        if (self->JoinedTournament(device) != body.getInt64("tournamentId")) {
            answer.set("returnCode", kNotInTournament);
            return;
        }
        answerWith(answer, self->Answer(device));
    });
    peer.SetHandler(kJoinPath, [self, answerWith](const JSON::Hashtable& body, JSON::Hashtable& answer) {
        std::lock_guard lock(self->mutex_);
        const std::string device = GameWebServicePeer::CallingDeviceId(body);
        const int type = body.getInt("tournamentType");
        // Joining goes by the closing time, whereas submitting below goes by the end time. Both
        // limits include their last second.
        if (self->periodId_ <= 0 || type < 1 || type > 3 || self->Now() > self->closesAt_) {
            answer.set("returnCode", kNotInTournament);
            return;
        }
        // A second join in the same period changes nothing, even when it asks for another type:
        // the device stays where it is and gets that tournament as the answer.
        if (self->JoinedTournament(device) == 0) {
            const std::int64_t id = type * kIdsPerType + self->periodId_;
            Tournament& tournament = self->tournaments_[id];
            // Indexing has just made an empty tournament if there was none, and null rivals are
            // the sign of that. CopyOrEmpty does not give null, so the set-up runs once and later
            // joiners share the same rivals and times.
            if (!tournament.rivals) {
                tournament.type = type;
                tournament.rivals = CopyOrEmpty(self->rivals_[type].first);
                tournament.users = CopyOrEmpty(self->rivals_[type].second);
                tournament.endsAt = self->endsAt_;
                tournament.closesAt = self->closesAt_;
            }
            // Indexing adds an empty score map for the device, and that is what marks it as
            // joined. Without this line JoinedTournament would go on answering 0.
            tournament.scores[device];
            self->Save();
        }
        answerWith(answer, self->Answer(device));
    });
    peer.SetHandler(kSubmitPath, [self, answerWith](const JSON::Hashtable& body, JSON::Hashtable& answer) {
        std::lock_guard lock(self->mutex_);
        const std::string device = GameWebServicePeer::CallingDeviceId(body);
        const std::int64_t joined = self->JoinedTournament(device);
        const JSON::HashtablePtr score = body.getHashtable("score");
        if (joined == 0 || joined != body.getInt64("tournamentId") || !score || self->Now() > self->endsAt_) {
            answer.set("returnCode", kNotInTournament);
            return;
        }
        // Indexing starts a level that has not been played at 0, so a first score below 0 is kept
        // as 0. After that the higher one stands: 500 kept and 300 sent leave 500.
        int& kept = self->tournaments_[joined].scores[device][score->getInt("leaderboard")];
        kept = std::max(kept, score->getInt("score"));
        self->Save();
        answerWith(answer, self->Answer(device));
    });
    peer.SetHandler(kPresentPath, [self, answerWith](const JSON::Hashtable& body, JSON::Hashtable& answer) {
        std::lock_guard lock(self->mutex_);
        const std::string device = GameWebServicePeer::CallingDeviceId(body);
        // Looks up the asked id and not the current period's tournament, so a result can still be
        // presented after the service has moved on to the next period.
        const auto tournament = self->tournaments_.find(body.getInt64("tournamentId"));
        if (tournament == self->tournaments_.end() || !tournament->second.scores.contains(device)) {
            answerWith(answer, self->Answer(device));
            answer.set("presentResult", -1);
            return;
        }
        answerWith(answer, self->AnswerFor(tournament->first, tournament->second));
        // The tournament's own end decides, not that of the current period. Asking while it runs
        // does not raise the count, so the first request after the end still answers 1.
        if (self->Now() <= tournament->second.endsAt) {
            answer.set("presentResult", 0);
            return;
        }
        // The count starts at 0, so the first presentation makes it 1 and later ones answer 2
        // however high it goes. It is saved before the answer is given out, so that it lasts
        // across runs.
        const int times = ++tournament->second.presented[device];
        self->Save();
        answer.set("presentResult", times == 1 ? 1 : 2);
    });
}

// Without a folder or a stored file the defaults stay: period 0, no rivals and no tournaments.
void RankedTournamentsService::Load() {
    if (stateFolder_.empty()) return;
    const JSON::HashtablePtr state = ReadStateFile(stateFolder_, kStateFile);
    if (!state) return;
    periodId_ = state->getInt("periodId");
    endsAt_ = state->getInt64("endsAt");
    closesAt_ = state->getInt64("closesAt");
    if (const JSON::HashtablePtr rivals = state->getHashtable("rivals"))
        for (const auto& [typeText, value] : *rivals)
            if (const JSON::HashtablePtr kept = value.tryHashtable())
                rivals_[std::atoi(typeText.c_str())] = {CopyOrEmpty(kept->getArrayList("entries")), CopyOrEmpty(kept->getArrayList("users"))};
    const JSON::HashtablePtr tournaments = state->getHashtable("tournaments");
    if (!tournaments) return;
    for (const auto& [idText, value] : *tournaments) {
        const JSON::HashtablePtr kept = value.tryHashtable();
        if (!kept) continue;
        Tournament tournament;
        tournament.type = kept->getInt("type");
        // A list missing from the file becomes an empty one, because null rivals would make the
        // join handler set the tournament up anew with the current period's times.
        tournament.rivals = CopyOrEmpty(kept->getArrayList("rivals"));
        tournament.users = CopyOrEmpty(kept->getArrayList("users"));
        tournament.endsAt = kept->getInt64("endsAt");
        tournament.closesAt = kept->getInt64("closesAt");
        if (const JSON::HashtablePtr scores = kept->getHashtable("scores"))
            for (const auto& [device, levels] : *scores) {
                // The device's map is made before its levels are looked at, so a device that
                // joined without playing is still joined after a restart.
                std::map<int, int>& byLevel = tournament.scores[device];
                if (const JSON::HashtablePtr table = levels.tryHashtable())
                    for (const auto& [level, score] : *table) byLevel[std::atoi(level.c_str())] = score.tryInt().value_or(0);
            }
        if (const JSON::HashtablePtr presented = kept->getHashtable("presented"))
            for (const auto& [device, times] : *presented) tournament.presented[device] = times.tryInt().value_or(0);
        tournaments_[std::atoll(idText.c_str())] = std::move(tournament);
    }
}

// Called with the lock held. Writes the whole state anew each time, in the layout that Load reads,
// with number keys turned into text.
void RankedTournamentsService::Save() const {
    if (stateFolder_.empty()) return;
    auto tournaments = JSON::Hashtable::Make();
    for (const auto& [id, tournament] : tournaments_) {
        auto scores = JSON::Hashtable::Make();
        for (const auto& [device, levels] : tournament.scores) {
            auto byLevel = JSON::Hashtable::Make();
            for (const auto& [level, score] : levels) byLevel->set(std::to_string(level), score);
            // A device without scores is written with an empty table, since its presence here is
            // the record of its having joined.
            scores->set(device, byLevel);
        }
        auto presented = JSON::Hashtable::Make();
        for (const auto& [device, times] : tournament.presented) presented->set(device, times);
        tournaments->set(std::to_string(id), JSON::Hashtable::Make({{"type", tournament.type},
                                                                      {"rivals", CopyOrEmpty(tournament.rivals)},
                                                                      {"users", CopyOrEmpty(tournament.users)},
                                                                      {"scores", scores},
                                                                      {"presented", presented},
                                                                      {"endsAt", tournament.endsAt},
                                                                      {"closesAt", tournament.closesAt}}));
    }
    auto rivals = JSON::Hashtable::Make();
    for (const auto& [type, kept] : rivals_)
        rivals->set(std::to_string(type), JSON::Hashtable::Make({{"entries", CopyOrEmpty(kept.first)}, {"users", CopyOrEmpty(kept.second)}}));
    SaveStateFile(stateFolder_, kStateFile,
                   JSON::Hashtable::Make({{"periodId", periodId_}, {"endsAt", endsAt_}, {"closesAt", closesAt_}, {"rivals", rivals}, {"tournaments", tournaments}}));
}

}  // namespace peers
