/*
 * Decides what a dot on the event map shows and what a tap on it does. The base dot finds its data
 * source on first need and answers questions about its level from the event record and the level
 * database. The level dot turns those answers into visible parts in UpdateUI, while the chest dot
 * opens the reward information. Both hook up their own button in Awake.
 */
#include "game/mapevents/slidesandladders/map/SlidesAndLaddersMapDots.h"

#include <algorithm>

#include "core/fibers/FiberCtrl.h"
#include "engine/device/Application.h"
#include "game/map/streaming/bundles/MapStreamingAnalytics.h"
#include "game/map/streaming/dots/MapDotServices.h"
#include "game/mapevents/slidesandladders/map/SlidesAndLaddersMapView.h"
#include "game/mapevents/slidesandladders/model/SlidesAndLaddersHandler.h"
#include "game/mapevents/slidesandladders/views/SlidesAndLaddersEventViews.h"
#include "game/mapevents/slidesandladders/views/SlidesAndLaddersViewShow.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/elements/templates/OverrideProperties.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

namespace parts = widgets::template_parts;

SlidesAndLaddersMapSource RunMapSource() {
    const auto handler = FindSlidesAndLadders();
    // An empty source means no event is running; the dots then find neither a record nor levels.
    if (!handler) return {};
    return {std::make_shared<FeatureDataProvider<SlidesAndLaddersInstanceCustomData>>(handler), handler->LevelDatabase()};
}

void SlidesAndLaddersMapDot::DescribeProperties(OmbrelUI::OverridePropertyTable& table) {
    // Goes through SetLevelId rather than writing the field, so an override applied during play
    // also redraws the dot.
    table.Property<SlidesAndLaddersMapDot, std::int32_t>("LevelId", nullptr, [](SlidesAndLaddersMapDot& dot, std::int32_t value) { dot.SetLevelId(value); });
}

// The map view's when the dot stands on one (the dots read what their map reads), else the run's.
const SlidesAndLaddersMapSource& SlidesAndLaddersMapDot::Source() const {
    // The lookup is cached from a const method, hence the cast. A source that is still incomplete
    // is looked up again on the next call, so a dot created before the event is ready catches up
    // later.
    auto& self = const_cast<SlidesAndLaddersMapDot&>(*this);
    if (self.source.Complete()) return source;
    if (SlidesAndLaddersMapView* map = self.GetComponentInParent<SlidesAndLaddersMapView>(true)) self.source = map->MapSource();
    if (!self.source.Complete()) self.source = RunMapSource();
    return source;
}

std::shared_ptr<SlidesAndLaddersInstanceCustomData> SlidesAndLaddersMapDot::Record() const {
    const auto& data = Source().data;
    return data ? data->Get() : nullptr;
}

ISlidesAndLaddersLevelDatabase* SlidesAndLaddersMapDot::Levels() const { return Source().levels.get(); }

// Only the farthest level itself counts as unlocked. With a farthest index of 7, dot 7 is
// unlocked, dots 0 to 6 are completed and dot 8 is neither.
bool SlidesAndLaddersMapDot::IsUnlocked() const {
    const auto record = Record();
    return record && levelId == record->FarthestUnlockedLevelIndex;
}

bool SlidesAndLaddersMapDot::IsCompleted() const {
    const auto record = Record();
    // Goes by position alone, so a level jumped over by a ladder counts as well. IsCompletedLevel
    // asks instead whether the level was won.
    return record && levelId < record->FarthestUnlockedLevelIndex;
}

void SlidesAndLaddersMapDot::SetLevelId(int value) {
    levelId = value;
    // Outside play the number is just stored and the dot's parts stay untouched.
    if (engine::Application::isPlaying()) UpdateUI();
}

bool SlidesAndLaddersMapDot::IsActiveTreasureLevel() const {
    const auto record = Record();
    ISlidesAndLaddersLevelDatabase* levels = Levels();
    if (!record || !levels || !levels->IsTreasureLevel(levelId)) return false;
    const auto& claimed = record->RewardsClaimed;
    // A chest stays active until its level index appears in RewardsClaimed.
    return std::find(claimed.begin(), claimed.end(), levelId) == claimed.end();
}

bool SlidesAndLaddersMapDot::IsCompletedLevel() const {
    const auto record = Record();
    if (!record) return false;
    const auto& won = record->CompletedLevels;
    if (std::find(won.begin(), won.end(), levelId) != won.end()) return true;
    // The current level also counts while its Completed result stands in the record, even if its
    // index is not yet in CompletedLevels.
    return levelId == record->CurrentLevelIndex && record->State == ResultState::Completed;
}

