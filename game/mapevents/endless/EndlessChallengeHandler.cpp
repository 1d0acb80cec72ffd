/*
 * Runs the endless challenge from activation to its end and keeps the best rows and the stored
 * leaderboard. The map popups and the map button start the flows, which ask the feature manager
 * for the active instance, reach the service through cloud_ and open screens through
 * services_.views. Best rows live in the feature manager's custom data, the leaderboard in
 * persistedState_. An instance must be activated before a request is made, because its id names
 * the tournament. The join and leaderboard flows are static coroutines that hold the handler by
 * shared_ptr, so it outlasts their waits.
 */
#include "game/mapevents/endless/EndlessChallengeHandler.h"

#include <algorithm>
#include <stdexcept>

#include "core/reflection/Registry.h"
#include "game/levels/ILevelDatabaseCollection.h"
#include "game/levels/LevelMetaData.h"
#include "game/mapevents/endless/EndlessChallengeAnalytics.h"
#include "game/mapevents/endless/EndlessChallengeSetup.h"
#include "game/powers/endless/EndlessChallengeLevelDatabase.h"
#include "game/powers/endless/EndlessChallengeSessionStats.h"
#include "runtime/json/NumberFormat.h"
#include "services/liveops/abtests/GameAbTests.h"
#include "services/liveops/features/handlers/FeatureHandlerAttributes.h"
#include "services/liveops/features/manager/IFeatureManager.h"
#include "services/localisation/L.h"
#include "services/sync/settings/IUserSettings.h"

namespace VantrelModules::PuzzleGames::EndlessChallenge {

namespace L10n = VantrelModules::Localization;

namespace {

std::string Fill(std::string text, const std::string& value) {
    // The search resumes behind the inserted value, so a value that itself contained {0} could not
    // loop forever. With "2.5" in kNotificationText the mark is found at 14 and the search goes on
    // at 17.
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size())) text.replace(at, 3, value);
    return text;
}

// Copies the metadata's checkpoint into the board's own type. The cast keeps the bonus integer as
// it is, so the enum's numbers are part of the metadata format: renumbering them would change what
// existing checkpoints give.
powers::EndlessChallengeCheckpointData ToBoard(const Data::EndlessChallengeCheckpointData& data) {
    powers::EndlessChallengeCheckpointData checkpoint;
    checkpoint.PositionAtRow = data.PositionAtRow;
    for (const Data::EndlessChallengeBonus& bonus : data.EndlessChallengeBonuses)
        checkpoint.EndlessChallengeBonuses.push_back({static_cast<powers::EndlessChallengeBonusType>(bonus.Type), bonus.Amount});
    for (const Data::ItemAmount& item : data.InventoryBonuses) checkpoint.InventoryBonuses.push_back({item.ItemId, item.Amount});
    return checkpoint;
}

}  // namespace

void EndlessChallengeHandler::Describe(core::reflection::Registry& registry) {
    registry.Class<EndlessChallengeHandler>()
        .Implements<FM::IFeatureTypeHandler>()
        .Attribute(FM::DisplayNameAttribute{"Endless Challenge"})
        .Attribute(FM::MainMapFeatureAttribute{});
}

// featureManager_ is initialised from services_, not from the moved-from parameter, and relies on
// services_ being declared first. The config, deviceId and userId functions are not checked, as
// their readers fall back to a default config or an empty id.
EndlessChallengeHandler::EndlessChallengeHandler(EndlessChallengeServices services)
    : services_(std::move(services)), featureManager_(services_.featureManager) {
    if (!services_.featureManager) throw std::invalid_argument("featureManager");
    if (!services_.requestFactory) throw std::invalid_argument("requestFactory");
    if (!services_.levelDatabases) throw std::invalid_argument("levelDatabases");
    if (!services_.views) throw std::invalid_argument("views");
    if (!services_.abTestGroup) throw std::invalid_argument("abTestGroup");
    if (!services_.analytics) throw std::invalid_argument("analytics");
    if (!services_.userSettings) throw std::invalid_argument("userSettings");
    if (!services_.farthestUnlockedLevelHumanNumber) throw std::invalid_argument("farthestUnlockedLevelHumanNumber");
    // Held weakly: the feature manager holds the handler, and the analytics and the user
    // settings are the run's, which outlive it.
    analytics_ = services_.analytics;
    userSettings_ = services_.userSettings;
    // From here on these three fields are null; the rest of the class must lock the weak members
    // instead and cope with a failed lock.
    services_.featureManager.reset();
    services_.analytics.reset();
    services_.userSettings.reset();
    // The raw `this` is enough because the handler owns cloud_, and RunJoin and RunLeaderboard
    // hold the handler while they use it.
    cloud_ = std::make_unique<EndlessChallengeCloud>(services_.requestFactory, [this] { return ActiveInstanceId(); });
}

