// The scripted player's part in the daily quest: it closes the quest's small views (the unlock,
// the completed view) with their one button, taps Play on the quest map once a run, claims a reward
// the map offers, and closes the map. The quest level, its views and the reward's gift are the map
// player's, as on the main map.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "apps/player/FlowOnTop.h"
#include "apps/player/RunPlayer.h"
#include "apps/player/fwd.h"
#include "engine/scene/GameObject.h"

namespace VantrelModules::DailyQuest {
class DailyQuest;
class DailyQuestMapFlow;
}

namespace apps::player {

// What the run saw of the daily quest, read as the run ends.
struct DailyQuestTally {
    bool mapOpened = false;
    int questsCollected = 0;
    int quests = 0;
    // "50xCoin" for each item a quest's reward paid this run, in order.
    std::vector<std::string> reward;
    // When the quest's cooldown ends, as stored; empty without one.
    std::string cooldownUntil;
    int levelRequired = 0;
    bool inUse = false;
};

class DailyQuestPlay {
public:
    DailyQuestPlay(const Fablewick::Boot& boot, MapPlayerListener& listener, const char* command, DailyQuestTally& tally);
    ~DailyQuestPlay();

    // True when the quest had the frame; `state` then says how the run goes on. `top` is never a
    // level's game view (the quest's own level, played under its map, changes nothing of the tally
    // until it ends); `questView`: it may be one of the quest's views (QuestView).
    bool AfterFrame(OmbrelUI::IUIView* top, bool questView, IRunPlayer::State& state);
    // Whether `top` is of a class of the quest's views that AfterFrame answers.
    static bool QuestView(OmbrelUI::IUIView* top);
    // On the idle main map, before its dot is tapped: once a run, while a quest waits, the events
    // page of the bottom menu and its daily quest button, then Home once the quest's map has closed.
    // True while the quest has the map.
    bool BeforeDotTap(VantrelModules::SagaCore::MainMapFlow* map);
    // Whether the quest's map is open (its level is played over it).
    bool OnQuestMap() const;

private:
    void Record();
    // The quest's model; none before the boot has registered it.
    VantrelModules::DailyQuest::DailyQuest* Model();
    bool TapAfterGap(engine::Component& view, const char* button, const std::string& line, IRunPlayer::State& state);

    MapPlayerListener& listener_;
    const char* command_;
    DailyQuestTally& tally_;
    std::shared_ptr<screens::IFlowStack> flows_;
    std::shared_ptr<VantrelModules::DailyQuest::DailyQuest> model_;
    FlowOnTopWatch<VantrelModules::SagaCore::MainMapFlow, VantrelModules::DailyQuest::DailyQuestMapFlow> mapOnTop_;
    engine::Subscription granted_;
    engine::Ref<engine::Component> seen_;
    std::string seenButton_;
    int wait_ = 0;
    bool played_ = false;
    enum class Menu { NotYet, Events, Opened, Done };
    Menu menu_ = Menu::NotYet;
};

}  // namespace apps::player
