// Slides and ladders over the whole game booted headless, as `bubbles map` runs it: an instance in
// the schedule of the run's own game web service. A first start has played the main levels; at the
// next start the main map's popups show the event's start popup, whose information view's Continue
// activates the event and opens its map (other features' views are closed by their own buttons).
// There the wheel tutorial's button and the wheel are tapped, the avatar walks and the landed level
// opens by itself; the scripted map player plays each level through the real play flow and the
// aimer, losing the first slide level it lands on with every shot wide, and the wheel is spun again
// after each result until the end chest pays the final chest, the instance ends and the main map
// has the screen back. A second test cuts runs of one play folder (as a killed app) at each stored
// state; each restart reaches the event map again from the session's popup or, as a restart right
// after a cut is no new session, from the main map's side button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "apps/GameRun.h"
#include "apps/player/MapPlayer.h"
#include "apps/player/ViewTaps.h"
#include "core/reflection/Constants.h"
#include "engine/scene/Engine.h"
#include "game/boot/Boot.h"
#include "game/map/core/MainMapButtonsView.h"
#include "game/map/core/MainMapFlow.h"
#include "game/map/features/sidebuttons/SideButtonsArea.h"
#include "game/mapevents/slidesandladders/flow/SlidesAndLaddersMapFlow.h"
#include "game/mapevents/slidesandladders/levels/SlidesAndLaddersPlayFlow.h"
#include "game/mapevents/slidesandladders/map/SlidesAndLaddersMapButtons.h"
#include "game/mapevents/slidesandladders/model/SlidesAndLaddersHandler.h"
#include "game/mapevents/slidesandladders/rewards/SlidesAndLaddersRewardController.h"
#include "game/mapevents/slidesandladders/views/SlidesAndLaddersEventViews.h"
#include "game/mapevents/slidesandladders/wheel/SlidesAndLaddersWheelWidget.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "game/screens/placements/MapPopupManager.h"
#include "game/seasonpass/points/SeasonPassLevelAttempts.h"
#include "game/seasonpass/saga/SeasonPassForSaga.h"
#include "peers/GameWebServicePeer.h"
#include "peers/StateFile.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "services/economy/ports/IInventoryManager.h"
#include "services/liveops/features/manager/FeatureManager.h"
#include "tests/e2e/support/ForkedRun.h"
#include "tests/e2e/support/MapPopupPlay.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace {

namespace SNL = VantrelModules::PuzzleGame::SlidesAndLadders;
namespace JSON = VantrelModules::JSON;
using apps::player::IRunPlayer;
using e2e_test::Lines;

// 2026-01-01 09:00 UTC, where a fresh play folder's device clock starts.
constexpr std::int64_t kRunStart = 1767258000;
// The player has played most of the shipped map.
constexpr int kCompletedUpTo = 10;
// The shipped section waits for level 15 of a map of 12: the run's section asks for level 10, as
// a configuration download would.
constexpr int kLevelRequired = 10;
constexpr int kFinalChestCoins = 50;
constexpr int kTapGap = 10;
constexpr int kIdleBeforeTap = 30;
// Idle frames the main map is watched once the event has handed it back, for a second payment.
constexpr int kWatchAfterEvent = 600;
// Frames the event map may stay idle with nothing to tap.
constexpr int kIdleLimit = 60 * 20;
constexpr int kMaxFrames = 60 * 60 * 40;
// The shipped map: 20 levels, the end chest on the last.
constexpr int kEndChest = 19;

void ScheduleEvent(const std::filesystem::path& folder) {
    const std::filesystem::path service = folder / "game-web-service";
    std::filesystem::create_directories(service);
    peers::GameWebServicePeer peer(Constants::SHARED_GAME_SECRET, service.string());
    peer.ServeScheduledFeatures(peers::GameWebServicePeer::ScheduleLists::ByClock);
    const JSON::HashtablePtr event = JSON::Hashtable::Make(
        {{"id", "snl-1"}, {"type", std::string(SNL::kFeatureType)}, {"name", "garden climb"}, {"startAt", kRunStart - 3600},
         {"endAt", kRunStart + 3 * 86400}, {"maxDuration", 0}, {"minDuration", 0},
         {"meta", JSON::MiniJSON::jsonDecode(R"({"Rewards":[{"Type":"Coin","Amount":)" + std::to_string(kFinalChestCoins) + "}]}")}, {"metaVersion", 1}});
    peer.SetSchedule(JSON::Hashtable::Make({{"available", JSON::ArrayList::Make({JSON::JsonValue(event)})}}));
}