std::shared_ptr<EndlessChallengeHandler> EndlessChallengeHandler::Create(EndlessChallengeServices services, placements::IMapPopupManager& mapPopups) {
    auto handler = std::make_shared<EndlessChallengeHandler>(std::move(services));
    // The popups get a weak pointer so that the popup manager does not prolong the handler's life.
    // Once the handler is gone, their ShouldShow gives false.
    const std::weak_ptr<EndlessChallengeHandler> weak = handler;
    mapPopups.RegisterPopupObject(std::make_shared<Popups::EndlessChallengeStartPopup>(weak));
    mapPopups.RegisterPopupObject(std::make_shared<Popups::EndlessChallengeReminderPopup>(weak));
    mapPopups.RegisterPopupObject(std::make_shared<Popups::EndlessChallengeEndPopup>(weak));
    return handler;
}

void EndlessChallengeHandler::MergeFeatureInstanceStates(EndlessChallengeInstanceCustomData& toMerge, const EndlessChallengeInstanceCustomData* current,
                                                         const EndlessChallengeInstanceCustomData* cloud) {
    // The higher row wins, so a merge never loses a record on either side; a missing state counts
    // as 0. Current 40 and cloud 55 give 55, current 40 and no cloud state give 40. What toMerge
    // held before is overwritten.
    toMerge.HighestRow = std::max(current ? current->HighestRow : 0, cloud ? cloud->HighestRow : 0);
}

void EndlessChallengeHandler::MergeFeatureTypeState(EndlessChallengeCustomData& toMerge, const EndlessChallengeCustomData* current,
                                                    const EndlessChallengeCustomData* cloud) {
    toMerge.AllTimeHighestRow = std::max(current ? current->AllTimeHighestRow : 0, cloud ? cloud->AllTimeHighestRow : 0);
}

void EndlessChallengeHandler::FeatureRemovedFromDashboard(const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instance) {
    const auto feature = instance ? instance->FeatureData() : nullptr;
    if (!feature) return;
    // Only the end time is moved; the instance is not deactivated here. That is left to EndStep or
    // RunLeaderboard, which show the end popup first.
    feature->SetEndUnixTime(1);
    SaveLocal();
}

JSON::HashtablePtr EndlessChallengeHandler::UpgradeMetaData(JSON::HashtablePtr, std::int32_t, std::int32_t) {
    throw std::logic_error("The endless challenge has no metadata version to upgrade from");
}

std::optional<FM::FeatureNotificationSettings> EndlessChallengeHandler::GetFeatureNotificationSettings() { return Config().FeatureNotificationSettings; }

std::string EndlessChallengeHandler::GetNotificationText(const runtime::util::TimeSpan& timeSpan,
                                                         const std::shared_ptr<FM::ActivatedFeatureInstanceData>&) {
    return Fill(L10n::L::Get(kNotificationText), JSON::FormatGeneral(timeSpan.TotalHours()));
}

EndlessChallengeConfig EndlessChallengeHandler::Config() const { return services_.config ? services_.config() : EndlessChallengeConfig{}; }

std::shared_ptr<FM::ActivatedFeatureInstanceData> EndlessChallengeHandler::Active() const {
    const auto manager = featureManager_.lock();
    // The manager takes the handler as a non-const reference to tell which feature is meant, hence
    // the const_cast in this and the other const queries.
    return manager ? manager->GetActivatedFeature(const_cast<EndlessChallengeHandler&>(*this)) : nullptr;
}

std::shared_ptr<EndlessChallengeInstanceCustomData> EndlessChallengeHandler::ActiveData() const {
    const auto instance = Active();
    // Null stands for no manager, no active instance, or custom data of another type. Callers use
    // this one test to find out whether there is a row to read or write.
    return instance ? std::dynamic_pointer_cast<EndlessChallengeInstanceCustomData>(instance->GetCustomInstanceData()) : nullptr;
}

