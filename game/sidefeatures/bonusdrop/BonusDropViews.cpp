/*
 * Runs the Fortune Cat's info and start views and shows them through the view manager. Loading the
 * info view resolves its template parts and fetches the manager, and appearing resets the layout
 * and picks the ready or the progress state. A tap on the machine claims the prize at once, then a
 * fiber animates the opening and reveals what was given. Because views are pooled, each load and
 * appearance has to undo what an earlier showing left behind. The coroutine helpers wait until the
 * view closes, while the map button's path returns straight away.
 */
#include "game/sidefeatures/bonusdrop/BonusDropViews.h"

#include "core/bootstrap/ManagerRepository.h"
#include "engine/device/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "game/audio/client/GameSounds.h"
#include "game/board/setup/SoundDatabase.h"
#include "game/board/setup/TuningAssetsJson.h"
#include "game/inventory/core/InventoryMetaData.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/screens/rewards/RewardsPorts.h"
#include "game/screens/widgets/frames/DialogFrame.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "services/economy/ports/IInventoryManager.h"
#include "services/localisation/L.h"
#include "ui/toolkit/elements/animators/CameraShaker.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"
#include "ui/toolkit/views/UIViewTypeNames.h"
#include "ui/toolkit/widgets/UIButton.h"
#include "ui/toolkit/widgets/UIFillModifier.h"

#include <algorithm>
#include <cmath>

namespace VantrelModules::BonusDrop {

namespace parts = widgets::template_parts;

namespace {

// The text itself where no translation runs (a headless tool, a test).
std::string Translated(const std::string& text) { return Localization::L::HasRuntime() ? Localization::L::Get(text) : text; }

// An empty reference is skipped, so a template that lacks a part still works.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

void SetActive(engine::Component* component, bool active) {
    if (component) component->gameObject()->SetActive(active);
}

void PlayActivatedSound() {
    // Read when played: the sound database is a data file of the run.
    const auto database = board::LoadTuningAsset<board::SoundDatabase>(engine::Engine::Current().application().dataPath);
    audio::DefinitionSounds().Play(database.asset.fortuneCatActivated);
}

// The view's template joins the pools of its class on first use (a second call keeps the pool).
template <class View>
bool EnsureInPool(OmbrelUI::UIViewManager& viewManager) {
    viewManager.AddViewFromResources(std::string(View::TemplatePath), false);
    return true;
}

// Ends at once, without an error, when there is no view manager or the view could not be shown, so
// a caller waiting on it simply carries on.
template <class View>
Fibers::Coroutine ShowAndWaitFor() {
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    if (!manager || !EnsureInPool<View>(*manager)) co_return;
    auto state = manager->ShowView<View>();
    if (!state) co_return;
    auto wait = state->WaitForClose();
    co_yield std::move(wait);
}

}  // namespace

std::string FillPlaceholder(const std::string& text, const std::string& value) {
    std::string filled = text;
    // The search resumes behind the inserted value, so a value that itself contains "{0}" is not
    // expanded again and the loop ends. For "{0} Collected" and "12" the match at 0 is replaced,
    // the next search starts at 2, and the result is "12 Collected".
    for (std::size_t at = filled.find("{0}"); at != std::string::npos; at = filled.find("{0}", at + value.size()))
        filled.replace(at, 3, value);
    return filled;
}

// --- the info view

BonusDropInfoView::BonusDropInfoView() {
    // These message names have to match the ones FillInParts binds to the buttons.
    OnMessage<OmbrelUI::UIEvent>("UseMachine", [this](const OmbrelUI::UIEvent&) { UseMachine(); });
    OnMessage<OmbrelUI::UIEvent>("CloseView", [this](const OmbrelUI::UIEvent&) { CloseView(); });
}

// The opening coroutine works on this view's members, so it is stopped here while all of them
// still exist.
BonusDropInfoView::~BonusDropInfoView() { fiber.Terminate(); }

void BonusDropInfoView::FillInParts() {
    parts::FillIn(dialog, parts::ChildComponent<widgets::DialogFrame>(*this, "Dialog"));
    parts::FillIn(collectLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "NotReady/CollectLabel"));
    parts::FillIn(infoLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "NotReady/InfoLabel"));
    parts::FillIn(prizeName, parts::ChildComponent<OmbrelUI::UILabel>(*this, "PrizePanel/PrizeName"));
    parts::FillIn(boosterName, parts::ChildComponent<OmbrelUI::UILabel>(*this, "PrizePanel/BoosterName"));
    parts::FillIn(boosterSprite, parts::ChildComponent<OmbrelUI::UISprite>(*this, "PrizePanel/BoosterSprite"));
    parts::FillIn(bar, parts::ChildComponent<OmbrelUI::UIFillModifier>(*this, "Bar"));
    parts::FillIn(readyPivot, parts::Child(*this, "Ready"));
    parts::FillIn(notReadyPivot, parts::Child(*this, "NotReady"));
    parts::FillIn(prizePanel, parts::Child(*this, "PrizePanel"));
    parts::FillIn(prizePivot, parts::Child(*this, "PrizePanel/PrizePivot"));
    parts::FillIn(coinPrize, parts::Child(*this, "CoinPrize"));
    parts::FillIn(machine, parts::Child(*this, "Machine"));
    // The pose is recorded once, before any opening has moved the machine. Reading it again on a
    // later load could take the squashed end pose of the previous opening as the rest pose.
    if (!machineRest_)
        if (engine::GameObject* m = machine.Get()) machineRest_.emplace(m->transform()->localPosition(), m->transform()->localScale());
    parts::FillIn(fortuneCat, parts::ChildComponent<effects::SkeletonAnimation>(*this, "Machine/FortuneCat"));
    // With no list set, the ready group alone is hidden on a tap.
    if (objectsToHideOnTap.empty())
        if (engine::GameObject* ready = readyPivot.Get()) objectsToHideOnTap.emplace_back(ready);
    // Has to follow the dialog lookup above, because the close button is searched for under the
    // frame and not under the view.
    if (widgets::DialogFrame* frame = dialog.Get())
        parts::FillIn(frame->closeButton, parts::ChildComponent<OmbrelUI::UIButton>(*frame, "CloseButton"));
    parts::Bind(*this, "Ready/MachineButton", gameObject(), "UseMachine");
    parts::Bind(*this, "CloseButton", gameObject(), "CloseView");
    parts::Bind(*this, "Dialog/CloseButton", gameObject(), "CloseView");
}