// The instance record as the player saw it at one moment.
struct Record {
    int state = -1;
    int progress = -1;
    int current = -1;
    bool canSpin = false;
    std::size_t added = 0;  // "adr"
    std::map<std::string, int> addedItems;
    std::vector<int> completed;
    std::vector<int> claimed;
    bool completedFeature = false;

    static Record Of(const SNL::SlidesAndLaddersInstanceCustomData& data) {
        Record record;
        record.state = data.StateValue();
        record.progress = data.FarthestUnlockedLevelIndex;
        record.current = data.CurrentLevelIndex;
        record.canSpin = data.CanSpinWheel;
        record.added = data.AddedChestRewards.size();
        for (const auto& item : data.AddedChestRewards) record.addedItems[item.ItemId] += item.Amount;
        record.completed = {data.CompletedLevels.begin(), data.CompletedLevels.end()};
        record.claimed = {data.RewardsClaimed.begin(), data.RewardsClaimed.end()};
        record.completedFeature = data.CompletedFeature;
        return record;
    }
    bool Completed(int index) const { return std::find(completed.begin(), completed.end(), index) != completed.end(); }
    // One line of the cut file: "state progress current canSpin added completedCount claimedCount".
    std::string Line() const {
        std::ostringstream out;
        out << state << " " << progress << " " << current << " " << canSpin << " " << added << " " << completed.size() << " " << claimed.size();
        for (int index : completed) out << " c" << index;
        return out.str();
    }
};

// Where a run is cut, as a killed app: the process ends with the record as the last save left it.
enum class Cut { None, WheelSpin, Failed, Completed };
const char* CutName(Cut cut) {
    switch (cut) {
        case Cut::WheelSpin: return "WheelSpin";
        case Cut::Failed: return "Failed";
        case Cut::Completed: return "Completed";
        default: return "None";
    }
}

struct Script {
    Cut cut = Cut::None;
    // Loses the first slide level the avatar lands on; every other level is won.
    bool loseFirstSlide = true;
    // Ends the run once the record was read as the event map first idled.
    bool stopAfterEntry = false;
    // Ends the run once the schedule has offered the event and the main map is idle.
    bool stopWhenOffered = false;
    // Appended with the record at the cut, and read by the next run.
    std::filesystem::path cutFile;
};

struct EventSeen {
    std::string instanceId;
    int startViewsShown = 0;
    int tutorialTaps = 0;
    int spins = 0;
    int dotsTapped = 0;
    // Play flows pushed, and those the event map pushed by itself after a walk.
    int levelsStarted = 0;
    int automaticStarts = 0;
    std::optional<Record> onEntry;
    // The record as first and last seen while the instance was active.
    std::optional<Record> atStart;
    std::optional<Record> lastRecord;
    int startedBeforeEntry = 0;
    // Each level as the event map had processed its result: the index played, whether it was
    // lost, and the record before and after.
    struct Played {
        int index;
        bool lost;
        Record before;
        Record after;
    };
    std::vector<Played> played;
    std::vector<int> slidesUsed;
    std::vector<int> laddersUsed;
    std::vector<std::string> finalChest;
    std::vector<std::string> chestGrants;
    bool sideButtonShown = false;
    std::optional<std::string> seasonPassGuid;
    bool eventMapEnded = false;
    bool activeAtEnd = true;
    int endViewsShown = 0;
    std::string stuckAt;
};