// Unlike ActiveData, this does not ask for an active instance: the all-time row belongs to the
// feature type and not to one instance.
std::shared_ptr<EndlessChallengeCustomData> EndlessChallengeHandler::TypeData() const {
    const auto manager = featureManager_.lock();
    return manager ? std::dynamic_pointer_cast<EndlessChallengeCustomData>(
                         manager->GetFeatureTypeCustomData(const_cast<EndlessChallengeHandler&>(*this)))
                   : nullptr;
}

std::shared_ptr<EndlessChallengeMetaData> EndlessChallengeHandler::ActiveMetaData() const {
    const auto instance = Active();
    const auto manager = featureManager_.lock();
    return instance && manager ? manager->GetFeatureInstanceMetaData<EndlessChallengeMetaData>(instance->FeatureData()) : nullptr;
}

void EndlessChallengeHandler::SaveLocal() const {
    if (const auto settings = userSettings_.lock()) settings->SaveLocalSettings();
}

std::string EndlessChallengeHandler::ActiveInstanceId() const {
    const auto instance = Active();
    return instance ? instance->Id() : std::string();
}

bool EndlessChallengeHandler::IsEndlessChallengeActive() const {
    // Switching the section off hides a running instance without deactivating it. HighestRow and
    // ShouldDeactivateFeature do not look at the switch.
    if (!Config().IsActive) return false;
    const auto manager = featureManager_.lock();
    return manager && manager->HasActiveFeature(const_cast<EndlessChallengeHandler&>(*this));
}

int EndlessChallengeHandler::HighestRow() const {
    const auto data = ActiveData();
    return data ? data->HighestRow : 0;
}

// Overwrites without comparing or saving, so it can also lower the row. TrySetHighestRow is the
// way to record a played result.
void EndlessChallengeHandler::SetHighestRow(int row) {
    if (const auto data = ActiveData()) data->HighestRow = row;
}

int EndlessChallengeHandler::AllTimeHighestRow() const {
    const auto data = TypeData();
    return data ? data->AllTimeHighestRow : 0;
}

void EndlessChallengeHandler::SetAllTimeHighestRow(int row) {
    if (const auto data = TypeData()) data->AllTimeHighestRow = row;
}

int EndlessChallengeHandler::SecondsLeft() const {
    const auto manager = featureManager_.lock();
    // The -1 keeps "no instance" apart from an instance whose time has run out, which has 0
    // seconds left.
    if (!manager || !Active()) return -1;
    return manager->GetStabilizedTimeLeftToFeatureDurationEnd(const_cast<EndlessChallengeHandler&>(*this));
}

std::string EndlessChallengeHandler::GetTimeRemainingForEndlessChallengeAsString() const {
    return L10n::L::FormatSecondsAsColumnSeparated(SecondsLeft(), L10n::L::Get("Ended"), L10n::TimeFormatOptions::None);
}

std::string EndlessChallengeHandler::DeviceId() const { return services_.deviceId ? services_.deviceId() : std::string(); }
std::string EndlessChallengeHandler::UserId() const { return services_.userId ? services_.userId() : std::string(); }

// Builds fresh copies in the metadata's order, so the board keeps no hold on the manager's data.
// Without an active instance the list is empty.
std::vector<powers::EndlessChallengeCheckpointData> EndlessChallengeHandler::GetCheckPointsData() const {
    std::vector<powers::EndlessChallengeCheckpointData> checkpoints;
    if (const auto metaData = ActiveMetaData())
        for (const Data::EndlessChallengeCheckpointData& data : metaData->EndlessChallengeCheckpoints) checkpoints.push_back(ToBoard(data));
    return checkpoints;
}

std::optional<powers::EndlessChallengeBonusInfo> EndlessChallengeHandler::GetBonusInfo(powers::EndlessChallengeBonusType type) const {
    for (const powers::EndlessChallengeBonusInfo& info : services_.bonusInfos)
        if (info.type == type) return info;
    return std::nullopt;
}

