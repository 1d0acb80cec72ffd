/*
 * Loads the review prompt's views, reacts to their buttons and keyboard, and hands each answer
 * back through Close. In the ask and reward views, ViewLoad binds buttons to message names that
 * the constructors registered with OnMessage, so the names must match on both sides. The coin
 * reward runs as a routine of its own that may outlast its view, so it holds a handle and looks
 * the view up again after waiting. The keyboard view subscribes before it appears and opens the
 * keyboard afterwards, so no closing event is missed.
 */
#include "game/sidefeatures/review/ReviewViews.h"

#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberHelper.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "game/screens/widgets/coins/CoinsAnimator.h"
#include "game/screens/widgets/coins/CurrencyOverlay.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "services/economy/ports/IInventoryManager.h"
#include "services/localisation/L.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewTypeNames.h"
#include "ui/toolkit/widgets/input/KeyboardHandler.h"

#include <typeinfo>

namespace VantrelModules::Review {

namespace parts = widgets::template_parts;
using Keyboard = ReviewManagerBase::FeedbackKeyboardResult;

namespace {

// The text itself where no translation runs (a headless tool, a test).
std::string Translated(const std::string& text) { return Localization::L::HasRuntime() ? Localization::L::Get(text) : text; }

void FillIn(engine::Ref<engine::GameObject>& part, const engine::Component& owner, std::string_view path) {
    // A part that is already set wins; the path is only looked up for an empty one.
    if (!part) part = parts::Child(owner, path);
}

}  // namespace

std::string FillCount(const std::string& text, int count) {
    std::string filled = text;
    const std::string value = std::to_string(count);
    // The search goes on behind the inserted number. For "{0} of {0}" and 5, the first hit at 0 is
    // replaced, the next search starts at 1, and the result is "5 of 5". A text without the
    // placeholder comes back unchanged.
    for (std::size_t at = filled.find("{0}"); at != std::string::npos; at = filled.find("{0}", at + value.size())) filled.replace(at, 3, value);
    return filled;
}

// --- the ask view

AskForReviewView::AskForReviewView() {
    using R = ReviewManagerBase::AskForReviewViewResult;
    OnMessage("FlipCheckBox", [this] { FlipCheckBox(); });
    OnMessage("FiveStars", [this] { Answer(R::FIVE_STARS); });
    OnMessage("FourOrLess", [this] { Answer(R::FOUR_OR_LESS); });
    OnMessage("Dismiss", [this] { Answer(R::EXIT); });
}

void AskForReviewView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    FillIn(checkBoxOn, *this, "CheckBox/On");
    FillIn(layoutAcceptanceReview, *this, "LayoutAcceptanceReview");
    FillIn(layoutAskForReview, *this, "LayoutAskForReview");
    parts::Bind(*this, "CheckBox", gameObject(), "FlipCheckBox");
    parts::Bind(*this, "FiveStarsButton", gameObject(), "FiveStars");
    parts::Bind(*this, "FourOrLessButton", gameObject(), "FourOrLess");
    parts::Bind(*this, "DismissButton", gameObject(), "Dismiss");
    int layout = 0;
    if (!parameters.empty())
        if (const int* value = std::any_cast<int>(&parameters[0])) layout = *value;
    // The box starts unticked at each load, whatever state the template was saved in.
    if (auto* on = checkBoxOn.Get()) on->SetActive(false);
    // Exactly one layout is chosen: 0 shows the acceptance one, any other number, such as 1 or 2,
    // the ask one.
    if (auto* acceptance = layoutAcceptanceReview.Get()) acceptance->SetActive(layout == 0);
    if (auto* ask = layoutAskForReview.Get()) ask->SetActive(layout != 0);
}

void AskForReviewView::FlipCheckBox() {
    // The tick object's active state is the box's only storage; CheckBox reads it back when an
    // answer closes the view.
    if (auto* on = checkBoxOn.Get()) on->SetActive(!on->activeSelf());
}

bool AskForReviewView::CheckBox() const {
    const engine::GameObject* on = checkBoxOn.Get();
    // Without a tick object the box reads as unticked, so asking goes on.
    return on && on->activeSelf();
}

// --- the reward view

ReviewRewardView::ReviewRewardView() {
    OnMessage("RateNow", [this] { RateNow(); });
    OnMessage("RateLater", [this] { RateLater(); });
}

void ReviewRewardView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    // Cleared first, so a load without the parameter does not keep the inventory of an earlier
    // one.
    inventory = nullptr;
    // The type must match exactly: a shared_ptr to a derived inventory class is not recognised and
    // nothing would be granted.
    if (!parameters.empty())
        if (const auto* given = std::any_cast<std::shared_ptr<economy::IInventoryManager>>(&parameters[0])) inventory = *given;
    FillIn(coinStartPivot, *this, "CoinStartPivot");
    parts::FillIn(coinText, parts::ChildComponent<OmbrelUI::UILabel>(*this, "CoinText"));
    parts::Bind(*this, "RateNowButton", gameObject(), "RateNow");
    parts::Bind(*this, "RateLaterButton", gameObject(), "RateLater");
    // Allows one grant per load; RateNow sets it and nothing else clears it.
    granting = false;
}