class EventPlayer final : public IRunPlayer {
public:
    EventPlayer(engine::Engine& engine, const Fablewick::Boot& boot, const Script& script, EventSeen& seen, Lines& lines)
        : engine_(engine), script_(script), seen_(seen), lines_(lines) {
        const auto progression = boot.GetBuildResult<VantrelModules::PuzzleGame::MainLevels::IMainProgression>();
        // The first start is the player's earlier play: the levels done there, under the shipped
        // section that asks for more, so the event is first offered at the next session's start.
        if (script.stopWhenOffered) {
            progression->Developer_CompleteLevels(kCompletedUpTo, 3, true);
        } else if (const auto section = boot.GetBuildResult<VantrelModules::Configuration::IConfigurationGetterFactory>()
                                            ->GetConfiguration<SNL::SlidesAndLaddersConfig>()
                                            ->Get()) {
            section->LevelRequired = kLevelRequired;
        }
        features_ = std::dynamic_pointer_cast<VantrelModules::FeatureManager::FeatureManager>(
            boot.GetBuildResult<VantrelModules::FeatureManager::IFeatureManager>());
        seasonPass_ = boot.GetBuildResult<VantrelModules::SeasonPass::IMapEntityDataProviderRegistry>();
        flows_ = boot.GetBuildResult<screens::IFlowStack>();
        granted_ = boot.GetBuildResult<economy::IInventoryManager>()->InventoryChanged().Subscribe([this](const economy::ItemChangeInfo* change) {
            if (!change || !change->ProductOrCause) return;
            const std::string grant = std::to_string(change->ChangeByAmount) + " " + change->Item.ToString();
            if (*change->ProductOrCause == SNL::kFinalChestRewardId) seen_.finalChest.push_back(grant);
            else if (change->ProductOrCause->rfind(SNL::kChestRewardIdPrefix, 0) == 0) seen_.chestGrants.push_back(grant);
        });
        // A play flow left with a win in the record is the moment a Completed cut dies at: before
        // the event map has read it.
        changed_ = flows_->Changed().Subscribe([this](const std::shared_ptr<screens::IFlow>& now, const std::shared_ptr<screens::IFlow>& before) {
            if (std::dynamic_pointer_cast<SNL::SlidesAndLaddersPlayFlow>(now)) LevelStarted();
            if (script_.cut != Cut::Completed || !std::dynamic_pointer_cast<SNL::SlidesAndLaddersPlayFlow>(before)) return;
            if (std::dynamic_pointer_cast<SNL::SlidesAndLaddersMapFlow>(now) && RecordNow() && RecordNow()->state == static_cast<int>(SNL::ResultState::Completed))
                Die();
        });
        map_ = std::make_unique<apps::player::MapPlayer>(engine, *flows_, *OmbrelUI::UIViewManager::Instance(),
                                                         *boot.GetBuildResult<VantrelModules::PuzzleCore::LevelPlaying::IPlayFlowEvents>(),
                                                         progression, 99, lines, "slides and ladders");
        // No main level is played: the event's are the run's.
        map_->HoldDotTaps([] { return true; });
        map_->AimWide([this] { return losing_; });
    }

    State AfterFrame() override {
        if (++frames_ > kMaxFrames) return Stuck("the run's frames");
        if (script_.stopWhenOffered) {
            const auto event = Event();
            const State state = map_->AfterFrame();
            if (state != State::Playing) return state;
            const bool offered = event && features_->GetFeature(event->TypeHandler());
            return offered && map_->Map() && map_->Map()->IsMapIdle() && ++afterEvent_ > kIdleBeforeTap ? State::Done : State::Playing;
        }
        Watch();
        if (CutNow()) Die();
        if (const std::optional<State> opening = OpenFromTheSideButton()) return *opening;
        if (auto* info = Shown<SNL::SlidesAndLaddersRewardInfoView>()) return TapOnce(*info, "ContinueButton", "information view  Continue", &seen_.startViewsShown);
        if (auto* tutorial = Shown<SNL::SlidesAndLaddersTutorialView>(); tutorial && tutorial->tutorialStepFirst.Get() &&
                                                                         tutorial->tutorialStepFirst->activeSelf())
            return TapOnce(*tutorial, "Button", "tutorial  Button", &seen_.tutorialTaps);
        if (auto* more = Shown<SNL::SlidesAndLaddersAdditionalTutorialView>()) return TapOnce(*more, "CloseButton", "explanation  closed", nullptr);
        if (auto* end = Shown<SNL::SlidesAndLaddersEndView>()) return TapOnce(*end, "DismissButton", "end view  dismissed", &seen_.endViewsShown);
        if (const auto eventMap = EventMapOnTop(); eventMap && Idle(*eventMap)) {
            if (++idle_ < kIdleBeforeTap) return State::Playing;
            if (idle_ > kIdleLimit) return Stuck("the event map, with nothing to tap");
            return ActOnEventMap(*eventMap);
        }
        idle_ = 0;
        const State state = map_->AfterFrame();
        if (seen_.eventMapEnded) {
            // Back on the main map: watched a while for a second payment or offer, then done.
            if (state == State::Stuck || state == State::Refused) return state;
            if (map_->Map() && map_->Map()->IsMapIdle() && ++afterEvent_ >= kWatchAfterEvent) return Finish();
            return State::Playing;
        }
        if (state == State::Done) return Stuck("the map player ended before the event");
        return state;
    }
    bool InLevel() const override { return map_->InLevel(); }
    int LevelsCompleted() const override { return map_->LevelsCompleted(); }

private:
    std::shared_ptr<SNL::SlidesAndLaddersHandler> Event() const {
        return features_ ? features_->GetFeatureHandler<SNL::SlidesAndLaddersHandler>() : nullptr;
    }
    std::optional<Record> RecordNow() const {
        const auto event = Event();
        const auto data = event ? event->InstanceCustomData() : nullptr;
        if (!data) return std::nullopt;
        return Record::Of(*data);
    }
    std::shared_ptr<SNL::SlidesAndLaddersMapFlow> EventMapOnTop() const { return std::dynamic_pointer_cast<SNL::SlidesAndLaddersMapFlow>(flows_->Top()); }