// Records a row only when it beats the instance's best, and only then compares it with the
// all-time best. With 30 and 50 stored, row 40 changes the instance alone, row 60 changes both,
// and row 30 neither changes nor saves anything.
void EndlessChallengeHandler::TrySetHighestRow(int row) {
    const auto data = ActiveData();
    if (!data || row <= data->HighestRow) return;
    data->HighestRow = row;
    // Saved before the type data is looked up, so the instance's record is written even when the
    // function returns early below.
    SaveLocal();
    const auto type = TypeData();
    if (!type || row <= type->AllTimeHighestRow) return;
    type->AllTimeHighestRow = row;
    SaveLocal();
}

bool EndlessChallengeHandler::ShouldDeactivateFeature() const {
    const auto manager = featureManager_.lock();
    return manager && manager->ShouldDeactivateFeature(const_cast<EndlessChallengeHandler&>(*this));
}

// Logs one played event and sends nothing to the leaderboard; RunLeaderboard submits the score.
// Nothing is logged once the analytics or the active instance is gone.
Fibers::Coroutine EndlessChallengeHandler::SubmitAndUpdateAfterPlayedLevel(std::string sessionId, powers::EndlessChallengeSessionStats stats,
                                                                           int rowsCleared, powers::EndlessAttemptFigures figures) {
    const auto analytics = analytics_.lock();
    if (!analytics || !ActiveData()) co_return;
    Analytics::EndlessChallengePlayedEvent event;
    event.RowReached = rowsCleared;
    // Both best rows are read now, so they include this attempt only if TrySetHighestRow has
    // already been called for it.
    event.LeaderboardRowBest = HighestRow();
    event.RowBest = AllTimeHighestRow();
    event.LeaderboardRank = 0;
    event.CheckpointsReached = stats.CheckpointsReached();
    event.PindleJarSmall = stats.PindleJarSmall();
    event.PindleJarFillUp = stats.PindleJarFilUp();
    event.BoosterRainbow = stats.BoosterRainbow();
    event.BoosterFinalPower = stats.BoosterFinalPower();
    event.Coins = stats.Coins();
    event.ExtraMoves = stats.ExtraMoves();
    event.MissionPops = figures.goodMoves;
    // The total is rebuilt from its two parts: 18 moves used and 7 balls left give 25.
    event.MovesTotal = figures.movesUsed + figures.ballsLeft;
    event.MovesUsed = figures.movesUsed;
    event.Levelsecondsplayed = static_cast<int>(figures.secondsPlayed);
    event.PregameBoostersUsed = figures.pregameBoostersUsed;
    event.IngameBoostersUsed = figures.ingameBoostersUsed;
    event.SetLevelPlayingParameters(std::move(sessionId));
    analytics->LogEvent(event, VantrelModules::Analytics::IAnalytics::kNoTimestampOverride, std::nullopt);
}

Fibers::Coroutine EndlessChallengeHandler::TryShowLeaderboard(bool waitUntilClosed, std::shared_ptr<bool> shown) {
    // The shared_ptr is passed as a parameter because a coroutine keeps its parameters in its
    // frame, while a bare `this` would not keep the handler alive. shared_from_this needs a
    // handler already owned by a shared_ptr, as Create makes it.
    return RunLeaderboard(shared_from_this(), waitUntilClosed, std::move(shown));
}

Fibers::Coroutine EndlessChallengeHandler::RunLeaderboard(std::shared_ptr<EndlessChallengeHandler> self, bool waitUntilClosed,
                                                          std::shared_ptr<bool> shown) {
    // Cleared first, so that the early exits below report that no leaderboard was shown.
    if (shown) *shown = false;
    // Tested before any request, so an instance whose time is up gets no further score.
    // Deactivation waits until the end view has closed, which leaves the instance in place while
    // the view is open.
    if (self->ShouldDeactivateFeature()) {
        co_yield self->services_.views->ShowEndPopupView();
        self->DeactivateEndlessChallenge();
        co_return;
    }
    // The instance may have gone (a merge that ended it) while the level was played.
    if (!self->ActiveData()) co_return;
    self->services_.views->ShowProgressView(L10n::L::Get("Loading..."));
    auto response = std::make_shared<EndlessChallengeResponse>();
    // The score goes first so that the status asked for next can take it into account. Both
    // requests share one response: a failed submit skips the status, and since a success leaves
    // the code alone, 0 afterwards means that both succeeded.
    co_yield self->cloud_->SubmitScore(self->HighestRow(), response);
    if (response->ReturnCode == RM::ReturnCode(0)) co_yield self->cloud_->GetStatus(response);
    // Closed on success and failure alike, and awaited, so the progress view is gone before the
    // leaderboard opens.
    co_yield self->services_.views->CloseProgressView();
    const bool connected = response->ReturnCode == RM::ReturnCode(0);
    // After a failure the stored leaderboard stays as it was, and the view below still opens, with
    // the player's own row only.
    if (connected) {
        self->persistedState_.UpdateState(response->Entries, response->Users, response->Entry, self->DeviceId(), self->UserId());
        self->SaveLocal();
    }
    if (shown) *shown = true;
    co_yield self->services_.views->ShowLeaderboardView(connected, waitUntilClosed);
}