void ReviewRewardView::ViewWillAppear() { parts::SetText(coinText, FillCount(Translated("{0} Coins"), NUM_COINS)); }

void ReviewRewardView::RateNow() {
    // A second tap while the coins fly would grant them twice.
    if (granting) return;
    granting = true;
    Fibers::FiberCtrl::Pool().Run(RewardAnimation(engine::Ref<ReviewRewardView>(this)), true);
}

Fibers::Coroutine ReviewRewardView::RewardAnimation(engine::Ref<ReviewRewardView> view) {
    ReviewRewardView* shown = view.Get();
    if (!shown) co_return;
    engine::Ref<widgets::CurrencyOverlay> overlay(shown->ObtainOverlay<widgets::CurrencyOverlay>());
    if (overlay) overlay->UpdateSafeArea();
    OmbrelUI::UICamera::DisableInput();
    // Input comes back however the animation ends.
    Fibers::Fiber::OnExitHandler enableInput = [] { OmbrelUI::UICamera::EnableInput(); };
    co_yield Fibers::Fiber::OnExit(std::move(enableInput));
    auto wait = Fibers::FiberHelper::Wait(1.0f);
    co_yield std::move(wait);
    // The view may have been destroyed during the wait, so the raw pointer from before is not
    // reused. Ending here grants no coins.
    if (!(shown = view.Get())) co_return;
    widgets::CoinsAnimator* animator = overlay.Get() ? overlay->coinAnimator.Get() : nullptr;
    const engine::GameObject* pivot = shown->coinStartPivot.Get();
    // Without a pivot the coins start from the view's own position.
    const engine::Vector3 from = pivot ? pivot->transform()->position() : shown->transform()->position();
    if (animator) animator->GiveCoins(from, NUM_COINS, 1.0f);
    // Granted as the flight starts, not when it lands: a view destroyed from here on has already
    // paid out. It does not depend on the animator either, so a missing overlay costs only the
    // effect.
    if (shown->inventory) shown->inventory->Add(economy::kCoin, NUM_COINS, std::string(kInventoryReason));
    if (animator) {
        auto flight = animator->WaitForAnimationToComplete();
        co_yield std::move(flight);
    }
    if (!(shown = view.Get())) co_return;
    // The overlay was obtained in the view's name and is given back before the view closes.
    if (auto* manager = OmbrelUI::UIViewManager::Instance()) manager->ReleaseOverlay(typeid(widgets::CurrencyOverlay), shown);
    shown->Close(Result::ReviewNow);
}

// --- the keyboard view

FeedbackKeyboardView::FeedbackKeyboardView() = default;

void FeedbackKeyboardView::ViewLoad(const OmbrelUI::ViewParameters&) {
    parts::FillIn(keyboardHandler, parts::ChildComponent<OmbrelUI::KeyboardHandler>(*this, "Keyboard"));
    finished = false;
}

void FeedbackKeyboardView::ViewWillAppear() {
    // Dropped first, so a view that appears a second time does not hear each event twice.
    keyboard.Clear();
    OmbrelUI::KeyboardHandler* handler = keyboardHandler.Get();
    if (!handler) return;
    keyboard += handler->Done().Subscribe([this](const std::string& text) {
        // Done with nothing typed counts as a cancel, so ENTERED always comes with some text.
        Finish(text.empty() ? Keyboard::CANCELLED : Keyboard::ENTERED, text);
    });
    keyboard += handler->Cancelled().Subscribe([this](const std::string&) { Finish(Keyboard::CANCELLED, {}); });
}

void FeedbackKeyboardView::ViewDidAppear() {
    // An empty text opens the keyboard without anything left from an earlier entry.
    if (OmbrelUI::KeyboardHandler* handler = keyboardHandler.Get()) handler->Show("");
}

void FeedbackKeyboardView::ViewWillDisappear() { keyboard.Clear(); }

void FeedbackKeyboardView::Finish(Keyboard result, const std::string& text) {
    // The keyboard repeats its closing events every frame until it is opened again.
    if (finished) return;
    // Set before the event and Close, so a closing event that arrives while they run is ignored.
    finished = true;
    // Listeners get the text while the view is still open; a cancel raises nothing.
    if (result == Keyboard::ENTERED) messageEntered(text);
    Close(result);
}

void RegisterReviewComponents(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<AskForReviewView>(registry, std::string(AskForReviewView::ClassName), "Fablewick.Review.AskForReviewView");
    OmbrelUI::RegisterView<ReviewRewardView>(registry, std::string(ReviewRewardView::ClassName), "Fablewick.Review.ReviewRewardView");
    OmbrelUI::RegisterView<FeedbackKeyboardView>(registry, std::string(FeedbackKeyboardView::ClassName), "Fablewick.Review.FeedbackKeyboardView");
}

}  // namespace VantrelModules::Review
