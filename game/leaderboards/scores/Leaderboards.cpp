/*
 * Keeps two maps by leaderboard id, the device's own bests and the cached cloud lists, and mirrors
 * both to secured preferences as JSON. A new best is written to both maps first and then sent by a
 * single submission loop, which marks a record as submitted once the service accepts it. A fetch
 * replaces the cached lists and lays a still unsent best over them. The coroutines give up control
 * while a request runs, so they look records up again afterwards instead of trusting what they
 * read before. Signing out empties the cloud cache but keeps the local bests.
 */
#include "game/leaderboards/scores/Leaderboards.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "core/fibers/FiberCtrl.h"
#include "game/leaderboards/scores/LeaderboardsAccount.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "services/web/api/RequestFactory.h"
#include "services/web/records/LeaderboardRecords.h"

namespace VantrelModules::PuzzleCloud {

namespace Api = VantrelCloud::Api;
using Vantrel::CloudScore;
using Vantrel::LocalScore;
using VantrelCloud::RequestManagement::RequestPriority;

namespace {

// The whole name must be a number that fits an int: "12" gives 12, while "", "12a", " 12" and an
// overflowing number give none.
std::optional<int> LeaderboardId(std::string_view name) {
    int id = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
    if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
    return id;
}

// Text goes through the JSON writer so that quotes and backslashes are escaped; numbers and
// booleans need no escaping and are appended directly.
void AppendText(std::string& out, const std::string& text) { out += JSON::MiniJsonExtensions::toJson(JSON::JsonValue(text)); }

// Each member of the stored table whose name is a leaderboard id; nothing for an empty or
// unreadable text.
template <class Visit> void ForEachLeaderboard(std::string_view text, Visit visit) {
    const JSON::HashtablePtr table = text.empty() ? nullptr : JSON::MiniJsonExtensions::hashtableFromJson(text);
    if (!table) return;
    for (const auto& [name, value] : *table)
        if (const auto id = LeaderboardId(name)) visit(*id, value);
}

// A missing member, a JSON null and a value of another kind all read as none, which matches the
// null written for a cloud score without a user.
std::optional<std::string> TextMember(const JSON::Hashtable& record, std::string_view key) {
    const JSON::JsonValue* member = record.find(key);
    const std::string* text = member ? member->tryString() : nullptr;
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

void AppendKey(std::string& out, int id) {
    out += '"';
    out += std::to_string(id);
    out += "\":";
}

}  // namespace

Leaderboards::Leaderboards(std::shared_ptr<IAccount> account, std::shared_ptr<Api::IRequestFactory> requestFactory)
    : account(std::move(account)), requestFactory(std::move(requestFactory)) {
    // The parameters share the members' names and have been moved from by now, so the check must
    // go through this-> to see the pointers that were kept.
    if (!this->account || !this->requestFactory) throw std::invalid_argument("The leaderboards need the account and the request factory");
    localScores = DecodeLocalScores(VantrelPrefStore::GetSecuredString(kLocalScoresKey, ""));
    cachedCloudScores = DecodeCloudScores(VantrelPrefStore::GetSecuredString(kCachedCloudScoresKey, ""));
    // Subscribed after both maps are loaded, since the handler reads the local bests and may clear
    // the cache.
    userChanged = this->account->UserChanged().Subscribe([this] { OnUserChanged(); });
}

// ---- stored forms ------------------------------------------------------------------------------

std::string Leaderboards::EncodeLocalScores(const std::map<int, LocalScore>& scores) {
    // One best of 4500 on leaderboard 12 by user "abc" becomes
    // {"12":{"l":12,"s":4500,"v":0,"sc":false,"u":"abc"}}. The short member names must match those
    // in DecodeLocalScores, or stored bests are lost on the next start.
    std::string out = "{";
    for (const auto& [id, score] : scores) {
        // Longer than the opening brace means an entry is already there, so a comma is due.
        if (out.size() > 1) out += ',';
        AppendKey(out, id);
        out += "{\"l\":" + std::to_string(score.Leaderboard) + ",\"s\":" + std::to_string(score.Score) +
               ",\"v\":" + std::to_string(score.VideoId) + ",\"sc\":" + (score.SubmittedToCloud ? "true" : "false");
        if (score.cloudUserId) {
            out += ",\"u\":";
            AppendText(out, *score.cloudUserId);
        }
        out += '}';
    }
    return out + '}';
}

std::map<int, LocalScore> Leaderboards::DecodeLocalScores(std::string_view text) {
    std::map<int, LocalScore> scores;
    ForEachLeaderboard(text, [&scores](int id, const JSON::JsonValue& value) {
        const JSON::HashtablePtr record = value.tryHashtable();
        if (!record) return;
        LocalScore& score = scores[id];
        score.Leaderboard = record->getInt("l");
        score.Score = record->getInt("s");
        score.VideoId = record->getInt("v");
        score.SubmittedToCloud = record->getBool("sc");
        score.cloudUserId = TextMember(*record, "u");
    });
    return scores;
}

std::string Leaderboards::EncodeCloudScores(const std::map<int, CloudScores>& scores) {
    std::string out = "{";
    for (const auto& [id, list] : scores) {
        if (out.size() > 1) out += ',';
        AppendKey(out, id);
        out += '[';
        for (std::size_t i = 0; i < list.size(); ++i) {
            const CloudScore& score = list[i];
            if (i > 0) out += ',';
            out += "{\"leaderboard\":" + std::to_string(score.Leaderboard) + ",\"score\":" + std::to_string(score.Score) +
                   ",\"videoId\":" + std::to_string(score.VideoId) + ",\"userId\":";
            if (score.UserId)
                AppendText(out, *score.UserId);
            else
                out += "null";
            out += '}';
        }
        out += ']';
    }
    return out + '}';
}

std::map<int, Leaderboards::CloudScores> Leaderboards::DecodeCloudScores(std::string_view text) {
    std::map<int, CloudScores> scores;
    ForEachLeaderboard(text, [&scores](int id, const JSON::JsonValue& value) {
        const JSON::ArrayListPtr list = value.tryArrayList();
        if (!list) return;
        // Made before the entries are read, so a stored empty array comes back as an empty list
        // and CachedList still tells it from a leaderboard with no list. Entries keep their stored
        // order and are not sorted again.
        CloudScores& decoded = scores[id];
        for (const JSON::JsonValue& entry : *list) {
            const JSON::HashtablePtr record = entry.tryHashtable();
            if (!record) continue;
            CloudScore score;
            score.Leaderboard = record->getInt("leaderboard");
            score.Score = record->getInt("score");
            score.VideoId = record->getInt("videoId");
            score.UserId = TextMember(*record, "userId");
            decoded.push_back(std::move(score));
        }
    });
    return scores;
}

void Leaderboards::StoreLocalScores() { VantrelPrefStore::SetSecuredString(kLocalScoresKey, EncodeLocalScores(localScores)); }

// Writes first and raises the event last, so listeners run when the map and its stored form agree.
void Leaderboards::StoreCachedCloudScores() {
    VantrelPrefStore::SetSecuredString(kCachedCloudScoresKey, EncodeCloudScores(cachedCloudScores));
    cachedCloudScoresChanged.Invoke();
}

// ---- queries -----------------------------------------------------------------------------------

CloudScore* Leaderboards::OwnCachedScore(int leaderboard) {
    if (!account->HasValidCloudUser()) return nullptr;
    const auto list = cachedCloudScores.find(leaderboard);
    if (list == cachedCloudScores.end()) return nullptr;
    const std::string me = account->CloudId();
    // An entry without a user never equals the id. The result points into the cached vector:
    // adding an entry, sorting or replacing the list can leave it dangling or on another player's
    // entry, so look it up again after such a change.
    const auto own = std::find_if(list->second.begin(), list->second.end(), [&me](const CloudScore& s) { return s.UserId == me; });
    return own == list->second.end() ? nullptr : &*own;
}

bool Leaderboards::IsSendableByCurrentUser(const LocalScore& score) {
    return !score.cloudUserId || *score.cloudUserId == account->CloudId();
}

// The higher of the device's best and the player's cached cloud score: 400 here and 900 in the
// cache give 900. With neither, the answer is 0.
int Leaderboards::GetBestScore(int leaderboard) {
    const auto local = localScores.find(leaderboard);
    const int best = local == localScores.end() ? 0 : local->second.Score;
    const CloudScore* own = OwnCachedScore(leaderboard);
    return own ? std::max(best, own->Score) : best;
}

Leaderboards::CloudScores Leaderboards::GetCachedCloudScores(int leaderboard) {
    const CloudScores* list = CachedList(leaderboard);
    return list ? *list : CloudScores{};
}

// Adding other leaderboards leaves the pointer valid, as map nodes do not move, but a fetch
// changes the list behind it and signing out destroys it. GetCachedCloudScores returns a copy for
// callers that keep the result.
const Leaderboards::CloudScores* Leaderboards::CachedList(int leaderboard) const {
    const auto list = cachedCloudScores.find(leaderboard);
    return list == cachedCloudScores.end() ? nullptr : &list->second;
}

std::optional<CloudScore> Leaderboards::GetFirstFriendScoreBetterThan(int score, int leaderboard) {
    const CloudScores* list = CachedList(leaderboard);
    if (!list) return std::nullopt;
    const CloudScore* own = OwnCachedScore(leaderboard);
    for (const CloudScore& entry : *list) {
        // Takes the first match in list order: with 900, 700, 500 and a score of 600 the answer is
        // 900. The player's own entry is skipped by address, which works because both pointers
        // refer to the same vector.
        if (entry.Score > score && &entry != own) return entry;
    }
    return std::nullopt;
}

int Leaderboards::GetNumberOfScores(int) {
    // Counts leaderboards, not entries. One leaderboard can be in both maps, so the larger size is
    // taken instead of the sum: 3 local and 5 cached give 5 when signed in, 3 when signed out.
    const int local = static_cast<int>(localScores.size());
    return account->HasValidCloudUser() ? std::max(local, static_cast<int>(cachedCloudScores.size())) : local;
}

int Leaderboards::GetPlacement(int leaderboard) {
    const CloudScores* list = CachedList(leaderboard);
    const CloudScore* own = OwnCachedScore(leaderboard);
    if (!list || !own) return -1;
    // The own entry lies inside this list, so the pointer difference is its index: the third entry
    // gives 2 + 1 = 3. No list or no own entry gives -1.
    return static_cast<int>(own - list->data()) + 1;
}

// ---- scores ------------------------------------------------------------------------------------

void Leaderboards::SortByScore(CloudScores& scores) {
    // Stable, so equal scores keep the order they came in and every run shows the same list.
    std::stable_sort(scores.begin(), scores.end(), [](const CloudScore& a, const CloudScore& b) { return a.Score > b.Score; });
}

void Leaderboards::SubmitScore(int score, int leaderboard) {
    auto [local, added] = localScores.try_emplace(leaderboard);
    if (added) local->second.Leaderboard = leaderboard;
    const bool signedIn = account->HasValidCloudUser();
    CloudScore* own = signedIn ? OwnCachedScore(leaderboard) : nullptr;
    if (local->second.Score >= score) return;
    if (own) {
        // A cached score at least as good ends the call before anything is stored: with 300 on the
        // device and 900 in the cache, a new 500 changes neither.
        if (own->Score >= score) return;
        own->Score = score;
        own->VideoId = 0;
        // Sorting moves entries, so the own pointer may refer to someone else from here on and is
        // not used again.
        SortByScore(cachedCloudScores[leaderboard]);
        StoreCachedCloudScores();
    } else if (signedIn) {
        CloudScore mine;
        mine.Leaderboard = leaderboard;
        mine.Score = score;
        mine.UserId = account->CloudId();
        CloudScores& list = cachedCloudScores[leaderboard];
        list.push_back(std::move(mine));
        SortByScore(list);
        StoreCachedCloudScores();
    }
    local->second.Score = score;
    local->second.SubmittedToCloud = false;
    // Stamps the best with its maker, so that another user who signs in later does not send it. A
    // best made signed out has no stamp and may be sent by whoever signs in next.
    local->second.cloudUserId = signedIn ? std::optional<std::string>(account->CloudId()) : std::nullopt;
    StoreLocalScores();
    if (signedIn) StartSubmitting();
}

void Leaderboards::SubmitVideoIdForScore(int score, int leaderboard, int videoId) {
    const auto local = localScores.find(leaderboard);
    if (local == localScores.end()) return;
    const bool signedIn = account->HasValidCloudUser();
    const CloudScore* own = signedIn ? OwnCachedScore(leaderboard) : nullptr;
    LocalScore& record = local->second;
    // The id is taken only while the record still holds the score the video belongs to: an id for
    // 500 is ignored once the best is 700, or once the player's cached score is above 500. Taking
    // it marks the record unsent, so the loop picks it up again.
    if (record.Score == score && record.Leaderboard == leaderboard && (!own || own->Score <= score)) {
        record.VideoId = videoId;
        record.SubmittedToCloud = false;
        StoreLocalScores();
    }
    if (signedIn) StartSubmitting();
}

// Needs an object already owned by a shared pointer; otherwise shared_from_this throws.
void Leaderboards::StartSubmitting() { Fibers::FiberCtrl::Pool().Run(SubmitLocalScores(shared_from_this())); }

Fibers::Coroutine Leaderboards::SubmitLocalScoresCr() { return SubmitLocalScores(shared_from_this()); }

// Static, with the owner passed by value: the coroutine frame keeps its own copy of the pointer,
// whereas a member coroutine would hold only a bare this across its suspensions.
Fibers::Coroutine Leaderboards::SubmitLocalScores(std::shared_ptr<Leaderboards> self) {
    if (self->submitLocalScoresInProgress) co_return;
    self->submitLocalScoresInProgress = true;
    // Cleared however the loop ends, a terminated fiber included.
    Fibers::OnExitHandler clear = [self] { self->submitLocalScoresInProgress = false; };
    co_yield Fibers::OnExit(std::move(clear));
    auto loop = SubmissionLoop(self);
    co_yield std::move(loop);
}

Fibers::Coroutine Leaderboards::SubmissionLoop(std::shared_ptr<Leaderboards> self) {
    while (self->account->HasValidCloudUser()) {
        // Searched from the start on each pass, so bests added or raised during the last request
        // are seen too. Records stamped with another user are passed over and stay unsent.
        auto next = std::find_if(self->localScores.begin(), self->localScores.end(), [&self](const auto& entry) {
            return !entry.second.SubmittedToCloud && self->IsSendableByCurrentUser(entry.second);
        });
        if (next == self->localScores.end()) co_return;
        const int leaderboard = next->first;
        // Copied before the request, because the record may be raised while the fiber waits.
        const int sentScore = next->second.Score;
        auto parameters = std::make_shared<Api::LeaderboardSubmitParameters>();
        parameters->Score = std::make_shared<Api::LeaderboardSubmitDTO>();
        parameters->Score->Leaderboard = next->second.Leaderboard;
        parameters->Score->Score = sentScore;
        auto request = self->requestFactory->CreateLeaderboardsSubmitRequest(std::move(parameters), RequestPriority::Default);
        auto execution = request->Execute();
        co_yield std::move(execution);
        const auto response = request->GetResponse();
        // The service did not take it: the best waits for the next trigger, and the loop ends
        // rather than asking again at once.
        if (!response || !response->WasSuccessful()) co_return;
        const auto& result = response->GetResult();
        if (const auto answered = result && *result ? (*result)->Score : nullptr) {
            const auto list = self->cachedCloudScores.find(answered->Leaderboard);
            if (list != self->cachedCloudScores.end()) {
                const auto cached = std::find_if(list->second.begin(), list->second.end(),
                                                 [&answered](const CloudScore& s) { return s.UserId == answered->UserId; });
                // Only ever raised: if the player reached 900 while 700 was being sent, the answer
                // of 700 must not pull the cached entry down.
                if (cached != list->second.end() && answered->Score > cached->Score) {
                    cached->Score = answered->Score;
                    self->StoreCachedCloudScores();
                }
            }
        }
        const auto record = self->localScores.find(leaderboard);
        // Marks the record only if it still holds what was sent. If 700 went out and the best is
        // now 900, it stays unsent and the next pass sends 900.
        if (record != self->localScores.end() && record->second.Score == sentScore) {
            record->second.SubmittedToCloud = true;
            // Sent: whose it was no longer matters.
            record->second.cloudUserId.reset();
            self->StoreLocalScores();
        }
    }
}

Fibers::Coroutine Leaderboards::UpdateCachedCloudScoresCr(int leaderboard) { return UpdateCachedCloudScores(shared_from_this(), leaderboard); }

Fibers::Coroutine Leaderboards::UpdateCachedCloudScores(std::shared_ptr<Leaderboards> self, int leaderboard) {
    if (!self->account->HasValidCloudUser()) co_return;
    auto parameters = std::make_shared<Api::LeaderboardsGetParameters>();
    parameters->Leaderboard = leaderboard;
    auto request = self->requestFactory->CreateLeaderboardsGetRequest(std::move(parameters), RequestPriority::Default);
    auto execution = request->Execute();
    co_yield std::move(execution);
    const auto response = request->GetResponse();
    if (!response || !response->WasSuccessful()) co_return;
    // Noted for the leaderboard asked for as soon as the service answers, even if the answer
    // carries no scores.
    self->fetchedThisRun.insert(leaderboard);
    const auto& result = response->GetResult();
    if (result && *result && (*result)->Scores) {
        // The answer maps names to lists and may hold several leaderboards. Each numeric name is
        // merged under its own id, and other names are skipped.
        for (const auto& [name, list] : *(*result)->Scores) {
            const auto id = LeaderboardId(name);
            if (!id) continue;
            CloudScores fetched;
            fetched.reserve(list.size());
            for (const auto& dto : list) {
                if (!dto) continue;
                CloudScore score;
                score.Leaderboard = dto->Leaderboard;
                score.Score = dto->Score;
                score.UserId = dto->UserId;
                fetched.push_back(std::move(score));
            }
            self->MergeFetched(*id, std::move(fetched));
        }
    }
    // Stored once after all lists are merged, so listeners are told once per answer.
    self->StoreCachedCloudScores();
}

void Leaderboards::MergeFetched(int leaderboard, CloudScores fetched) {
    // Replaces the old list completely, so entries missing from the answer disappear. The own
    // score is looked up only afterwards, in the new list.
    CloudScores& list = cachedCloudScores[leaderboard] = std::move(fetched);
    const auto local = localScores.find(leaderboard);
    if (local == localScores.end() || local->second.SubmittedToCloud || !account->HasValidCloudUser() ||
        !IsSendableByCurrentUser(local->second))
        return;
    // The service has not had this best yet: the list shows it as it will stand.
    if (CloudScore* own = OwnCachedScore(leaderboard)) {
        // With an unsent best of 800, a fetched 500 is raised to 800 and the list sorted again,
        // while a fetched 900 stays and the list keeps the service's order.
        if (own->Score >= local->second.Score) return;
        own->Score = local->second.Score;
    } else {
        CloudScore mine;
        mine.Leaderboard = leaderboard;
        mine.Score = local->second.Score;
        mine.UserId = account->CloudId();
        list.push_back(std::move(mine));
    }
    SortByScore(list);
}

void Leaderboards::OnUserChanged() {
    if (account->HasValidCloudUser()) {
        StartSubmitting();
        return;
    }
    // The empty text decodes to an empty map, so the next start finds no cached lists. The local
    // bests are left alone and can still be sent after a sign-in.
    VantrelPrefStore::SetSecuredString(kCachedCloudScoresKey, "");
    cachedCloudScores.clear();
    cachedCloudScoresChanged.Invoke();
}

std::shared_ptr<Foundation::ISystem> PuzzleCloudSystemBuilder::Build() {
    auto system = std::make_shared<PuzzleCloudSystem>();
    // Made through make_shared because submitting and fetching call shared_from_this. The
    // constructor reads the stored maps, so the leaderboards have their scores as soon as the
    // system is returned.
    system->leaderboards = std::make_shared<Leaderboards>(std::make_shared<AccountOverSignedInUser>(account), requestFactory);
    return system;
}

}  // namespace VantrelModules::PuzzleCloud