bool SlidesAndLaddersMapDot::IsSlideLevel() const {
    ISlidesAndLaddersLevelDatabase* levels = Levels();
    return levels && levels->IsSlideLevel(levelId);
}

bool SlidesAndLaddersMapDot::IsLadderLevel() const {
    ISlidesAndLaddersLevelDatabase* levels = Levels();
    return levels && levels->IsLadderLevel(levelId);
}

bool SlidesAndLaddersMapDot::IsNeitherSlideOrLadderLevel() const {
    ISlidesAndLaddersLevelDatabase* levels = Levels();
    // Without a database this answers true while the slide and ladder questions answer false, so
    // the dot falls back to the normal look.
    return !levels || levels->IsNeitherSlideOrLadderLevel(levelId);
}

levels::LevelProxy SlidesAndLaddersMapDot::LevelProxy() const {
    ISlidesAndLaddersLevelDatabase* levels = Levels();
    return levels ? levels->GetLevelProxy(levelId) : levels::LevelProxy::Invalid();
}

void SlidesAndLaddersMapDot::LogPlayClicked() const {
    if (const auto& analytics = MapStreaming::MapDotServices::Current().analytics) analytics->LogMapPlayClicked(LevelProxy(), "dotMap");
}

void SlidesAndLaddersMapDot::BindOwnButton(const char* method) {
    auto* button = GetComponent<OmbrelUI::UIButton>();
    // A button that already has a receiver keeps its whole setup. Otherwise this object becomes
    // the receiver, and a method name from the template wins over the given one.
    if (!button || button->receiver) return;
    button->receiver = gameObject();
    if (button->methodName.empty()) button->methodName = method;
}

SlidesAndLaddersLevelDot::SlidesAndLaddersLevelDot() {
    // The same name is passed to BindOwnButton in Awake; the two must stay equal for taps to
    // arrive.
    OnMessage<OmbrelUI::UIEvent>("LevelDotClicked", [this](const OmbrelUI::UIEvent&) { LevelDotClicked(); });
}

void SlidesAndLaddersLevelDot::Awake() {
    BindOwnButton("LevelDotClicked");
    auto fill = [this](engine::Ref<engine::GameObject>& part, const char* name) {
        // Only empty references are looked up by child name, so parts that are already assigned
        // are kept.
        if (!part) part = parts::Child(*this, name);
    };
    fill(enabledRoot, "Enabled");
    fill(disabledRoot, "Disabled");
    fill(rewardRoot, "Reward");
    fill(normalLevel, "Normal");
    fill(slideLevel, "Slide");
    fill(ladderLevel, "Ladder");
    fill(slideAndLadderLevel, "SlideAndLadder");
    fill(completedLevel, "Completed");
}

void SlidesAndLaddersLevelDot::UpdateUI() {
    const bool completed = IsCompletedLevel();
    const bool slide = IsSlideLevel();
    const bool ladder = IsLadderLevel();
    auto show = [](const engine::Ref<engine::GameObject>& part, bool shown) {
        if (engine::GameObject* go = part.Get()) go->SetActive(shown);
    };
    show(rewardRoot, IsActiveTreasureLevel());
    // A won level shows the normal and completed parts together and hides its slide or ladder
    // shape. Before the win, a level with 3 steps on a win and -2 on a loss shows just the
    // combined slide and ladder part. The reward part is independent of this and can stay visible
    // on a won level.
    show(normalLevel, completed || IsNeitherSlideOrLadderLevel());
    show(slideLevel, slide && !ladder && !completed);
    show(ladderLevel, ladder && !slide && !completed);
    show(slideAndLadderLevel, slide && ladder && !completed);
    show(completedLevel, completed);
}

SlidesAndLaddersChestDot::SlidesAndLaddersChestDot() {
    OnMessage<OmbrelUI::UIEvent>("Clicked", [this](const OmbrelUI::UIEvent&) { Clicked(); });
}

void SlidesAndLaddersChestDot::Awake() { BindOwnButton("Clicked"); }

void SlidesAndLaddersChestDot::Clicked() {
    // A chest tap is logged as a play click like any other use of LogPlayClicked, although it
    // opens an information view and starts no level.
    LogPlayClicked();
    ShowSlidesAndLaddersView<SlidesAndLaddersRewardInfoView>();
}

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
