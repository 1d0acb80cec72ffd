// The dots of the event map: a level (its look follows the event's record: a chest still to win,
// a slide, a ladder, both, or done), the chest that opens the reward information, and decoration.
// A dot reads the active instance's record on every question.
#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/Messages.h"
#include "engine/scene/Object.h"
#include "game/levels/LevelProxy.h"
#include "game/map/streaming/dots/MapDot.h"
#include "game/mapevents/slidesandladders/model/SlidesAndLaddersData.h"
#include "game/mapevents/slidesandladders/model/SlidesAndLaddersModel.h"

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

// What the dots and the map read: the active instance's record and the event map's levels.
struct SlidesAndLaddersMapSource {
    std::shared_ptr<IDataProvider<SlidesAndLaddersInstanceCustomData>> data;
    std::shared_ptr<ISlidesAndLaddersLevelDatabase> levels;
    bool Complete() const { return data && levels; }
};

// Over the run's event (FindSlidesAndLadders); empty parts without one.
SlidesAndLaddersMapSource RunMapSource();

class SlidesAndLaddersMapDot : public MapStreaming::MapDotBase {
public:
    // "LevelId": the element data sets it when the dot spawns.
    static void DescribeProperties(OmbrelUI::OverridePropertyTable& table);

    // Taken on first use, when left empty, from the map view the dot stands on, else from the run.
    SlidesAndLaddersMapSource source;
    int levelId = 0;

    bool IsUnlocked() const override;
    bool IsCompleted() const override;
    int LevelId() const override { return levelId; }
    // Stores the id and, while the game plays, refreshes the look.
    void SetLevelId(int value) override;
    void Initialize() override {}
    void UpdateUI() override {}

    bool IsActiveTreasureLevel() const;
    // Won in this instance, or the current level whose win is not yet written to "cl".
    bool IsCompletedLevel() const;
    bool IsSlideLevel() const;
    bool IsLadderLevel() const;
    bool IsNeitherSlideOrLadderLevel() const;
    levels::LevelProxy LevelProxy() const;

protected:
    // The record; none while no instance runs.
    std::shared_ptr<SlidesAndLaddersInstanceCustomData> Record() const;
    ISlidesAndLaddersLevelDatabase* Levels() const;
    // Logs the map's play-clicked event for the dot's level.
    void LogPlayClicked() const;
    // Makes the dot's own button send `method` to the dot: the templates leave its receiver unset.
    void BindOwnButton(const char* method);

private:
    const SlidesAndLaddersMapSource& Source() const;
};

// Children "Enabled", "Disabled", "Reward", "Normal", "Slide", "Ladder", "SlideAndLadder",
// "Completed" when left unset; the first two are the template's to switch.
class SlidesAndLaddersLevelDot final : public SlidesAndLaddersMapDot, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "SlidesAndLaddersLevelDot";
    SlidesAndLaddersLevelDot();

    engine::Ref<engine::GameObject> enabledRoot, disabledRoot, rewardRoot, normalLevel, slideLevel, ladderLevel, slideAndLadderLevel, completedLevel;

    void Initialize() override { UpdateUI(); }
    void UpdateUI() override;
    // The level itself is started by the map's flow through the streamer's dot-clicked event.
    void LevelDotClicked() { LogPlayClicked(); }

protected:
    void Awake() override;
};

// A tap shows the reward information view.
class SlidesAndLaddersChestDot final : public SlidesAndLaddersMapDot, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "SlidesAndLaddersChestDot";
    SlidesAndLaddersChestDot();
    void Clicked();

protected:
    void Awake() override;
};

class SlidesAndLaddersDummyDot final : public SlidesAndLaddersMapDot {
public:
    static constexpr std::string_view ClassName = "SlidesAndLaddersDummyDot";
};

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