    State Stuck(const char* where) {
        seen_.stuckAt = where;
        return State::Stuck;
    }
    State Finish() {
        const auto event = Event();
        seen_.activeAtEnd = event && features_->HasActiveFeature(*event);
        return State::Done;
    }

    // What the run left on disk is the record as its last save wrote it; the cut file tells the
    // next run what that was.
    bool CutNow() const {
        const auto record = RecordNow();
        if (!record) return false;
        switch (script_.cut) {
            case Cut::WheelSpin: return record->state == static_cast<int>(SNL::ResultState::WheelSpin);
            case Cut::Failed: return InLevel() && record->state == static_cast<int>(SNL::ResultState::Failed) && map_->TurnsThisAttempt() >= 2;
            default: return false;
        }
    }
    [[noreturn]] void Die() {
        const auto record = RecordNow();
        {
            std::ofstream out(script_.cutFile, std::ios::app);
            out << CutName(script_.cut) << " " << (record ? record->Line() : std::string("none")) << "\n";
            // What this run found as it entered the event map, and the levels started before that.
            out << "entry" << CutName(script_.cut) << " " << (seen_.onEntry ? seen_.onEntry->Line() : std::string("none")) << "\n";
            out << "started" << CutName(script_.cut) << " " << seen_.startedBeforeEntry << " " << seen_.automaticStarts << "\n";
        }
        std::ofstream(script_.cutFile.string() + "." + CutName(script_.cut)) << lines_.told;
        // The saves asked for so far reach the disk, as a device writes them before it is killed.
        VantrelPrefStore::SaveNow();
        engine_.prefs().Flush();
        // The services outlive the device: what they were told is kept.
        peers::AwaitStateFiles();
        std::fprintf(stderr, "cut at %s\n", CutName(script_.cut));
        std::_Exit(0);
    }

    void Watch() {
        const auto event = Event();
        if (event && seen_.instanceId.empty())
            if (const auto id = event->ActiveInstanceId()) seen_.instanceId = *id;
        if (!seen_.instanceId.empty() && !seen_.seasonPassGuid && seasonPass_) {
            VantrelModules::SeasonPass::LevelFacts level;
            level.mapType = std::string(SNL::kMapId);
            seen_.seasonPassGuid = seasonPass_->GetMapEntity(level).GUID;
        }
        if (!seen_.sideButtonShown && !seen_.instanceId.empty() && !EventMapOnTop())
            for (auto* area : engine_.FindObjectsOfType<VantrelModules::SideMapButtons::SideButtonsArea>())
                if (auto* button = area->FindButton<SNL::SlidesAndLaddersMapButton>(); button && area->IsButtonVisible(*button)) seen_.sideButtonShown = true;
        if (const auto top = EventMapOnTop(); top && top != eventMap_.lock()) {
            eventMap_ = top;
            slides_ = top->OnSlideUsed().Subscribe([this](int steps) { seen_.slidesUsed.push_back(steps); });
            ladders_ = top->OnLaddderUsed().Subscribe([this](int steps) { seen_.laddersUsed.push_back(steps); });
        }
        if (const auto held = eventMap_.lock(); held && held->Ended() && !seen_.eventMapEnded) {
            seen_.eventMapEnded = true;
            lines_.Line("slides and ladders  event map ended");
        }
        if (const auto record = RecordNow()) {
            if (!seen_.atStart) seen_.atStart = record;
            seen_.lastRecord = record;
        }
    }

