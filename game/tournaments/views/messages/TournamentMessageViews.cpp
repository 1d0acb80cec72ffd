/*
 * Fills each message view's unset parts from named template children in Awake, then takes its
 * content through Initialize or StartShowingSteps and ends in Close(0). Awake has to come first,
 * because the content is written through the references it fills. Rank names, fonts and icons come
 * from the setup in TournamentScreenServices::Current(). The tutorial and unlocked views leave
 * their visuals to an optional extension and carry on without one. The tutorial runs on a fiber
 * that its view owns and terminates, while the unlocked view's reward sequence runs on the shared
 * pool after the view has closed.
 */
#include "game/tournaments/views/messages/TournamentMessageViews.h"

#include "core/fibers/FiberCtrl.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/tournaments/map/TournamentScreenServices.h"
#include "game/tournaments/ranked/model/ITournament.h"
#include "game/tournaments/ranked/rewards/TextArguments.h"
#include "services/localisation/L.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewTypeNames.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace VantrelModules::Tournament {

namespace tp = widgets::template_parts;
using Fablewick::Tournament::TournamentScreenServices;
using Localization::L;

namespace message_parts {
OmbrelUI::UIButton* ButtonAt(const engine::Component& view, const std::string& path) {
    engine::GameObject* child = tp::Child(view, path);
    return child ? child->GetComponentInChildren<OmbrelUI::UIButton>(true) : nullptr;
}
}  // namespace message_parts

namespace {

// Gives UI input back when the exit ends, also when the routine is cut short.
struct InputHold {
    InputHold() { OmbrelUI::UICamera::DisableInput(); }
    ~InputHold() { OmbrelUI::UICamera::EnableInput(); }
    // A copy would call EnableInput a second time for a single DisableInput, so the hold cannot be
    // copied.
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;
};

// Null when the services carry no setup, so callers check the result before they read it.
const TournamentSetup::RankSetup* RankSetupOf(TournamentRank rank) {
    const auto& setup = TournamentScreenServices::Current().setup;
    return setup ? setup->GetRankSetup(rank) : nullptr;
}

// Without a rank setup neither text nor font is touched, and the label stays as the template has
// it.
void ShowRankName(const engine::Ref<OmbrelUI::UILabel>& label, const TournamentSetup::RankSetup* rankSetup) {
    if (!rankSetup) return;
    TournamentScreenServices::Current().ApplyFontStyle(label.Get(), rankSetup->fontStyle);
    tp::SetText(label, L::Get(rankSetup->displayName));
}

void ShowTexture(const engine::Ref<OmbrelUI::UIResourceQuad>& quad, const std::string& path) {
    if (OmbrelUI::UIResourceQuad* q = quad.Get()) q->SetTextureResource(path);
}

}  // namespace

// ---- TournamentTutorialView

void TournamentTutorialView::Awake() {
    ExtensibleView::Awake();
    tp::FillIn(continueButton, message_parts::ButtonAt(*this, "ContinueButton"));
    if (OmbrelUI::UIButton* button = continueButton.Get())
        continueClick_ = button->Clicked().Subscribe([this](OmbrelUI::UIButton*) { ContinueClicked(); });
}

void TournamentTutorialView::OnDestroy() {
    // ShowSteps uses this view's members each time it resumes, so it is stopped before the base
    // class tears the view down.
    fiber.Terminate();
    ExtensibleView::OnDestroy();
}

void TournamentTutorialView::StartShowingSteps(std::vector<TournamentSetup::TutorialStep> steps) { fiber.Start(ShowSteps(std::move(steps))); }

// Takes the steps by value: the coroutine keeps them in its own frame across the yields, where a
// reference to the caller's vector would dangle. An empty list goes straight to the exit and
// closes.
Fibers::Coroutine TournamentTutorialView::ShowSteps(std::vector<TournamentSetup::TutorialStep> steps) {
    for (const TournamentSetup::TutorialStep& step : steps) {
        if (IExtension* extension = Extension()) extension->SetTutorialText(L::Get(step.message));
        // Cleared for each step, so the tap that ended one message cannot also end the next: three
        // steps need three taps. The flag only records that a tap came, so two taps before the
        // fiber resumes count as one. Without an extension no text is set, but each step still
        // waits for its tap.
        buttonHasBeenClicked = false;
        while (!buttonHasBeenClicked) co_yield nullptr;
    }
    // Hidden once the last step is done, so the button is not on show during the exit animation.
    if (OmbrelUI::UIButton* button = continueButton.Get()) button->gameObject()->SetActive(false);
    {
        // The inner block limits the hold to the exit animation; input is back on before Close
        // runs.
        InputHold input;
        if (IExtension* extension = Extension()) {
            auto exit = extension->AnimateExit();
            co_yield std::move(exit);
        }
    }
    Close(0);
}

