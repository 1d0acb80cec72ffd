// The events panel: its badges, its two status lines every frame, and its buttons.
#include "game/screens/menus/EventsView.h"

#include "engine/scene/GameObject.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "game/screens/menus/MenuServices.h"
#include "game/screens/widgets/setup/WidgetServices.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace menus {

namespace {

// Keeps the events panel in step with the tournament and daily quest services. Start fills in the
// parts and begins listening for the tournament's end; Update then asks the services again every
// frame, switching the play and locked buttons and wording the status lines from the same answers.
// Badges follow a slower path: they are worked out when the panel starts, when it is enabled again
// and when the tournament ends, not per frame. A play button and its locked twin send one message,
// and its handler asks the service afresh what to open.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// The translation of `format` with its "{0}" replaced by `argument`.
std::string Format(const char* format, const std::string& argument) {
    std::string text = widgets::Translate(format);
    // Only the first "{0}" is replaced, and a translation without one comes back unchanged. With
    // "Ends in: {0}" and "2h" the mark is found at 9, its three characters go, and the result is
    // "Ends in: 2h".
    if (const std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, argument);
    return text;
}

}  // namespace

EventsView::EventsView() {
    // The names must match the ones FillInParts binds to the buttons; changed on one side only,
    // the clicks find no handler.
    OnMessage<OmbrelUI::UIEvent>("TournamentButtonClicked", [this](const OmbrelUI::UIEvent&) { TournamentButtonClicked(); });
    OnMessage<OmbrelUI::UIEvent>("DailyQuestButtonClicked", [this](const OmbrelUI::UIEvent&) { DailyQuestButtonClicked(); });
}

void EventsView::FillInParts() {
    namespace parts = widgets::template_parts;
    parts::FillIn(tournamentTimer, parts::ChildComponent<OmbrelUI::UILabel>(*this, "TournamentTimer"));
    parts::FillIn(dailyQuestTimer, parts::ChildComponent<OmbrelUI::UILabel>(*this, "DailyQuestTimer"));
    parts::FillIn(tournamentPlayButton, parts::Child(*this, "TournamentPlayButton"));
    parts::FillIn(tournamentLockedButton, parts::Child(*this, "TournamentLockedButton"));
    parts::FillIn(dailyQuestPlayButton, parts::Child(*this, "DailyQuestPlayButton"));
    parts::FillIn(dailyQuestLockedButton, parts::Child(*this, "DailyQuestLockedButton"));
    parts::FillIn(tournamentNotificationBadge, parts::Child(*this, "TournamentBadge"));
    parts::FillIn(dailyQuestNotificationBadge, parts::Child(*this, "DailyQuestBadge"));
    for (const char* path : {"TournamentPlayButton", "TournamentLockedButton"})
        parts::Bind(*this, path, gameObject(), "TournamentButtonClicked");
    for (const char* path : {"DailyQuestPlayButton", "DailyQuestLockedButton"})
        parts::Bind(*this, path, gameObject(), "DailyQuestButtonClicked");
}

void EventsView::Start() {
    // The parts come first because Listen sets the badges at once, and an unset badge is skipped
    // silently. An OnEnable that runs before this point does nothing, as started is still false.
    FillInParts();
    started = true;
    Listen();
}

// A panel shown again would otherwise miss every tournament end until it is made anew.
void EventsView::OnEnable() {
    if (started) Listen();
}

void EventsView::Listen() {
    if (const auto& cloud = MenuServices::Current().tournamentCloud)
        tournamentEnded = cloud->TournamentEndedEvent().Subscribe([this] { UpdateBadgeStatus(); });
    // Runs even without a cloud service, and catches a tournament that ended while the panel was
    // disabled and not listening.
    UpdateBadgeStatus();
}

// Overwriting the subscription with an empty one stops the callback, which captures a bare this,
// from reaching a disabled panel.
void EventsView::OnDisable() { tournamentEnded = {}; }

void EventsView::UpdateBadgeStatus() {
    const MenuServices& services = MenuServices::Current();
    const auto& tournament = services.tournament;
    // The badge is for a player with a stake in the result: the tournament is over and was joined.
    // A missing service hides the badge, since the first test fails before the pointer is used.
    SetActive(tournamentNotificationBadge, tournament && tournament->HasEnded() && tournament->HasJoinedCurrentTournament());
    SetActive(dailyQuestNotificationBadge, services.dailyQuest && services.dailyQuest->WantsAttention());
}