    // A play flow of the event took the screen: a level starts, lost by plan when it is the first
    // slide level.
    void LevelStarted() {
        ++seen_.levelsStarted;
        if (!tapped_) ++seen_.automaticStarts;
        tapped_ = false;
        const auto event = Event();
        const auto record = RecordNow();
        const bool slide = record && event && event->LevelDatabase() && event->LevelDatabase()->IsSlideLevel(record->progress);
        losing_ = script_.loseFirstSlide && slide && !lostSlide_;
        if (losing_) lostSlide_ = true;
        pending_ = EventSeen::Played{record ? record->progress : -1, losing_, record.value_or(Record{}), {}};
        lines_.Line("slides and ladders  level started  dot " + std::to_string(pending_->index) + (losing_ ? "  to lose" : ""));
    }

    // A start that finds the event running and whose popups ended without opening it (the session
    // popup offers it once a session) opens the event map from the main map's side button.
    std::optional<State> OpenFromTheSideButton() {
        VantrelModules::SagaCore::MainMapFlow* mainMap = map_->Map();
        if (seen_.instanceId.empty() || !eventMap_.expired() || seen_.eventMapEnded || !mainMap || flows_->Top().get() != mainMap ||
            !mainMap->IsMapIdle() ||
            (Shown<OmbrelUI::UIView>() != nullptr && !dynamic_cast<VantrelModules::SagaCore::MainMapButtonsView*>(Shown<OmbrelUI::UIView>())))
            return std::nullopt;
        if (++idle_ < kIdleBeforeTap) return State::Playing;
        for (auto* area : engine_.FindObjectsOfType<VantrelModules::SideMapButtons::SideButtonsArea>())
            if (auto* button = area->FindButton<SNL::SlidesAndLaddersMapButton>(); button && area->IsButtonVisible(*button)) {
                idle_ = 0;
                lines_.Line("slides and ladders  side button tapped");
                button->RaiseClicked();
                return State::Playing;
            }
        return idle_ > kIdleLimit ? Stuck("the main map, without the event's side button") : State::Playing;
    }

    static bool Idle(SNL::SlidesAndLaddersMapFlow& eventMap) {
        if (!eventMap.IsMapIdle() || OmbrelUI::UICamera::InputDisabled()) return false;
        OmbrelUI::UIViewManager* views = OmbrelUI::UIViewManager::Instance();
        OmbrelUI::IUIView* top = views ? views->GetTopLayerView() : nullptr;
        return !top || dynamic_cast<SNL::SlidesAndLaddersMapButtonView*>(top) || dynamic_cast<SNL::SlidesAndLaddersTutorialView*>(top);
    }

    // The map has settled: the level's result (if one was pending) is processed; the wheel is spun
    // while it is available, else the avatar's dot is tapped.
    State ActOnEventMap(SNL::SlidesAndLaddersMapFlow& eventMap) {
        const auto record = RecordNow();
        if (!record) return Stuck("the event's record");
        if (!seen_.onEntry) {
            seen_.onEntry = record;
            seen_.startedBeforeEntry = seen_.levelsStarted;
            lines_.Line("slides and ladders  entry  " + record->Line());
            if (script_.stopAfterEntry) return Finish();
        }
        if (pending_) {
            pending_->after = *record;
            seen_.played.push_back(*pending_);
            pending_.reset();
        }
        OmbrelUI::UIViewManager* views = OmbrelUI::UIViewManager::Instance();
        auto* overlay = views ? views->FindView<SNL::SlidesAndLaddersMapButtonView>() : nullptr;
        SNL::SlidesAndLaddersWheelWidget* wheel = overlay ? overlay->WheelWidget() : nullptr;
        if (wheel && record->canSpin && wheel->WheelReady() && !wheel->Spinning()) {
            auto* button = wheel->gameObject()->GetComponent<OmbrelUI::UIButton>();
            if (!button) return Stuck("the wheel's button");
            idle_ = 0;
            ++seen_.spins;
            lines_.Line("slides and ladders  wheel tapped  at dot " + std::to_string(record->progress));
            button->OnClick();
            return State::Playing;
        }
        if (!record->canSpin && eventMap.IsLevelDotPlayable(record->progress)) {
            // The play flow takes the screen within the tap.
            tapped_ = true;
            if (!e2e_test::TapMapDot(eventMap, record->progress)) return Stuck("the event map's dots");
            idle_ = 0;
            ++seen_.dotsTapped;
            lines_.Line("slides and ladders  tap  dot " + std::to_string(record->progress));
            return State::Playing;
        }
        return State::Playing;
    }

