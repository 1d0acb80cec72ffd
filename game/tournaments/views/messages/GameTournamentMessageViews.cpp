/*
 * Drives the tournament message views and two view extensions. The ticket views mostly fill in
 * their parts and close with 0 on dismiss. The submit view does the real work: ViewLoad starts a
 * fiber that sends the persisted score, shows the waiting or the retry part according to the
 * state, and closes with 1 once nothing is left to send. In the unlocked extension,
 * SetRewardVisuals has to come before AnimateGivingRewards, since it reveals and fills the grid
 * being animated.
 */
#include "game/tournaments/views/messages/GameTournamentMessageViews.h"

#include <any>
#include <optional>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/screens/rewards/SagaRewardGrid.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/tournaments/map/TournamentScreenServices.h"
#include "game/tournaments/ranked/cloud/ITournamentCloud.h"
#include "game/tournaments/ranked/data/TournamentConfig.h"
#include "game/tournaments/ranked/model/ITournament.h"
#include "game/tournaments/ranked/rewards/TextArguments.h"
#include "services/localisation/L.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewTypeNames.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace Fablewick::Tournament {

namespace tp = widgets::template_parts;
namespace T = VantrelModules::Tournament;
using VantrelModules::Localization::L;
using VantrelModules::Tournament::message_parts::ButtonAt;

// ---- TicketEarnedView

void TicketEarnedView::Awake() {
    UIView::Awake();
    tp::FillIn(description, tp::ChildComponent<OmbrelUI::UILabel>(*this, "Description"));
    tp::FillIn(ticket, tp::ChildComponent<OmbrelUI::UISprite>(*this, "Ticket"));
    if (OmbrelUI::UIButton* button = ButtonAt(*this, "DismissButton"))
        dismiss_ = button->Clicked().Subscribe([this](OmbrelUI::UIButton*) { Close(0); });
}

void TicketEarnedView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    UIView::ViewLoad(parameters);
    if (parameters.empty()) return;
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The type
    // must match exactly: a rank passed as a plain int is not recognised.
    const TournamentRank* boxed = std::any_cast<TournamentRank>(&parameters.front());
    if (!boxed) return;  // not a rank: the view keeps its template's texts
    const TournamentRank rank = *boxed;
    const std::string name(T::RankName(rank));
    if (OmbrelUI::UISprite* sprite = ticket.Get()) sprite->SetSpriteName("Ticket" + name);
    const auto& config = TournamentScreenServices::Current().config;
    int level = 0;
    // Ranks other than Silver and Gold use the general tournament level. Without a config the
    // level stays 0, and the text shows that 0.
    if (config)
        level = rank == TournamentRank::Silver ? config->LevelNrRequiredForSilverTournament
              : rank == TournamentRank::Gold   ? config->LevelNrRequiredForGoldTournament
                                               : config->LevelNrRequiredForTournament;
    // The English sentence is itself the lookup key, so editing it changes which translation is
    // found. {0} takes the level and {1} the rank's name.
    tp::SetText(description, T::FillArguments(L::Get("Unlock level {0} to compete in {1} tournaments and win fabulous prizes!"), {std::to_string(level), name}));
}

// ---- TournamentCompletedView

void TournamentCompletedView::Awake() {
    UIView::Awake();
    // No parameters are read here, so the texts and ticket picture remain those of the template
    // unless set from outside.
    tp::FillIn(title, tp::ChildComponent<OmbrelUI::UILabel>(*this, "Title"));
    tp::FillIn(description, tp::ChildComponent<OmbrelUI::UILabel>(*this, "Description"));
    tp::FillIn(ticket, tp::ChildComponent<OmbrelUI::UISprite>(*this, "Ticket"));
    if (OmbrelUI::UIButton* button = ButtonAt(*this, "DismissButton"))
        dismiss_ = button->Clicked().Subscribe([this](OmbrelUI::UIButton*) { Close(0); });
}

// ---- TournamentSubmitScoreView

void TournamentSubmitScoreView::Awake() {
    UIView::Awake();
    if (!retryPivot) retryPivot = tp::Child(*this, "RetryPivot");
    if (!waitPivot) waitPivot = tp::Child(*this, "WaitPivot");
    tp::FillIn(rankName, tp::ChildComponent<OmbrelUI::UILabel>(*this, "RankName"));
    tp::FillIn(rankIcon, tp::ChildComponent<OmbrelUI::UIResourceQuad>(*this, "RankIcon"));
    // The subscriptions to both buttons are kept in buttons_; a template without one of the
    // buttons just goes without that action.
    if (OmbrelUI::UIButton* button = ButtonAt(*this, "DismissButton"))
        buttons_.push_back(button->Clicked().Subscribe([this](OmbrelUI::UIButton*) { DismissClicked(); }));
    if (OmbrelUI::UIButton* button = ButtonAt(*this, "RetryPivot/RetryButton"))
        buttons_.push_back(button->Clicked().Subscribe([this](OmbrelUI::UIButton*) { RetryClicked(); }));
}

void TournamentSubmitScoreView::OnDestroy() {
    updateFiber.Terminate();
    UIView::OnDestroy();
}

void TournamentSubmitScoreView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    UIView::ViewLoad(parameters);
    const TournamentScreenServices& services = TournamentScreenServices::Current();
    // Stored for ViewWillAppear, which styles the label by the same rank; Bronze stands in when
    // there is no tournament.
    rank = services.tournament ? services.tournament->GetCurrentRank() : TournamentRank::Bronze;
    if (OmbrelUI::UIResourceQuad* quad = rankIcon.Get()) quad->SetTextureResource("Tournament/Medal" + std::string(T::RankName(rank)));
    tp::SetText(rankName, services.setup ? services.setup->GetRankAsString(rank) : std::string(T::RankName(rank)));
    // Sending starts on load, without a tap; the retry button is for later attempts.
    updateFiber.Start(Submit());
}

