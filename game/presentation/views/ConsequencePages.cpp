/*
 * Decides which cost page comes first and fills the pages from the end-level services. The static
 * checks gather facts and leave the decision to the shared rules, while ShowSeasonPass and
 * ShowLives switch the panels, so one page is up at a time. Shown texts stay in members even when
 * a label is absent.
 */
#include "game/presentation/views/ConsequencePages.h"

#include "engine/scene/GameObject.h"
#include "game/presentation/views/EndLevelRules.h"
#include "game/presentation/views/EndLevelServices.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace leveldialogs {

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}
void Text(const engine::Ref<OmbrelUI::UILabel>& label, const std::string& text) {
    if (auto* l = label.Get()) l->SetText(text);
}
}  // namespace

bool ConsequencePages::SeasonPassPageFirst(const board::LevelSession* session, bool neverOnEndlessChallenge) {
    const EndLevelServices& services = EndLevelServices::Current();
    // With the flag false the level is not examined and counts as not endless; a null session does
    // too.
    const bool endless = neverOnEndlessChallenge && session && services.collections &&
                         services.collections->IsEndlessChallengeLevel(*session);
    const bool active = services.seasonPass && services.seasonPass->IsActive();
    // The pass is asked about worse points only when it exists and is active.
    const bool worse = active && services.seasonPass->WillWorsePointsBeObtained();
    return ShowsSeasonPassPage(endless, active, worse);
}

bool ConsequencePages::LifeAtStakeFor(const board::LevelSession* session) {
    const EndLevelServices& services = EndLevelServices::Current();
    const bool unlimited = services.lives && services.lives->HasUnlimitedLives();
    const bool daily = session && services.isDailyQuestLevel && services.isDailyQuestLevel(*session);
    return LifeAtStake(unlimited, daily);
}

void ConsequencePages::ShowSeasonPass() {
    // The owner's dismiss handling reads this flag to know whether the lives page may still
    // follow.
    isSeasonPassPanelActive = true;
    livesPanelShown = false;
    Show(seasonPassPanel, true);
    Show(livesPanel, false);
    const auto& pass = EndLevelServices::Current().seasonPass;
    // Without a season pass both point labels read "0".
    pointsBefore = std::to_string(pass ? pass->PointsForCurrentAttempt() : 0);
    pointsAfter = std::to_string(pass ? pass->PointsForNextAttempt() : 0);
    Text(seasonPassPointsBeforeLabel, pointsBefore);
    Text(seasonPassPointsAfterLabel, pointsAfter);
}

void ConsequencePages::ShowLives(const board::LevelSession* session) {
    isSeasonPassPanelActive = false;
    livesPanelShown = true;
    Show(seasonPassPanel, false);
    Show(livesPanel, true);
    const EndLevelServices& services = EndLevelServices::Current();
    const bool tournament = session && services.collections && services.collections->IsTournamentLevel(*session);
    // Chosen before the amount and the heart sprite, since both are looked up by this item, which
    // depends on whether the level is a tournament one.
    lifeItem = LifeItemFor(tournament);
    const int amount = services.lives ? services.lives->GetAmount(lifeItem) : 0;
    livesBefore = std::to_string(LivesShownBefore(amount));
    livesAfter = std::to_string(LivesShownAfter(amount));
    Text(livesBeforeLabel, livesBefore);
    Text(livesAfterLabel, livesAfter);
    heartSprite = services.lives ? services.lives->HeartSpriteName(lifeItem) : std::string();
    for (auto& icon : heartIcons)
        if (auto* sprite = icon.Get()) sprite->SetSpriteName(heartSprite);
}

}  // namespace leveldialogs