    template <class View>
    static View* Shown() {
        OmbrelUI::UIViewManager* views = OmbrelUI::UIViewManager::Instance();
        auto* view = views ? dynamic_cast<View*>(views->GetTopLayerView()) : nullptr;
        return view && !view->IsClosing() ? view : nullptr;
    }
    // Taps `button` of a view a tap gap after it showed; once per view.
    State TapOnce(OmbrelUI::UIView& view, const char* button, const std::string& line, int* shown) {
        idle_ = 0;
        if (tappedView_.Get() == &view) return State::Playing;
        if (waiting_.Get() != &view) {
            waiting_ = engine::Ref<engine::Component>(&view);
            wait_ = kTapGap;
            if (shown) ++*shown;
        }
        if (--wait_ > 0) return State::Playing;
        lines_.Line("slides and ladders  " + line);
        if (!apps::player::Click(view, button)) return Stuck(line.c_str());
        tappedView_ = engine::Ref<engine::Component>(&view);
        return State::Playing;
    }

    engine::Engine& engine_;
    const Script& script_;
    EventSeen& seen_;
    Lines& lines_;
    std::shared_ptr<VantrelModules::FeatureManager::FeatureManager> features_;
    std::shared_ptr<VantrelModules::SeasonPass::IMapEntityDataProviderRegistry> seasonPass_;
    std::shared_ptr<screens::IFlowStack> flows_;
    engine::Subscription granted_;
    engine::Subscription changed_;
    engine::Subscription slides_;
    engine::Subscription ladders_;
    std::unique_ptr<apps::player::MapPlayer> map_;
    std::weak_ptr<SNL::SlidesAndLaddersMapFlow> eventMap_;
    std::optional<EventSeen::Played> pending_;
    engine::Ref<engine::Component> waiting_, tappedView_;
    bool tapped_ = false;
    bool losing_ = false;
    bool lostSlide_ = false;
    int wait_ = 0;
    int idle_ = 0;
    int frames_ = 0;
    int afterEvent_ = 0;
};

class SlidesAndLaddersEndToEndTest : public e2e_test::PlayFolderTest {
protected:
    SlidesAndLaddersEndToEndTest() : PlayFolderTest("snl-e2e") {}

    // A first start that completes the main levels and receives the schedule, so the next start
    // knows the event as offered from its first frames, as its map's popups run.
    void FirstStart() {
        ScheduleEvent(folder);
        Script script;
        script.stopWhenOffered = true;
        EventSeen seen;
        std::string told;
        const apps::GameRunEnd end = Run(script, seen, told);
        ASSERT_TRUE(e2e_test::PlayedThrough(end, {}, told));
    }
    apps::GameRunEnd Run(const Script& script, EventSeen& seen, std::string& told) {
        Lines lines(told);
        return e2e_test::PlayMap(folder, lines, [&](engine::Engine& engine, const Fablewick::Boot& boot) {
            return std::make_unique<EventPlayer>(engine, boot, script, seen, lines);
        });
    }
    // The lines the cut runs left, by the state they were cut at.
    std::map<std::string, std::string> CutRecords() const {
        std::map<std::string, std::string> cuts;
        std::ifstream in(cutFile);
        std::string line;
        while (std::getline(in, line)) cuts[line.substr(0, line.find(' '))] = line.substr(line.find(' ') + 1);
        return cuts;
    }

    const std::filesystem::path cutFile = folder / "cuts.txt";
};