void TournamentSubmitScoreView::ViewWillAppear() {
    const TournamentScreenServices& services = TournamentScreenServices::Current();
    if (const T::TournamentSetup::RankSetup* rankSetup = services.setup ? services.setup->GetRankSetup(rank) : nullptr)
        services.ApplyFontStyle(rankName.Get(), rankSetup->fontStyle);
}

// Once stopped, Submit can no longer switch parts or close the view. A score whose reply was still
// awaited stays persisted, because only the success path of Submit clears it.
void TournamentSubmitScoreView::ViewWillDisappear() { updateFiber.Terminate(); }

void TournamentSubmitScoreView::RetryClicked() {
    // Taps during a running submission are ignored, so the same score isn't sent twice at once.
    if (!Submitting()) updateFiber.Start(Submit());
}

void TournamentSubmitScoreView::ShowOnly(const engine::Ref<engine::GameObject>& pivot) {
    // Compares addresses, not the objects referred to, so the argument must be the member
    // retryPivot or waitPivot itself. A copy would match neither and hide both.
    for (const engine::Ref<engine::GameObject>* each : {&retryPivot, &waitPivot})
        if (engine::GameObject* object = each->Get()) object->SetActive(each == &pivot);
}

Fibers::Coroutine TournamentSubmitScoreView::Submit() {
    const std::shared_ptr<T::ITournament> tournament = TournamentScreenServices::Current().tournament;
    const std::optional<Vantrel::LocalScore> score = tournament ? tournament->PersistedUnsubmittedScore() : std::nullopt;
    const std::shared_ptr<T::ITournamentCloud> cloud = tournament ? tournament->Cloud() : nullptr;
    // With no score waiting or no cloud to send it to, the view closes with the same result as
    // after a successful submission.
    if (!score || !cloud) {
        Close(1);
        co_return;
    }
    // Also brings the waiting part back when a retry follows a failure.
    ShowOnly(waitPivot);
    // Answered (with an error or none) once the cloud has replied.
    auto answer = std::make_shared<std::optional<std::optional<T::TournamentCloudError>>>();
    // The outer optional tells whether a reply has come, the inner one whether it was an error.
    // Assigning an empty error still fills the outer one, so success reads as "replied, no error".
    // The callback shares ownership of the answer, so a reply arriving after the fiber was
    // terminated still writes to live memory.
    auto submit = cloud->SubmitScore(score->Leaderboard, score->Score, [answer](const std::optional<T::TournamentCloudError>& error) { *answer = error; });
    // The reply may come later than the end of this coroutine, so the loop below goes on waiting
    // frame by frame.
    co_yield std::move(submit);
    while (!answer->has_value()) co_yield nullptr;
    if (answer->value().has_value()) {
        // The persisted score is left untouched on an error, so RetryClicked can read and send it
        // again.
        ShowOnly(retryPivot);
        co_return;
    }
    // Cleared only after a reply without an error, and before closing, so the delivered score
    // isn't picked up by another submission.
    tournament->SetPersistedUnsubmittedScore(std::nullopt);
    Close(1);
}

// ---- The extensions

Fibers::Coroutine TournamentTutorialViewExtension::AnimateExit() { co_return; }

void TournamentUnlockedViewExtension::Awake() {
    tp::FillIn(rewardGrid, tp::ChildComponent<rewards::SagaRewardGrid>(*this, "Celebration/RewardGrid"));
    // The item area is looked up below the grid itself, not below the extension, and only when a
    // grid was found.
    if (rewards::SagaRewardGrid* grid = rewardGrid.Get())
        tp::FillIn(grid->itemArea, tp::ChildComponent<OmbrelUI::UIGridLayout>(*grid, "ItemArea"));
    if (!celebrationState) celebrationState = tp::Child(*this, "Celebration");
    // Hidden until SetRewardVisuals has rewards to show.
    if (engine::GameObject* celebration = celebrationState.Get()) celebration->SetActive(false);
}

void TournamentUnlockedViewExtension::SetRewardVisuals(const std::vector<economy::ItemAmount>& rewards) {
    // The grid looked up by Awake sits below this object, so the object is switched on before the
    // grid is filled.
    if (engine::GameObject* celebration = celebrationState.Get()) celebration->SetActive(true);
    if (rewards::SagaRewardGrid* grid = rewardGrid.Get()) grid->Initialize(rewards, true);
}

Fibers::Coroutine TournamentUnlockedViewExtension::AnimateGivingRewards() {
    // Finishes only when the grid's own animation has finished; without a grid it ends at once, so
    // a caller waiting on it isn't held up.
    if (rewards::SagaRewardGrid* grid = rewardGrid.Get()) {
        auto animation = grid->Animate(true, true);
        co_yield std::move(animation);
    }
}

void RegisterGameTournamentMessageViews(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<TicketEarnedView>(registry, TicketEarnedView::ClassName, "Fablewick.TicketEarnedView");
    OmbrelUI::RegisterView<TournamentCompletedView>(registry, TournamentCompletedView::ClassName, "Fablewick.TournamentCompletedView");
    OmbrelUI::RegisterView<TournamentSubmitScoreView>(registry, TournamentSubmitScoreView::ClassName, "Fablewick.TournamentSubmitScoreView");
    registry.Register<TournamentTutorialViewExtension>(std::string(TournamentTutorialViewExtension::ClassName));
    registry.Register<TournamentUnlockedViewExtension>(std::string(TournamentUnlockedViewExtension::ClassName));
}

}  // namespace Fablewick::Tournament