std::optional<levels::LevelProxy> EndlessChallengeHandler::EndlessLevel() const {
    const auto database = services_.levelDatabases->GetLevelDatabase(levels::MapIdentifier(std::string(powers::EndlessChallengeLevelDatabase::MapId)));
    if (!database) return std::nullopt;
    // With exactly one stub the A/B group is not even asked, and level 0 is used. With two stubs,
    // a group that wants the alternative gets level 1.
    const bool alternative = database->levelStubs.size() != 1 && services_.abTestGroup->ShouldUseAlternativeLevel();
    return database->GetLevel(alternative ? 1 : 0);
}

bool EndlessChallengeHandler::ShouldActivateEndlessChallenge() const {
    // Read once, so that the switch and the required level come from the same section.
    const EndlessChallengeConfig config = Config();
    if (!config.IsActive) return false;
    // The required level itself is enough: with 30 required, 30 passes and 29 does not.
    if (services_.farthestUnlockedLevelHumanNumber() < config.LevelRequiredForEndlessChallenge) return false;
    const auto manager = featureManager_.lock();
    return manager && manager->CanActivateFeature(const_cast<EndlessChallengeHandler&>(*this));
}

void EndlessChallengeHandler::ActivateEndlessChallenge() {
    const auto manager = featureManager_.lock();
    // Only the manager's own condition is repeated here; the switch and the level requirement are
    // for the caller to check through ShouldActivateEndlessChallenge.
    if (!manager || !manager->CanActivateFeature(*this)) return;
    // Must come before the join, whose request takes its tournament id from the active instance
    // and would otherwise find an empty one. The join runs in the background so that the start
    // popup need not wait for the network.
    manager->ActivateFeature(*this);
    services_.views->RunInBackground(Join());
}

void EndlessChallengeHandler::DeactivateEndlessChallenge() {
    if (const auto manager = featureManager_.lock()) manager->DeactivateFeature(*this);
}

Fibers::Coroutine EndlessChallengeHandler::Join() { return RunJoin(shared_from_this()); }

Fibers::Coroutine EndlessChallengeHandler::RunJoin(std::shared_ptr<EndlessChallengeHandler> self) {
    auto response = std::make_shared<EndlessChallengeResponse>();
    co_yield self->cloud_->Join(self->services_.farthestUnlockedLevelHumanNumber(), response);
    // A failed join changes nothing and is not tried again here; the instance stays active and the
    // player can go on playing.
    if (response->ReturnCode != RM::ReturnCode(0)) co_return;
    self->persistedState_.UpdateState(response->Entries, response->Users, response->Entry, self->DeviceId(), self->UserId());
    self->SaveLocal();
}

void EndlessChallengeHandler::StartFlow() {
    const std::optional<levels::LevelProxy> level = EndlessLevel();
    // The endless play flow is pushed only for a level with endless metadata. With no level, or
    // one of another kind, the call does nothing.
    if (!level || !std::dynamic_pointer_cast<levels::EndlessLevelMetaData>(level->GetLevelMetaData())) return;
    services_.views->PushPlayFlow(*level);
}

// Once the time is up the same button leads to the end popup, because RunLeaderboard makes that
// choice.
void EndlessChallengeHandler::MapButtonClicked() { services_.views->RunInBackground(TryShowLeaderboard(true)); }

std::vector<Data::Entry>& EndlessChallengeHandler::GetAllParticipants() {
    std::vector<Data::Entry>& entries = persistedState_.LocalState().Entries;
    // The stable sort keeps players with equal rows in their stored order: 12, 30, 30 becomes 30,
    // 30, 12 with the two 30s not swapped. The stored list itself is reordered, and the returned
    // reference is to that list.
    std::stable_sort(entries.begin(), entries.end(), [](const Data::Entry& a, const Data::Entry& b) { return a.Score.MaxRows > b.Score.MaxRows; });
    return entries;
}