TEST_F(SlidesAndLaddersEndToEndTest, FromTheStartPopupThroughASlideLostToTheFinalChestPaidOnce) {
    ASSERT_NO_FATAL_FAILURE(FirstStart());
    Script script;
    EventSeen seen;
    std::string told;
    const apps::GameRunEnd end = Run(script, seen, told);
    ASSERT_TRUE(e2e_test::PlayedThrough(end, seen.stuckAt, told));

    EXPECT_EQ(seen.instanceId, "snl-1") << told;
    EXPECT_EQ(seen.startViewsShown, 1) << told;
    EXPECT_TRUE(seen.sideButtonShown) << "the main map shows the side button while the event runs\n" << told;
    EXPECT_EQ(seen.seasonPassGuid, std::optional<std::string>("snl-1")) << "the season pass counts the event's levels under its instance";

    // The first entry: the tutorial's button, then the wheel; the walk ends in a level that opened
    // by itself.
    ASSERT_TRUE(seen.onEntry) << told;
    EXPECT_EQ(seen.onEntry->progress, 0);
    EXPECT_EQ(seen.tutorialTaps, 1) << told;
    ASSERT_FALSE(seen.played.empty()) << told;
    EXPECT_GT(seen.played.front().index, 0) << "the tutorial spin moved the avatar";
    EXPECT_GE(seen.automaticStarts, 1) << told;

    // One slide level was lost: the avatar slid down, one slide reward went into "adr" and the
    // wheel was made available again.
    int losses = 0;
    for (const auto& level : seen.played) {
        if (!level.lost) continue;
        ++losses;
        EXPECT_LT(level.after.progress, level.index) << "slid down from " << level.index;
        EXPECT_EQ(level.after.added, level.before.added + 1);
        EXPECT_TRUE(level.after.canSpin);
        ASSERT_FALSE(seen.slidesUsed.empty());
        EXPECT_EQ(seen.slidesUsed.front(), level.index - level.after.progress);
    }
    ASSERT_EQ(losses, 1) << "the seed's spins landed on no slide level\n" << told;
    EXPECT_EQ(seen.slidesUsed.size(), 1u);
    // Every won level is recorded and gives the wheel back; a won ladder climbs.
    for (const auto& level : seen.played) {
        if (level.lost || level.after.completedFeature) continue;
        EXPECT_TRUE(level.after.Completed(level.index)) << level.index;
        EXPECT_TRUE(level.after.canSpin) << level.index;
        EXPECT_GE(level.after.progress, level.index) << level.index;
    }

    // The end chest: the final chest once, with the instance's coins and what the slide put into
    // "adr"; the instance ended and the main map has the screen back.
    ASSERT_TRUE(seen.lastRecord);
    EXPECT_EQ(seen.lastRecord->progress, kEndChest) << told;
    EXPECT_TRUE(seen.lastRecord->completedFeature);
    std::map<std::string, int> expected = seen.lastRecord->addedItems;
    expected["Coin"] += kFinalChestCoins;
    std::map<std::string, int> paid;
    for (const std::string& grant : seen.finalChest) paid[grant.substr(grant.find(' ') + 1)] += std::stoi(grant);
    EXPECT_EQ(paid, expected) << told;
    EXPECT_EQ(seen.finalChest.size(), expected.size()) << "each item granted once\n" << told;
    EXPECT_TRUE(seen.eventMapEnded);
    EXPECT_FALSE(seen.activeAtEnd);
    EXPECT_EQ(seen.endViewsShown, 0) << told;
    // The player's wins are the event's: no main level was played.
    const auto won = std::count_if(seen.played.begin(), seen.played.end(), [](const EventSeen::Played& level) { return !level.lost; });
    EXPECT_EQ(end.levelsCompleted, won) << told;
}