// ---- TournamentLockedView

void TournamentLockedView::Awake() {
    UIView::Awake();
    tp::FillIn(rankName, tp::ChildComponent<OmbrelUI::UILabel>(*this, "RankName"));
    tp::FillIn(description, tp::ChildComponent<OmbrelUI::UILabel>(*this, "Description"));
    tp::FillIn(unlockLabel, tp::ChildComponent<OmbrelUI::UILabel>(*this, "UnlockLabel"));
    tp::FillIn(trophy, tp::ChildComponent<OmbrelUI::UIResourceQuad>(*this, "Trophy"));
    if (OmbrelUI::UIButton* button = message_parts::ButtonAt(*this, "DismissButton"))
        dismiss_ = button->Clicked().Subscribe([this](OmbrelUI::UIButton*) { DismissClicked(); });
}

void TournamentLockedView::Initialize(std::shared_ptr<ITournament> tournament, TournamentRank rankToUnlockNext) {
    const TournamentSetup::RankSetup* rankSetup = RankSetupOf(rankToUnlockNext);
    ShowRankName(rankName, rankSetup);
    // Without a tournament the level falls back to 0 and the label is filled as "Until level 0".
    const int level = tournament ? tournament->LevelNrRequiredForTournament(rankToUnlockNext) : 0;
    // The text is looked up with {0} still in it and filled afterwards. Filling it first would
    // make a different key for every level, such as "Until level 20" and "Until level 35".
    tp::SetText(unlockLabel, FillArguments(L::Get("Until level {0}"), {std::to_string(level)}));
    // The description needs some name for its {0}, so without a setup it uses RankName, although
    // the rank label itself is then left alone.
    const std::string name = rankSetup ? L::Get(rankSetup->displayName) : std::string(RankName(rankToUnlockNext));
    tp::SetText(description, FillArguments(L::Get("Compete in {0} tournaments and win fabulous prizes!"), {name}));
    if (rankSetup) ShowTexture(trophy, rankSetup->bigIconResourcePath);
}

// ---- TournamentEndedView

void TournamentEndedView::Awake() {
    UIView::Awake();
    tp::FillIn(rankName, tp::ChildComponent<OmbrelUI::UILabel>(*this, "RankName"));
    tp::FillIn(rankIcon, tp::ChildComponent<OmbrelUI::UIResourceQuad>(*this, "RankIcon"));
    tp::FillIn(claimButton, message_parts::ButtonAt(*this, "ClaimButton"));
}

void TournamentEndedView::Initialize(std::shared_ptr<ITournament> tournament) {
    // Subscribed here and not in Awake, so a tap cannot close the view before it has its content.
    // A second Initialize replaces the subscription held in claim_.
    if (OmbrelUI::UIButton* button = claimButton.Get()) claim_ = button->Clicked().Subscribe([this](OmbrelUI::UIButton*) { Close(0); });
    // Read once and kept, so Rank() goes on giving the rank shown here even if the tournament's
    // current rank changes later. Without a tournament it is Bronze.
    rank = tournament ? tournament->GetCurrentRank() : TournamentRank::Bronze;
    const TournamentSetup::RankSetup* rankSetup = RankSetupOf(rank);
    ShowRankName(rankName, rankSetup);
    if (rankSetup) ShowTexture(rankIcon, rankSetup->bigIconResourcePath);
}

// ---- TournamentUnlockedView

void TournamentUnlockedView::Awake() {
    ExtensibleView::Awake();
    tp::FillIn(title, tp::ChildComponent<OmbrelUI::UILabel>(*this, "Title"));
    tp::FillIn(description, tp::ChildComponent<OmbrelUI::UILabel>(*this, "Description"));
    if (OmbrelUI::UIButton* button = message_parts::ButtonAt(*this, "ContinueButton"))
        continue_ = button->Clicked().Subscribe([this](OmbrelUI::UIButton*) { ContinueClicked(); });
}