// Stops an opening left from an earlier showing and clears its prize; a prize left in place would
// make UseMachine return without claiming. The manager is fetched anew on each load.
void BonusDropInfoView::ViewLoad(const OmbrelUI::ViewParameters&) {
    fiber.Terminate();
    prize_.reset();
    FillInParts();
    manager_ = Foundation::ManagerRepository::TryGet<BonusDropManager>();
}

void BonusDropInfoView::ViewWillAppear() { UpdateUI(); }

// Puts back everything an opening changes before choosing the state to show. Without a manager the
// view counts as not ready and reads 0 collected of 0 required.
void BonusDropInfoView::UpdateUI() {
    if (engine::GameObject* m = machine.Get(); m && machineRest_) {
        m->transform()->SetLocalPosition(machineRest_->first);
        m->transform()->SetLocalScale(machineRest_->second);
    }
    SetActive(machine, true);
    SetActive(coinPrize, false);
    SetActive(prizePanel, false);
    const bool ready = manager_ && manager_->PrizeAvailable();
    SetActive(readyPivot, ready);
    SetActive(notReadyPivot, !ready);
    if (ready) {
        // The frame's close button is offered in the progress state alone; once the prize is
        // ready, the machine is the way forward.
        if (widgets::DialogFrame* frame = dialog.Get()) frame->SetHasCloseButton(false);
    } else {
        const int collected = manager_ ? manager_->DropsCollected() : 0;
        const int required = manager_ ? manager_->DropsRequiredForPrize() : 0;
        if (widgets::DialogFrame* frame = dialog.Get()) frame->SetHasCloseButton(true);
        parts::SetText(collectLabel, FillPlaceholder(Translated("{0} Collected"), std::to_string(collected)));
        parts::SetText(infoLabel, FillPlaceholder(Translated("Collect {0} Fortune Pindles to activate the Fortune Cat!"), std::to_string(required)));
    }
    // Never empty-looking: a sliver shows before the first drop.
    const float progress = std::clamp(manager_ ? manager_->NormalizedPrizeProgress() : 0.0f, 0.0f, 1.0f);
    // Maps progress 0 to 1 onto a fill of 0.08 to 1, so half way shows as 0.08 + 0.46 = 0.54.
    if (OmbrelUI::UIFillModifier* fill = bar.Get()) fill->SetFillAmount(0.08f + 0.92f * progress);
}

// A tap is ignored while the machine is opening, after a prize was given, or once the view has a
// closing result. The claim is made before the animation starts, so cutting the animation short
// does not change what was claimed.
void BonusDropInfoView::UseMachine() {
    // One claim per showing.
    if (Opening() || prize_ || ClosingResult().has_value()) return;
    std::optional<game::ItemAmount> given = manager_ ? manager_->ClaimPrize() : std::nullopt;
    if (!given) {
        Close(0);
        return;
    }
    // Kept beyond the fiber's end, so a tap after the animation is still refused.
    prize_ = given;
    fiber.Start(OpenMachine(economy::InventoryItem(given->ItemId)));
}

void BonusDropInfoView::CloseView() { Close(0); }

void BonusDropInfoView::HideObjectsOnTap() {
    for (const auto& object : objectsToHideOnTap) SetActive(object, false);
}