const Data::CloudUser* EndlessChallengeHandler::GetCloudUser(const std::string& userId) { return persistedState_.LocalState().GetUser(userId); }

namespace Popups {

namespace {

// These three conditions are each tested twice: when the popup is queued, and again when its step
// runs, since the state may have changed in between.
bool StartDue(const EndlessChallengeHandler& handler) { return !handler.IsEndlessChallengeActive() && handler.ShouldActivateEndlessChallenge(); }
// ShouldDeactivateFeature separates this from EndDue, so the reminder and the end popup are never
// due at the same moment.
bool ReminderDue(const EndlessChallengeHandler& handler) { return handler.IsEndlessChallengeActive() && !handler.ShouldDeactivateFeature(); }
bool EndDue(const EndlessChallengeHandler& handler) { return handler.Config().IsActive && handler.ShouldDeactivateFeature(); }

Fibers::Coroutine StartStep(std::weak_ptr<EndlessChallengeHandler> weak) {
    const auto handler = weak.lock();
    if (!handler || !StartDue(*handler)) co_return;
    // Activated before the view opens, so that the view finds a running instance with its time
    // left. The locked handler stays alive until the view has closed.
    handler->ActivateEndlessChallenge();
    co_yield handler->Views().ShowStartPopupView();
}

// Ends once the leaderboard is shown, not closed.
Fibers::Coroutine ReminderStep(std::weak_ptr<EndlessChallengeHandler> weak) {
    const auto handler = weak.lock();
    if (!handler || !ReminderDue(*handler)) co_return;
    co_yield handler->TryShowLeaderboard(false);
}

Fibers::Coroutine EndStep(std::weak_ptr<EndlessChallengeHandler> weak) {
    const auto handler = weak.lock();
    if (!handler || !EndDue(*handler)) co_return;
    // The reverse of the start: the view comes first and the instance is deactivated only after it
    // has closed.
    co_yield handler->Views().ShowEndPopupView();
    handler->DeactivateEndlessChallenge();
}

}  // namespace

bool EndlessChallengeStartPopup::ShouldShow() const {
    const auto handler = handler_.lock();
    return handler && StartDue(*handler);
}
void EndlessChallengeStartPopup::TryShowPopup(int, placements::PopupFlow& popupFlow) {
    // Only queues the step; nothing is shown or activated until the popup flow runs it. The step
    // carries the weak pointer, so waiting in the queue does not keep the handler alive.
    if (ShouldShow()) popupFlow.AddPopup(StartStep(handler_));
}

bool EndlessChallengeReminderPopup::ShouldShow() const {
    const auto handler = handler_.lock();
    return handler && ReminderDue(*handler);
}
void EndlessChallengeReminderPopup::TryShowPopup(int, placements::PopupFlow& popupFlow) {
    if (ShouldShow()) popupFlow.AddPopup(ReminderStep(handler_));
}

bool EndlessChallengeEndPopup::ShouldShow() const {
    const auto handler = handler_.lock();
    return handler && EndDue(*handler);
}
void EndlessChallengeEndPopup::TryShowPopup(int, placements::PopupFlow& popupFlow) {
    if (ShouldShow()) popupFlow.AddPopup(EndStep(handler_));
}

}  // namespace Popups

// The single entry point for the challenge's reflected types. The popups have no Describe of their
// own and are registered inline, so a new popup needs its line here as well as its registration in
// Create.
void RegisterEndlessChallengeTypes(core::reflection::Registry& registry) {
    Data::DescribeEndlessChallengeData(registry);
    Analytics::DescribeEndlessChallengeAnalytics(registry);
    EndlessChallengeHandler::Describe(registry);
    EndlessChallengeSetup::Describe(registry);
    registry.Class<Popups::EndlessChallengeStartPopup>().Implements<placements::IMapPopup>();
    registry.Class<Popups::EndlessChallengeReminderPopup>().Implements<placements::IMapPopup>();
    registry.Class<Popups::EndlessChallengeEndPopup>().Implements<placements::IMapPopup>();
}

}  // namespace VantrelModules::PuzzleGames::EndlessChallenge
