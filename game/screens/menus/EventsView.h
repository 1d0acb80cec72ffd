// EventsView: the events panel's component, with a line, a play or locked button and a badge for
// each of the two recurring events, the tournament and the daily quest.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Object.h"

#include <string>
#include <string_view>

namespace OmbrelUI {
class UILabel;
}

namespace menus {

// The services come from MenuServices; an event whose service is missing shows as locked at level 0
// and its button does nothing. The tournament rank throughout is bronze. The panel listens for the
// tournament's end while it is enabled: from its start, and again each time it is enabled after.
class EventsView : public engine::Behaviour, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "EventsView";
    static constexpr const char* kClaimReward = "Claim Reward!";
    static constexpr const char* kEndsIn = "Ends in: {0}";
    static constexpr const char* kUnlocksAt = "Unlocks at level {0}";
    static constexpr const char* kCooldown = "Cooldown: ";
    static constexpr const char* kQuestEndsIn = "Ends in: ";

    EventsView();

    engine::Ref<OmbrelUI::UILabel> tournamentTimer;
    engine::Ref<OmbrelUI::UILabel> dailyQuestTimer;
    engine::Ref<engine::GameObject> tournamentPlayButton;
    engine::Ref<engine::GameObject> tournamentLockedButton;
    engine::Ref<engine::GameObject> dailyQuestPlayButton;
    engine::Ref<engine::GameObject> dailyQuestLockedButton;
    engine::Ref<engine::GameObject> tournamentNotificationBadge;
    engine::Ref<engine::GameObject> dailyQuestNotificationBadge;

    void UpdateBadgeStatus();
    // The status lines; each also switches its event's play and locked buttons.
    std::string GetTournamentStatusInfo();
    std::string GetDailyQuestStatusInfo();
    // How often a label's text was written (each write is a change).
    int LabelWrites() const { return labelWrites; }

    void TournamentButtonClicked();
    void DailyQuestButtonClicked();

protected:
    void Start() override;
    // Parts left unset: "TournamentTimer", "DailyQuestTimer", "TournamentPlayButton",
    // "TournamentLockedButton", "DailyQuestPlayButton", "DailyQuestLockedButton", "TournamentBadge",
    // "DailyQuestBadge"; the play and locked buttons send to the panel.
    void FillInParts();
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Each event's play button shown when it is open (the tournament's bronze rank unlocked, the
    // quest available), its locked button when not; the answer returned.
    bool SwitchTournamentButtons();
    bool SwitchDailyQuestButtons();
    void SetIfChanged(const engine::Ref<OmbrelUI::UILabel>& label, const std::string& text);
    void Listen();

    engine::Subscription tournamentEnded;
    int labelWrites = 0;
    bool started = false;
};

}  // namespace menus
