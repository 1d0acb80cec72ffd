// The scripted player's part in the achievements: it notes each achievement the run unlocks and
// whether its notification showed while a level had the screen, and on the idle main map, while one
// waits to be claimed, it opens the achievements page of the bottom menu, taps the claim button of
// the first item that offers one and, once the claim's gift has been opened (the map player's, as
// every gift), goes back to the home page.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "apps/player/RunPlayer.h"
#include "apps/player/fwd.h"
#include "engine/scene/Event.h"

namespace VantrelModules::Achievements {
class AchievementsManager;
}

namespace apps::player {

// What the run saw of the achievements.
struct AchievementsTally {
    // Each achievement unlocked this run, in order, and those of them claimed.
    std::vector<std::string> unlocked;
    std::vector<std::string> claimed;
    // "20xCoin" for each item a claim paid, in order.
    std::vector<std::string> reward;
    // Whether an unlock's notification showed during a level.
    bool notifiedInLevel = false;
    // Achievements an earlier run had claimed, in load order.
    std::vector<std::string> claimedEarlier;
};

class AchievementsPlay {
public:
    AchievementsPlay(const Fablewick::Boot& boot, MapPlayerListener& listener, const char* command, AchievementsTally& tally);
    ~AchievementsPlay();

    // Before the other players, on each frame whose top view may be a notification (NoticeView):
    // notes it. Never takes the frame.
    void Watch(OmbrelUI::IUIView* top, bool inLevel);
    // Whether `top` is of the class of the notification Watch notes.
    static bool NoticeView(OmbrelUI::IUIView* top);
    // On the idle main map, before its dot is tapped: true while the achievements have the map.
    bool BeforeDotTap(VantrelModules::SagaCore::MainMapFlow* map);

private:
    MapPlayerListener& listener_;
    const char* command_;
    AchievementsTally& tally_;
    std::shared_ptr<VantrelModules::Achievements::AchievementsManager> manager_;
    engine::Subscription completed_;
    engine::Subscription granted_;
    enum class Page { Closed, Opened, Claiming, Done };
    Page page_ = Page::Closed;
};

}  // namespace apps::player
