/*
 * Turns a level into a start dialog: it picks a dialog template, writes the title and goal for the
 * level's kind, sets the state of each booster button and hands the selected boosters on when play
 * is pressed. Initialize drives this in a fixed order, fetching the services first, then building
 * the dialog, filling it and adding the hot-streak piece, since each step reads what the earlier
 * ones stored. After that the view reacts to events: button taps toggle a booster, show a dialog
 * or start a purchase coroutine, and the play click collects the buttons' Selected flags. Those
 * flags on the dialog's buttons are the only record of the player's choice until play is pressed.
 */
#include "game/flow/start/FBWLevelStartView.h"

#include "core/bootstrap/ManagerRepository.h"
#include "core/fibers/FiberCtrl.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/pieces/PieceKinds.h"
#include "game/levels/LevelDatabase.h"
#include "game/levels/LevelGroupAsset.h"
#include "game/levels/LevelUtils.h"
#include "game/levels/MapLevelDatabase.h"
#include "game/powers/boosters/BoosterItems.h"
#include "game/flow/start/PreGameBoosters.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/flow/start/ScheduledBoosterButtonSwitcher.h"
#include "game/presentation/views/LevelStartDialog.h"
#include "services/localisation/L.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace VantrelModules::PuzzleCore::LevelPlaying {