// Plays the opening in steps: sound and hidden parts first, then one second of shaking and
// squashing, then the swap from machine to prize, and last a camera shake. Opening() stays true
// until the shake is over, because the fiber is still waiting on it.
Fibers::Coroutine BonusDropInfoView::OpenMachine(economy::InventoryItem item) {
    PlayActivatedSound();
    HideObjectsOnTap();
    engine::Transform* machineTransform = machine.Get() ? machine->transform() : nullptr;
    const engine::Vector3 rest = machineTransform ? machineTransform->localPosition() : engine::Vector3();
    if (effects::SkeletonAnimation* cat = fortuneCat.Get())
        if (engine::AnimationState* state = cat->AnimationState()) state->SetAnimation(0, "spin cycle", true);
    // The pose is applied before the end test, so the last pass always lands on t = 1 exactly,
    // even when a long frame overshoots the duration.
    for (float elapsed = 0.0f;;) {
        const float t = std::min(elapsed / kOpeningSeconds, 1.0f);
        if (machineTransform) {
            const float s = engine::Time::timeSinceLevelLoad();
            // The machine swings up to 4 units either side of its rest position. Since t also
            // multiplies the sine's argument, there is no swing at t = 0 and the shaking quickens
            // as t grows.
            machineTransform->SetLocalPosition(rest + engine::Vector3(-1.0f, 0.0f, 0.0f) * (4.0f * std::sin(s * 20.0f * t)));
            // The height shrinks from 1 to 0.8 over the opening; at t = 0.5 it is 0.9.
            machineTransform->SetLocalScale(engine::Vector3(1.0f, 1.0f - 0.2f * t, 1.0f));
        }
        if (t >= 1.0f) break;
        co_yield nullptr;
        elapsed += engine::Time::deltaTime();
    }
    SetActive(machine, false);
    SetActive(prizePanel, true);
    if (widgets::DialogFrame* frame = dialog.Get()) frame->SetHasCloseButton(false);
    ShowPrize(item);
    auto shake = OmbrelUI::CameraShaker::ShakeDecreasing(0.3f, 10.0f, 30.0f, 0.0f, false);
    co_yield std::move(shake);
}

// Chooses between the booster and the coin layout from the item's metadata. A missing manager,
// missing metadata and metadata of another kind all end in a null booster, and so in coins.
void BonusDropInfoView::ShowPrize(const economy::InventoryItem& item) {
    HideObjectsOnTap();
    std::shared_ptr<const economy::InventoryItemMetaData> meta = manager_ ? manager_->Inventory().GetMetaData(item) : nullptr;
    // A booster without metadata shows as coins.
    const auto* booster = dynamic_cast<const Inventory::BoosterMetaData*>(meta.get());
    if (booster) {
        SetActive(boosterSprite.Get(), true);
        SetActive(boosterName.Get(), true);
        parts::SetText(prizeName, Translated("Free Booster!"));
        if (OmbrelUI::UISprite* sprite = boosterSprite.Get()) rewards::ConfigureSprite(booster, *sprite);
        parts::SetText(boosterName, booster->title);
        return;
    }
    // Both branches set the booster parts explicitly, since a pooled view may have shown the other
    // kind of prize before.
    SetActive(boosterSprite.Get(), false);
    SetActive(boosterName.Get(), false);
    parts::SetText(prizeName, Translated("Coins!"));
    if (engine::GameObject* coins = coinPrize.Get()) {
        coins->SetActive(true);
        // The coins are moved under the prize panel's pivot and centred there, so they appear
        // where the panel is. They also take the view's layer, children included, to be drawn
        // along with it.
        if (engine::GameObject* pivot = prizePivot.Get()) coins->transform()->SetParent(pivot->transform(), false);
        coins->transform()->SetLocalPosition(engine::Vector3());
        coins->SetLayerRecursively(gameObject()->layer());
    }
}

// --- the start view

BonusDropStartView::BonusDropStartView() {
    OnMessage<OmbrelUI::UIEvent>("Dismiss", [this](const OmbrelUI::UIEvent&) { Dismiss(); });
}

// The name bound here has to match the message the constructor listens for.
void BonusDropStartView::ViewLoad(const OmbrelUI::ViewParameters&) { parts::Bind(*this, "DismissButton", gameObject(), "Dismiss"); }

// --- on screen

Fibers::Coroutine BonusDropViewsOnScreen::ShowInfoView() { return ShowAndWaitFor<BonusDropInfoView>(); }

Fibers::Coroutine BonusDropViewsOnScreen::ShowStartView() { return ShowAndWaitFor<BonusDropStartView>(); }

// Returns as soon as the view is requested, so it can be called from a plain click handler that
// has no coroutine to wait in.
bool BonusDropViewsOnScreen::OpenInfoView() {
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    if (!manager || !EnsureInPool<BonusDropInfoView>(*manager)) return false;
    return manager->ShowView<BonusDropInfoView>() != nullptr;
}

void RegisterBonusDropComponents(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<BonusDropInfoView>(registry, std::string(BonusDropInfoView::ClassName), "VantrelModules.BonusDrop.BonusDropInfoView");
    OmbrelUI::RegisterView<BonusDropStartView>(registry, std::string(BonusDropStartView::ClassName), "VantrelModules.BonusDrop.BonusDropStartView");
}

}  // namespace VantrelModules::BonusDrop