void EventsView::Update() {
    // A line is put into words only for a label to show it on (the map's panel has none): without
    // one, its buttons are switched all the same, from the same question.
    if (tournamentTimer) SetIfChanged(tournamentTimer, GetTournamentStatusInfo());
    else SwitchTournamentButtons();
    if (dailyQuestTimer) SetIfChanged(dailyQuestTimer, GetDailyQuestStatusInfo());
    else SwitchDailyQuestButtons();
}

void EventsView::SetIfChanged(const engine::Ref<OmbrelUI::UILabel>& label, const std::string& text) {
    // Update asks every frame, so an unchanged text must stop here: a line that reads the same for
    // 60 frames is written once and counted once.
    if (!label || label->Text() == text) return;
    label->SetText(text);
    ++labelWrites;
}

bool EventsView::SwitchTournamentButtons() {
    const auto& tournament = MenuServices::Current().tournament;
    // A missing service counts as locked, so one button of the pair is always the one to show. A
    // true result also promises that the service exists, which GetTournamentStatusInfo relies on.
    const bool unlocked = tournament && tournament->IsRankUnlocked(TournamentRank::Bronze);
    SetActive(tournamentPlayButton, unlocked);
    SetActive(tournamentLockedButton, !unlocked);
    return unlocked;
}

bool EventsView::SwitchDailyQuestButtons() {
    const auto& quest = MenuServices::Current().dailyQuest;
    const bool available = quest && quest->IsChallengeAvailable();
    SetActive(dailyQuestPlayButton, available);
    SetActive(dailyQuestLockedButton, !available);
    return available;
}

std::string EventsView::GetTournamentStatusInfo() {
    const auto& tournament = MenuServices::Current().tournament;
    if (SwitchTournamentButtons()) {
        // The time left is shown only to a player who has joined a tournament still running.
        // Otherwise the line offers a ready reward or is empty, which clears the label.
        if (!tournament->HasJoinedCurrentTournament() || tournament->HasEnded())
            return tournament->IsResultReady() ? widgets::Translate(kClaimReward) : std::string();
        return Format(kEndsIn, tournament->RemainingTimeText());
    }
    return Format(kUnlocksAt, std::to_string(tournament ? tournament->LevelRequiredForRank(TournamentRank::Bronze) : 0));
}

std::string EventsView::GetDailyQuestStatusInfo() {
    const MenuServices& services = MenuServices::Current();
    const auto& quest = services.dailyQuest;
    if (SwitchDailyQuestButtons()) {
        // A running cooldown takes precedence over the quest's own time left. These texts are
        // joined by plain appending, so the space at the end of the translated prefix is what
        // separates the two.
        if (auto cooldown = quest->RunningCooldownText()) return widgets::Translate(kCooldown) + *cooldown;
        return widgets::Translate(kQuestEndsIn) + quest->TimeLeftText();
    }
    // The level comes from the configuration and not from the quest service, so the line can be
    // built when that service is missing.
    return Format(kUnlocksAt, std::to_string(services.dailyQuestConfig.LevelRequiredForDailyQuests));
}

void EventsView::TournamentButtonClicked() {
    if (OmbrelUI::UICamera::InputDisabled()) return;
    const MenuServices& services = MenuServices::Current();
    if (!services.tournament || !services.tournamentControllers) return;
    // The rank is asked again here because both buttons send the same message and it does not tell
    // which was pressed.
    if (services.tournament->IsRankUnlocked(TournamentRank::Bronze))
        services.tournamentControllers->CreateAndPushMapFlow();
    else
        services.tournamentControllers->ShowTournamentLockedView(*services.tournament, TournamentRank::Bronze);
}

void EventsView::DailyQuestButtonClicked() {
    const MenuServices& services = MenuServices::Current();
    if (!services.dailyQuestFactory) return;
    // A missing quest is treated like an unavailable one; the locked view needs only the factory.
    if (!services.dailyQuest || !services.dailyQuest->IsChallengeAvailable()) {
        services.dailyQuestFactory->ShowDailyQuestLockedView();
        return;
    }
    // Checked before the flow is created, so that none is made with nowhere to go.
    if (!services.flowStack) return;
    if (auto flow = services.dailyQuestFactory->CreateMapFlow()) services.flowStack->Push(std::move(flow));
}

}  // namespace menus