// One play folder, four starts: each of the first three is cut at a stored state and the next
// start resumes from it.
TEST_F(SlidesAndLaddersEndToEndTest, EachStoredStateResumesWhenTheRunIsCutThere) {
    ASSERT_NO_FATAL_FAILURE(FirstStart());
    const auto cutRun = [this](Cut cut) {
        Script script;
        script.cut = cut;
        script.loseFirstSlide = false;
        script.cutFile = cutFile;
        EventSeen seen;
        std::string told;
        const apps::GameRunEnd end = Run(script, seen, told);
        std::fprintf(stderr, "the run ended with %d (%s, stuck at %s) before its cut\n%s", end.status, end.fault.c_str(), seen.stuckAt.c_str(),
                     told.c_str());
        std::_Exit(1);
    };
    // Each cut run is a forked child, so each fork waits until nothing else runs here.
    // Cut with the spin stored and its walk under way.
    ASSERT_EQ(e2e_test::ThreadsLeftForFork(), 0) << "threads running at the fork";
    EXPECT_EXIT(cutRun(Cut::WheelSpin), ::testing::ExitedWithCode(0), "cut at WheelSpin");
    // The restart finds the avatar on the spin's dot and starts nothing by itself; its level,
    // opened by a tap, is cut midway with the attempt stored as lost.
    ASSERT_EQ(e2e_test::ThreadsLeftForFork(), 0) << "threads running at the fork";
    EXPECT_EXIT(cutRun(Cut::Failed), ::testing::ExitedWithCode(0), "cut at Failed");
    // The restart processes that loss; the level is then played and won, cut before the map read it.
    ASSERT_EQ(e2e_test::ThreadsLeftForFork(), 0) << "threads running at the fork";
    EXPECT_EXIT(cutRun(Cut::Completed), ::testing::ExitedWithCode(0), "cut at Completed");
    const std::map<std::string, std::string> cuts = CutRecords();
    ASSERT_EQ(cuts.size(), 9u) << "three lines for each of the three cuts";
    std::string cutLines;
    for (const auto& [key, line] : cuts) cutLines += key + " " + line + "\n";
    for (const char* cut : {"WheelSpin", "Failed", "Completed"}) {
        std::ifstream in(cutFile.string() + "." + cut);
        cutLines += std::string("--- the run cut at ") + cut + "\n" + std::string(std::istreambuf_iterator<char>(in), {});
    }
    SCOPED_TRACE(cutLines);

    Script script;
    script.stopAfterEntry = true;
    EventSeen seen;
    std::string told;
    const apps::GameRunEnd end = Run(script, seen, told);
    ASSERT_TRUE(e2e_test::PlayedThrough(end, seen.stuckAt, told));
    ASSERT_TRUE(seen.onEntry) << told;

    // Each line: state progress current canSpin added completed claimed [c<index>...].
    const auto fields = [&cuts](const std::string& key) {
        std::istringstream in(cuts.at(key));
        std::vector<int> values(7, -1);
        for (int& value : values) in >> value;
        return values;
    };
    const int none = static_cast<int>(SNL::ResultState::None);
    const std::vector<int> spin = fields("WheelSpin");
    EXPECT_EQ(spin[0], static_cast<int>(SNL::ResultState::WheelSpin));
    EXPECT_GT(spin[1], spin[2]) << "the spin's target stored before the walk";
    EXPECT_EQ(spin[3], 0) << "the wheel taken";

    // The spin resumed: the avatar on its dot, nothing pending, no level started by itself; the
    // level opened by a tap on the dot is the one cut midway.
    const std::vector<int> afterSpin = fields("entryFailed");
    EXPECT_EQ(afterSpin[0], none);
    EXPECT_EQ(afterSpin[1], spin[1]);
    EXPECT_EQ(afterSpin[2], spin[1]);
    EXPECT_EQ(afterSpin[3], 0);
    EXPECT_EQ(fields("startedFailed")[0], 0) << "no level started before the tap";
    EXPECT_EQ(fields("startedFailed")[1], 0) << "the resumed level waits for its dot";
    const std::vector<int> failed = fields("Failed");
    EXPECT_EQ(failed[0], static_cast<int>(SNL::ResultState::Failed));
    EXPECT_EQ(failed[1], spin[1]);

    // The cut attempt counted as lost: on a slide level the avatar slid down with one slide reward
    // and the wheel back; on any other it stays, the wheel still taken.
    const std::vector<int> afterLoss = fields("entryCompleted");
    EXPECT_EQ(afterLoss[0], none);
    if (afterLoss[1] < failed[1]) {
        EXPECT_EQ(afterLoss[4], failed[4] + 1);
        EXPECT_EQ(afterLoss[3], 1);
    } else {
        EXPECT_EQ(afterLoss[1], failed[1]);
        EXPECT_EQ(afterLoss[4], failed[4]);
        EXPECT_EQ(afterLoss[3], 0);
    }
    const std::vector<int> won = fields("Completed");
    EXPECT_EQ(won[0], static_cast<int>(SNL::ResultState::Completed));

    // The win not yet read: recorded, but no chest, no climb, and nothing pending.
    const Record& entry = *seen.onEntry;
    ASSERT_TRUE(seen.atStart);
    EXPECT_EQ(seen.atStart->state, static_cast<int>(SNL::ResultState::Completed)) << "the restart reads the win as stored: " << seen.atStart->Line();
    EXPECT_EQ(entry.state, static_cast<int>(SNL::ResultState::None));
    EXPECT_TRUE(entry.Completed(won[1])) << entry.Line();
    EXPECT_EQ(entry.progress, won[1]) << "no ladder climbed";
    EXPECT_EQ(entry.current, won[1]);
    EXPECT_EQ(static_cast<int>(entry.claimed.size()), won[6]) << "no chest paid";
    EXPECT_EQ(static_cast<int>(entry.added), won[4]);
    EXPECT_EQ(seen.startedBeforeEntry, 0);
    EXPECT_TRUE(seen.chestGrants.empty());
}

}  // namespace