namespace {

using leveldialogs::BoosterButton;
using leveldialogs::LevelStartDialog;
using VantrelModules::Localization::L;

// The order matters: FillDialog gives the entry at position i to the dialog's button at position
// i. SetChooseBoostersLabel also walks this list, and the earlier entry wins a tie there.
constexpr std::array<const char*, 3> kButtonBoosters = {powers::kBoosterSuperAim, powers::kBoosterSuperQueue, powers::kBoosterShield};
// Compared with the TypeName of a level group; the four names below are class names of level
// databases and go through IsDatabaseOf.
constexpr std::string_view kTreasureHuntCollection = "TreasureHuntCollectionAsset";
constexpr std::string_view kMainDatabase = "MainLevelDatabase";
constexpr std::string_view kDailyQuestDatabase = "DailyQuestLevelDatabase";
constexpr std::string_view kSlidesAndLaddersDatabase = "SlidesAndLaddersLevelDatabase";
constexpr std::string_view kEndlessDatabase = "EndlessChallengeLevelDatabase";

// The English text is both the lookup key and the fallback, so without a localisation runtime the
// labels still read properly.
std::string Localised(const std::string& text) { return L::HasRuntime() ? L::Get(text) : text; }

// The localised text with "{0}" filled in.
std::string Localised(const std::string& text, const std::string& value) {
    std::string out = Localised(text);
    // Only the first "{0}" is replaced, and 3 is its length. A translation without the placeholder
    // comes back unchanged, with the value left out.
    if (const auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, value);
    return out;
}

std::string Number(int value) { return L::HasRuntime() ? L::FormatNumber(static_cast<std::int32_t>(value)) : std::to_string(value); }

// A null collection, or one that is not a LevelDatabase, makes the cast give null and the answer
// false, so callers need no check of their own.
bool IsDatabaseOf(const std::shared_ptr<levels::ILevelCollection>& collection, std::string_view className) {
    const auto* database = dynamic_cast<const levels::LevelDatabase*>(collection.get());
    return database && levels::IsLevelDatabaseOfClass(*database, className);
}

// An empty or expired label handle is skipped, so a dialog template may leave labels out.
void SetText(const engine::Ref<OmbrelUI::UILabel>& label, const std::string& text) {
    if (OmbrelUI::UILabel* l = label.Get()) l->SetText(text);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

// Scales the piece relative to its present scale and shifts it from its present position, so it
// must run once per freshly built dialog: a second run at 0.5 would leave the piece at a quarter
// of its size. For example, a slide 100 wide and 80 high beside a chest gets scale 0.5 and moves
// by 0.5 * 100 * 0.5 = 25 in x and by -0.5 * 80 * 0.5 = -20 in y.
void Place(engine::GameObject& piece, bool isSlide, bool chestShown, bool otherShown) {
    const SlidesAndLaddersLayout layout = LayoutSlideOrLadder(isSlide, chestShown, otherShown);
    engine::Transform* t = piece.transform();
    const engine::Vector3 scale = t->localScale();
    t->SetLocalScale({scale.x * layout.scale, scale.y * layout.scale, scale.z});
    // A piece without a UIElement keeps size zero, so it is scaled but not moved.
    engine::Vector2 size{0.0f, 0.0f};
    if (auto* element = piece.GetComponent<OmbrelUI::UIElement>()) size = element->Size();
    const engine::Vector3 at = t->localPosition();
    t->SetLocalPosition({at.x + layout.shiftX * size.x * layout.scale, at.y + layout.shiftY * size.y * layout.scale, at.z});
}

}  // namespace

// The collection is tested before the level's own asset, so an endless level inside a treasure
// hunt collection counts as TreasureHunt. A null collection fails each cast and falls through to
// the asset test.
StartDialogKind StartDialogKindOf(const levels::LevelProxy& level) {
    const std::shared_ptr<levels::ILevelCollection> collection = level.LevelCollection();
    if (const auto* group = dynamic_cast<const levels::LevelGroupAsset*>(collection.get());
        group && group->TypeName() == kTreasureHuntCollection)
        return StartDialogKind::TreasureHunt;
    if (dynamic_cast<const levels::GateAsset*>(collection.get())) return StartDialogKind::Gate;
    if (IsDatabaseOf(collection, kDailyQuestDatabase)) return StartDialogKind::DailyQuest;
    if (IsDatabaseOf(collection, kSlidesAndLaddersDatabase)) return StartDialogKind::SlidesAndLadders;
    const std::shared_ptr<levels::LevelCollectionEntry> asset = level.LevelAsset();
    if (!dynamic_cast<const levels::EndlessLevel*>(asset.get())) return StartDialogKind::Level;
    return StartDialogKind::Endless;
}

std::string StartGoalText(const levels::LevelProxy& level, int stars) {
    if (stars >= 3) return Localised("Your Best: {0}", Number(level.Points()));
    // The star count doubles as the index of the next threshold, because the list starts at 0:
    // with 1 star, entry 1 is the second star's threshold. The list must therefore hold at least
    // three entries when a level has 2 stars.
    if (stars >= 1) return Localised("Next Star: {0}", Number(level.StarThresholds()[static_cast<std::size_t>(stars)]));
    return Localised("Rescue the Kittens");
}

SlidesAndLaddersLayout LayoutSlideOrLadder(bool isSlide, bool chestShown, bool otherShown) {
    SlidesAndLaddersLayout layout;
    // The chest takes precedence over the other piece: with both shown the scale is 0.5, with only
    // the other piece 0.85, and alone the piece keeps its full size and place. Slide and ladder
    // get opposite shifts, so they move apart.
    layout.scale = chestShown ? 0.5f : otherShown ? 0.85f : 1.0f;
    if (chestShown || otherShown) layout.shiftX = isSlide ? 0.5f : -0.5f;
    if (chestShown) layout.shiftY = isSlide ? -0.5f : 0.5f;
    return layout;
}

void FBWLevelStartView::Register(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<FBWLevelStartView>(registry, std::string(ClassName), std::string(FullTypeName));
    registry.RegisterField(ClassName, "normalDialogPrefab", &FBWLevelStartView::normalDialogPrefab);
    registry.RegisterField(ClassName, "labDialogPrefab", &FBWLevelStartView::labDialogPrefab);
}

void FBWLevelStartView::Initialize(const levels::LevelProxy& levelProxy, LevelStartViewOptions, std::shared_ptr<IPlayFlowContext>,
                                   std::shared_ptr<IDeviceTier>, std::shared_ptr<IPlayLevel>) {
    using Foundation::ManagerRepository;
    services_ = ManagerRepository::TryGet<LevelStartViewServices>();
    // An empty set of services stands in when none is registered, so the methods below can
    // dereference services_ freely and need only test its individual members.
    if (!services_) services_ = std::make_shared<LevelStartViewServices>();
    preGameBoosters = ManagerRepository::TryGet<IPreGameBoosters>();
    level_ = levelProxy;
    // Must be set before FillDialog and the hot-streak step, which both read it: free unlock
    // boosters and the hot streak apply to the main database only.
    isMainDatabase_ = IsDatabaseOf(levelProxy.LevelCollection(), kMainDatabase);
    BuildDialog(levelProxy);
    FillDialog(levelProxy);
    ShowHotStreakAddonIfAvailable();
}

void FBWLevelStartView::BuildDialog(const levels::LevelProxy& level) {
    // The old dialog's subscriptions are dropped before the dialog itself goes, so a repeated
    // Initialize does not leave handlers of the earlier buttons behind.
    subscriptions_.Clear();
    if (engine::GameObject* old = dialogObject_.Get()) engine::Object::Destroy(old);
    // The lab template is used only when a scheduled booster applies to this level before the
    // game; without that service the normal one is taken.
    const bool lab = services_->scheduledBoosters &&
                     services_->scheduledBoosters->HasBoosterForLocation(ScheduledBoosterLocation::PreGame, level);
    dialogTemplate_ = lab ? labDialogPrefab : normalDialogPrefab;
    engine::GameObject* dialog = engine::Engine::Current().Instantiate(dialogTemplate_, transform());
    if (!dialog) throw std::runtime_error("The level start dialog template \"" + dialogTemplate_ + "\" could not be made");
    dialogObject_ = dialog;
    auto* element = dialog->GetComponent<OmbrelUI::UIElement>();
    auto* own = gameObject()->GetComponent<OmbrelUI::UIElement>();
    // Gives the new dialog the view's own size and lays it out again. It is skipped when either
    // object has no UIElement.
    if (element && own) element->SetSizeAndDoLayout(own->Size());
    dialog->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    dialog->SetLayerRecursively(gameObject()->layer());
    LevelStartDialog* found = dialog->GetComponentInChildren<LevelStartDialog>(true);
    levelStartDialog = found;
    // The instantiated object stays, but with levelStartDialog empty FillDialog and the hot-streak
    // step return early, and CollectSelectedBoosters gives an empty list.
    if (!found) return;
    // The handlers capture a raw pointer to this view, so they must be kept in subscriptions_,
    // which OnDestroy clears.
    subscriptions_ += found->ClickedPlay().Subscribe([this] { OnPlayClicked(); });
    subscriptions_ += found->ClickedDismiss().Subscribe([this] { InvokeDismissButtonClicked(); });
    subscriptions_ += found->ClickedCheat().Subscribe([this](int stars) { Developer_InvokeCheatCompleteClicked(stars); });
}

void FBWLevelStartView::FillDialog(const levels::LevelProxy& level) {
    LevelStartDialog* dialog = levelStartDialog.Get();
    if (!dialog) return;
    // Both groups start hidden, whatever the template says; only the SlidesAndLadders and Level
    // cases below may show them again.
    for (const auto& object : dialog->hardObjects) SetActive(object, false);
    for (const auto& object : dialog->slideAndLadders) SetActive(object, false);

    // An invalid proxy fails here, as loading its asset does.
    const std::shared_ptr<levels::LevelCollectionEntry> entry = level.LevelAsset();
    const auto* asset = dynamic_cast<const levels::LevelAsset*>(entry.get());
    const bool endless = dynamic_cast<const levels::EndlessLevel*>(entry.get()) != nullptr;
    if (services_->analytics) services_->analytics->PushSubContext("Pregame");

    // An endless level is shown with full stars without asking for its own count. Where its
    // collection makes it a treasure hunt level, the goal line is then the best score.
    const int stars = endless ? 3 : level.Stars();
    const int hardStars = services_->hardStars ? services_->hardStars(level) : 0;
    dialog->SetStars(stars, hardStars);

    // Stays empty for the kinds that set no goal, and the assignment after the switch then clears
    // any text the template had in that label.
    std::string goal;
    switch (StartDialogKindOf(level)) {
    case StartDialogKind::TreasureHunt:
        SetText(dialog->levelLabel, Localised("Level {0}", level.DisplayName()));
        goal = StartGoalText(level, stars);
        break;
    case StartDialogKind::Gate:
        SetText(dialog->levelLabel, Localised("Gate level"));
        break;
    case StartDialogKind::DailyQuest:
        SetText(dialog->levelLabel, Localised("Daily Quest"));
        break;
    case StartDialogKind::SlidesAndLadders:
        SetUpSlidesAndLadders(level);
        SetText(dialog->levelLabel, Localised("Slides N' Ladders"));
        break;
    case StartDialogKind::Level: {
        SetText(dialog->levelLabel, Localised("Level {0}", level.DisplayName()));
        goal = StartGoalText(level, stars);
        const bool hard = level.GetLevelDifficulty() == levels::LevelDifficulty::Hard;
        for (const auto& object : dialog->hardObjects) SetActive(object, hard);
        break;
    }
    case StartDialogKind::Endless:
        SetText(dialog->levelLabel, Localised("Endless Challenge"));
        break;
    }
    SetText(dialog->nextGoalLabel, goal);

    // This looks at the collection, while the endless flag above looks at the level's asset; the
    // two are separate tests, and the shield button depends on this one.
    const bool endlessDatabase = IsDatabaseOf(level.LevelCollection(), kEndlessDatabase);
    const bool danger = levels::LevelUtils::PieceWithTypeExist(asset, board::MinusPiece::ClassName) ||
                        levels::LevelUtils::PieceWithTypeExist(asset, board::DeathPiece::ClassName);
    // Stops at the shorter of the two lists. An empty button slot skips its booster instead of
    // shifting the rest: with the middle slot empty, the third button still gets the shield.
    for (std::size_t i = 0; i < kButtonBoosters.size() && i < dialog->boosterButtons.size(); ++i) {
        BoosterButton* button = dialog->boosterButtons[i].Get();
        if (!button) continue;
        const std::string id = kButtonBoosters[i];
        const bool unlimited = services_->unlimitedItems && services_->unlimitedItems->HasUnlimitedTime(id);
        InitializeBoosterButton(*button, id, level, unlimited, endlessDatabase, danger);
    }
    // The auto-selection is for the first dialog built after it was set.
    if (preGameBoosters) preGameBoosters->AutoSelectedBoosters() = std::nullopt;

    // Runs after the loop because InitializeBoosterButton sets Disabled. It covers all of the
    // dialog's buttons, also those past the boosters listed above, and one enabled button is
    // enough to leave the label alone.
    const bool someEnabled = std::any_of(dialog->boosterButtons.begin(), dialog->boosterButtons.end(), [](const auto& button) {
        return button.Get() && !button->Disabled;
    });
    if (!someEnabled) SetChooseBoostersLabel();
}

void FBWLevelStartView::SetUpSlidesAndLadders(const levels::LevelProxy& level) {
    LevelStartDialog* dialog = levelStartDialog.Get();
    // The group is shown first and the three pieces are set afterwards, so a piece that is also
    // part of the group ends up with its own state. The caller has already checked that the dialog
    // exists.
    for (const auto& object : dialog->slideAndLadders) SetActive(object, true);
    const ISlidesAndLaddersLevels* map = services_->slidesAndLadders.get();
    const int index = level.Index();
    // The chest shows only until it is claimed. Without the map service chest, slide and ladder
    // are all hidden.
    const bool chest = map && map->IsTreasureLevel(index) && !map->IsChestClaimed(index);
    const bool slide = map && map->IsSlideLevel(index);
    const bool ladder = map && map->IsLadderLevel(index);
    SetActive(dialog->chest, chest);
    SetActive(dialog->slide, slide);
    SetActive(dialog->ladder, ladder);
    if (engine::GameObject* s = dialog->slide.Get(); s && slide) Place(*s, true, chest, ladder);
    if (engine::GameObject* l = dialog->ladder.Get(); l && ladder) Place(*l, false, chest, slide);
}

// Applies the rules in layers, where a later one may override an earlier one: unlock state, free
// unlock gift, unlimited time, hot-streak reward, shield lock, then auto-selection. It also sets
// BoosterId, which ButtonFor needs to find the button on a tap.
void FBWLevelStartView::InitializeBoosterButton(BoosterButton& button, const std::string& id, const levels::LevelProxy& level,
                                                bool unlimited, bool isEndlessDatabase, bool levelHasDangerPieces) {
    const IStartViewBoosters* boosters = services_->boosters.get();
    button.BoosterId = id;
    const bool unlocked = boosters && boosters->IsBoosterUnlocked(id);
    button.Disabled = !unlocked;
    const bool unlocksHere = boosters && boosters->IsBoosterUnlockedAtLevelIndex(id, level.Index());
    // On the level that unlocks the booster, the button comes preselected and free.
    // OnBoosterClicked does not test TakesTaps, so respecting that flag is left to the button.
    if (isMainDatabase_ && unlocksHere) {
        button.Free = true;
        button.Selected = true;
        button.TakesTaps = false;
    }
    const bool inBonus = InHotStreakBonus(id);
    // A booster in the running hot-streak bonus is not marked unlimited, even while its unlimited
    // time lasts; the reward marking below is used instead.
    if (unlimited && unlocked && !inBonus) {
        button.Selected = true;
        button.Unlimited = true;
    }
    if (!unlocksHere && inBonus) {
        button.IsHotStreakReward = true;
        button.TakesTaps = false;
    }
    if (id == powers::kBoosterShield) {
        // The shield is usable only on levels holding a minus or death piece. Elsewhere it is
        // locked and loses a selection made above, for instance by unlimited time.
        button.SetLocked(!levelHasDangerPieces);
        button.ConstantWobble = levelHasDangerPieces;
        if (button.locked) button.Selected = false;
        // In the endless database the shield button is enabled even if the booster is not
        // unlocked, but the lock above still holds.
        if (isEndlessDatabase) button.Disabled = false;
    }
    subscriptions_ += button.Clicked().Subscribe([this](const std::string& boosterId) { OnBoosterClicked(boosterId); });
    if (preGameBoosters) {
        const auto& autoSelected = preGameBoosters->AutoSelectedBoosters();
        if (autoSelected && std::find(autoSelected->begin(), autoSelected->end(), id) != autoSelected->end()) button.Selected = true;
    }
}

void FBWLevelStartView::SetChooseBoostersLabel() {
    LevelStartDialog* dialog = levelStartDialog.Get();
    std::optional<StartBoosterMetaData> earliest;
    if (services_->boosters) {
        for (const char* id : kButtonBoosters) {
            // A booster without metadata is left out.
            std::optional<StartBoosterMetaData> meta = services_->boosters->GetBoosterMetaData(id);
            // Keeps the lowest unlock index. The comparison is strict, so on equal indexes the
            // booster listed first stays.
            if (meta && (!earliest || meta->unlockAtLevelIndex < earliest->unlockAtLevelIndex)) earliest = std::move(meta);
        }
    }
    if (!earliest) {
        SetText(dialog->chooseBoostersLabel, Localised("No boosters available"));
        return;
    }
    // The unlock index is a position on the main map, so a proxy is made there just to turn it
    // into the number players see.
    const levels::LevelProxy unlockLevel(levels::MapIdentifier("Main"), std::vector<int>{earliest->unlockAtLevelIndex});
    SetText(dialog->chooseBoostersLabel, Localised("Reach level {0} for boosters", Number(unlockLevel.HumanNumber())));
}

bool FBWLevelStartView::HotStreakRunning() const {
    if (!isMainDatabase_ || !services_->hotStreak) return false;
    const std::shared_ptr<IHotStreak> streak = services_->hotStreak();
    // The provider may return null, and a streak still flagged active with no seconds left counts
    // as over.
    return streak && streak->IsHotStreakActive() && streak->SecondsLeft() > 0.0;
}

bool FBWLevelStartView::InHotStreakBonus(const std::string& id) const {
    // This test must come first, as it rules out an empty hotStreak function before the call on
    // the next line.
    if (!HotStreakRunning()) return false;
    const std::vector<HotStreakBonusItem> bonus = services_->hotStreak()->CurrentTierBonus();
    return std::any_of(bonus.begin(), bonus.end(), [&](const HotStreakBonusItem& item) { return item.ItemId == id; });
}

void FBWLevelStartView::ShowHotStreakAddonIfAvailable() {
    LevelStartDialog* dialog = levelStartDialog.Get();
    engine::GameObject* pivot = dialog ? dialog->buttonAddonPivot.Get() : nullptr;
    if (!pivot || !HotStreakRunning()) return;
    engine::GameObject* addon = engine::Engine::Current().Instantiate(kHotStreakAddon, pivot->transform());
    if (!addon) return;
    addon->SetLayerRecursively(pivot->layer());
    hotStreakAddon_ = addon;
    auto* skeleton = addon->GetComponentInChildren<effects::SkeletonAnimation>(true);
    if (!skeleton) return;
    // Initialised before its data and animation state are read below.
    skeleton->Initialize(false);
    const std::shared_ptr<IHotStreak> streak = services_->hotStreak();
    // Progress is capped at the maximum wins, so with a maximum of 5 a progress of 7 plays
    // "Jug_Filling_5", while 0 plays "Smoke".
    const int progress = std::min(streak->Progress(), streak->MaxWins());
    const std::string animation = progress < 1 ? std::string("Smoke") : "Jug_Filling_" + std::to_string(progress);
    const auto& data = skeleton->skeletonData();
    // An animation the skeleton lacks is skipped and the add-on stays as it was made. Otherwise it
    // plays once on track 0, without looping.
    if (data && data->FindAnimation(animation) && skeleton->AnimationState())
        skeleton->AnimationState()->SetAnimation(0, animation, false);
}

BoosterButton* FBWLevelStartView::ButtonFor(const std::string& id) const {
    LevelStartDialog* dialog = levelStartDialog.Get();
    if (!dialog) return nullptr;
    for (const auto& button : dialog->boosterButtons)
        if (button.Get() && button->BoosterId == id) return button.Get();
    return nullptr;
}

// The checks run from strongest to weakest: a disabled button ignores the tap, a locked one
// explains itself, unlimited time keeps the selection as it is, an owned booster toggles, and only
// a booster the player has none of leads to the shop.
void FBWLevelStartView::OnBoosterClicked(const std::string& boosterId) {
    BoosterButton* button = ButtonFor(boosterId);
    if (!button || button->Disabled) return;
    const IStartViewBoosters* boosters = services_->boosters.get();
    // Tested before the owned amount, so a player with shields in stock still cannot select one on
    // a level where it is locked.
    if (button->Locked()) {
        const std::optional<StartBoosterMetaData> meta = boosters ? boosters->GetBoosterMetaData(boosterId) : std::nullopt;
        if (services_->dialogs) services_->dialogs->ShowBoosterLocked(meta ? meta->iconSpriteName : std::string());
        return;
    }
    if (services_->unlimitedItems && services_->unlimitedItems->HasUnlimitedTime(boosterId)) return;
    if (boosters && boosters->GetNumberOfBoosters(boosterId) > 0) {
        button->Selected = !button->Selected;
        return;
    }
    if (!services_->dialogs) return;
    const std::optional<StartBoosterMetaData> meta = boosters ? boosters->GetBoosterMetaData(boosterId) : std::nullopt;
    // The purchase outlasts this call, so it gets handles to the view and button, which can be
    // tested later, and its own shared pointer to the dialogs.
    Fibers::FiberCtrl::Pool().Run(Buy(engine::Ref<FBWLevelStartView>(this), engine::Ref<BoosterButton>(button), services_->dialogs,
                                      meta ? meta->PreGameShopItemIdentifier : std::string()));
}

// Static and with parameters by value, so that the coroutine frame holds all it needs and never
// touches a view that may be gone after the suspension.
Fibers::Coroutine FBWLevelStartView::Buy(engine::Ref<FBWLevelStartView> view, engine::Ref<BoosterButton> button,
                                         std::shared_ptr<IStartViewDialogs> dialogs, std::string shopItem) {
    // A view closed without a result counts as no purchase.
    Fibers::EnumeratorResult<BuyShopItemResult> result(BuyShopItemResult::FailedToBuy);
    // Made before the yield: g++ 12 may destroy temporaries of a co_yield operand twice.
    Fibers::Coroutine purchase = dialogs->ShowBuyShopItem(std::move(shopItem), false, result);
    // Suspends until the purchase ends. The result lives in this frame, so it remains valid while
    // the inner coroutine has a reference to it.
    co_yield std::move(purchase);
    // The start view may have closed or gone while the purchase was open: then nothing is chosen.
    FBWLevelStartView* shown = view.Get();
    if (!shown || shown->IsClosing() || !button) co_return;
    // Sets the selection instead of toggling it, so a button already selected by then stays
    // selected.
    if (result.value() == BuyShopItemResult::SuccessfullyBought) button->Selected = true;
}

std::vector<BoosterInfo> FBWLevelStartView::CollectSelectedBoosters() const {
    std::vector<BoosterInfo> selected;
    LevelStartDialog* dialog = levelStartDialog.Get();
    if (!dialog) return selected;
    for (const auto& ref : dialog->boosterButtons) {
        const BoosterButton* button = ref.Get();
        if (!button || !button->Selected) continue;
        // Unlimited boosters also count as free: an unlock gift gives true then false in the
        // second and third values, an unlimited one true and true, an owned one false and false.
        selected.push_back(BoosterInfo{button->BoosterId, button->Free || button->Unlimited, button->Unlimited, true, true, 1});
    }
    return selected;
}

void FBWLevelStartView::OnPlayClicked() {
    // Stored before the play event is raised, so that its listeners already find the choice. With
    // nothing selected an empty list is stored, not null, which replaces any earlier choice.
    if (preGameBoosters) preGameBoosters->SetPreGameBoosters(std::make_shared<std::vector<BoosterInfo>>(CollectSelectedBoosters()));
    InvokePlayButtonClicked();
}

void FBWLevelStartView::OnDestroy() { subscriptions_.Clear(); }

ILevelStartView* GameLevelStartViewAssetFactory::CreateLevelStartView() {
    engine::Engine& engine = engine::Engine::Current();
    engine::GameObject* instance = engine.Instantiate(LevelStartViewTemplate);
    if (!instance) throw std::runtime_error("No level start view template \"" + std::string(LevelStartViewTemplate) + "\"");
    // The view returned here is not initialised yet: it has no dialog until Initialize is called.
    if (auto* view = instance->GetComponent<FBWLevelStartView>()) return view;
    engine.DestroyImmediate(instance);
    throw std::runtime_error("The template \"" + std::string(LevelStartViewTemplate) + "\" carries no FBWLevelStartView");
}

void RegisterGameFlowStartComponents(engine::ComponentRegistry& registry) {
    FBWLevelStartView::Register(registry);
    ScheduledBoosterButtonSwitcher::Describe(registry);
    // The dialog is described only if the registry does not have it yet, so it may have been
    // registered elsewhere before; the two calls above make no such check.
    if (!registry.Has(leveldialogs::LevelStartDialog::ClassName)) leveldialogs::LevelStartDialog::Describe(registry);
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