void TournamentUnlockedView::Initialize(std::vector<economy::ItemAmount> rewards, std::function<void()> completed) {
    // Makes continue work again if the same view is initialized for another showing.
    continueIsClicked = false;
    // The number comes from kFreeTickets, not from the rewards passed in, so a change to the gift
    // has to be made in both places.
    tp::SetText(title, FillArguments(L::Get(titleFormattedText), {std::to_string(kFreeTickets)}));
    tp::SetText(description, descriptionText);
    completedCallback = std::move(completed);
    if (IExtension* extension = Extension()) extension->SetRewardVisuals(rewards);
}

namespace {
// Runs on the fiber pool: the view may be gone once it has closed, so the sequence holds the
// extension and the callback itself.
Fibers::Coroutine GiveRewards(std::shared_ptr<TournamentUnlockedViewExtensionInterface> extension, std::function<void()> completed) {
    // The callback waits until the animation has finished. With no extension it runs straight
    // away, and an empty callback is skipped.
    if (extension) {
        auto giving = extension->AnimateGivingRewards();
        co_yield std::move(giving);
    }
    if (completed) completed();
}
}  // namespace

void TournamentUnlockedView::ContinueClicked() {
    // Further taps are ignored; each would otherwise start another reward sequence and call the
    // callback again.
    if (continueIsClicked) return;
    continueIsClicked = true;
    // The extension is looked up and the callback copied before Close, since both are reached
    // through the view. After Close nothing here reads a member.
    auto extension = widgets::detail::FindExtension<IExtension>(gameObject());
    std::function<void()> completed = completedCallback;
    Close(0);
    Fibers::FiberCtrl::Pool().Run(GiveRewards(std::move(extension), std::move(completed)));
}

// ---- TournamentReward

void TournamentReward::Awake() {
    tp::FillIn(amount, tp::ChildComponent<OmbrelUI::UILabel>(*this, "Amount"));
    tp::FillIn(icon, tp::ChildComponent<OmbrelUI::UISprite>(*this, "Icon"));
}

// 1, 0 and negative values all give an empty text; 2 is the first to show a number, as "x2".
std::string TournamentReward::AmountText(int value) { return value < 2 ? std::string() : "x" + std::to_string(value); }

void TournamentReward::Init(const economy::ItemAmount& reward) {
    tp::SetText(amount, AmountText(reward.Amount));
    const auto& inventory = TournamentScreenServices::Current().inventory;
    const auto meta = inventory ? inventory->GetMetaData(reward.ItemId) : nullptr;
    // Without an inventory or metadata for the item, the sprite keeps the name it already has.
    if (OmbrelUI::UISprite* sprite = icon.Get(); sprite && meta) sprite->SetSpriteName(meta->iconSpriteName);
}

void RegisterTournamentMessageViews(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<TournamentTutorialView>(registry, TournamentTutorialView::ClassName, "VantrelModules.Tournament.TournamentTutorialView");
    OmbrelUI::RegisterView<TournamentLockedView>(registry, TournamentLockedView::ClassName, "VantrelModules.Tournament.TournamentLockedView");
    OmbrelUI::RegisterView<TournamentEndedView>(registry, TournamentEndedView::ClassName, "VantrelModules.Tournament.TournamentEndedView");
    OmbrelUI::RegisterView<TournamentUnlockedView>(registry, TournamentUnlockedView::ClassName, "VantrelModules.Tournament.TournamentUnlockedView");
    // Initialize reads both texts when it is called, so a value written through these fields shows
    // only if it was set before that.
    registry.RegisterField(TournamentUnlockedView::ClassName, "titleFormattedText", &TournamentUnlockedView::titleFormattedText);
    registry.RegisterField(TournamentUnlockedView::ClassName, "descriptionText", &TournamentUnlockedView::descriptionText);
    // TournamentReward is a plain behaviour and not a view, so it goes through Register instead of
    // RegisterView.
    registry.Register<TournamentReward>(std::string(TournamentReward::ClassName));
}

}  // namespace VantrelModules::Tournament
