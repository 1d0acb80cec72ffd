/*
 * Fills the standings list from the cloud's sorted scores and, when asked, scrolls to the local
 * player's row, pops it and closes the view. Initialize stores its inputs and fills the table;
 * ViewDidAppear fills it again and raises one of the two flags the animation waits for, the other
 * being raised through its own setter, in either order. FillTable runs Init and then AppearInPanel
 * on a new row and records where the player's row lies, which FocusScroll turns into a scroll
 * offset. The animation has a single fiber, stopped when the view disappears or is destroyed.
 */
#include "game/tournaments/views/leaderboard/TournamentLeaderboardView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/fibers/FiberHelper.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/device/Time.h"
#include "game/leaderboards/placeholders/StableTextHash.h"
#include "game/map/streaming/avatars/UserImagePorts.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/tournaments/map/TournamentScreenServices.h"
#include "game/tournaments/ranked/cloud/ITournamentAccount.h"
#include "game/tournaments/ranked/cloud/ITournamentCloud.h"
#include "game/tournaments/ranked/data/TournamentSetup.h"
#include "game/tournaments/ranked/model/ITournament.h"
#include "runtime/util/random/RandomHelper.h"
#include "services/localisation/L.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/panels/UIListPanel.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace VantrelModules::Tournament {

namespace tp = widgets::template_parts;
using Fablewick::Tournament::TournamentScreenServices;
using Localization::L;

namespace {

// Gives the empty string for a null account, for one without a valid user and for a user without a
// CloudId, so IsPlayersRow can be called without an account.
std::string CloudUserIdOf(ITournamentAccount* account) {
    if (!account || !account->HasValidCloudUser()) return {};
    return account->GetCloudUser().CloudId.value_or("");
}

std::string CloudDeviceIdOf(ITournamentAccount* account) {
    return account && account->HasValidCloudDevice() ? account->CloudDeviceId() : std::string();
}

// Scales the object from zero to one along the curve, over the curve's own length.
Fibers::Coroutine Pop(engine::Ref<engine::GameObject> object, engine::AnimationCurve curve) {
    // The loop stops short of the curve's end, since a frame seldom falls exactly on it; the step
    // after the loop sets the final scale. The object is checked again after a yield because the
    // row may be destroyed between frames.
    const float duration = curve.Duration();
    for (float t = 0; object && t < duration; t += engine::Time::deltaTime()) {
        const float s = curve.Evaluate(t);
        object->transform()->SetLocalScale(engine::Vector3(s, s, s));
        co_yield nullptr;
    }
    if (object) {
        const float s = curve.Evaluate(duration);
        object->transform()->SetLocalScale(engine::Vector3(s, s, s));
    }
}

}  // namespace

bool IsPlayersRow(const TournamentScore& row, ITournamentAccount* account) {
    return row.IsOwnedByDeviceOrUser(CloudDeviceIdOf(account), CloudUserIdOf(account));
}

// ---- Row

void TournamentLeaderboardItem::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "YouColor", &TournamentLeaderboardItem::YouColor);
}

// Runs from Awake and again from Init, so Init doesn't depend on Awake having run first.
void TournamentLeaderboardItem::FillInParts() {
    tp::FillIn(BG, tp::ChildComponent<OmbrelUI::UISprite>(*this, "BG"));
    tp::FillIn(hatIcon, tp::ChildComponent<OmbrelUI::UISprite>(*this, "HatIcon"));
    tp::FillIn(positionNumber, tp::ChildComponent<OmbrelUI::UILabel>(*this, "Position"));
    tp::FillIn(userName, tp::ChildComponent<OmbrelUI::UILabel>(*this, "UserName"));
    tp::FillIn(score, tp::ChildComponent<OmbrelUI::UILabel>(*this, "Score"));
    if (!meRoot) meRoot = tp::Child(*this, "MeRoot");
    tp::FillIn(userImageWidget, tp::ChildComponent<PuzzleGame::MapStreaming::UserImageWidget>(*this, "UserImage"));
}

void TournamentLeaderboardItem::Init(int position, const TournamentScore& entry, std::shared_ptr<ITournamentAccount> accountValue) {
    FillInParts();
    scoreInfo = entry;
    account = std::move(accountValue);
    if (OmbrelUI::UISprite* hat = hatIcon.Get()) hat->gameObject()->SetActive(false);
    tp::SetText(positionNumber, "#" + std::to_string(position));
    tp::SetText(userName, entry.FirstName());
    // Has to be read before AppearInPanel recolours the background, because that method gives this
    // colour back to the rows of other players.
    if (OmbrelUI::UISprite* bg = BG.Get()) startingColor = bg->Color();
    tp::SetText(score, L::FormatNumber(entry.score));
    if (engine::GameObject* me = meRoot.Get()) {
        isMe = IsPlayersRow(entry, account.get());
        me->SetActive(isMe);
    }
    // Places 1 to 3 wear the Gold, Silver and Bronze styles; below them the label keeps its own.
    if (position >= 1 && position <= 3) {
        // 4 - position turns place 1 into rank value 3, place 2 into 2 and place 3 into 1. The
        // setup that comes back must carry that same rank, or the label keeps its own style.
        const TournamentScreenServices& services = TournamentScreenServices::Current();
        if (services.setup)
            if (const TournamentSetup::RankSetup* rankSetup = services.setup->GetRankSetup(static_cast<TournamentRank>(4 - position));
                rankSetup && rankSetup->tournamentRank == static_cast<TournamentRank>(4 - position))
                services.ApplyFontStyle(positionNumber.Get(), rankSetup->fontStyle);
    }
}

// Relies on Init having set isMe, scoreInfo, startingColor and the name label. The player's own
// row returns early with the current user's picture, "You" as its name and YouColor; other rows
// get the portrait for their device id.
void TournamentLeaderboardItem::AppearInPanel() {
    const TournamentScreenServices& services = TournamentScreenServices::Current();
    PuzzleGame::MapStreaming::UserImageWidget* widget = userImageWidget.Get();
    if (isMe) {
        if (widget && services.userImages) services.userImages->SetCurrentUser(*widget);
        tp::SetText(userName, L::Get("You"));
        if (OmbrelUI::UISprite* bg = BG.Get()) bg->SetColor(YouColor);
        return;
    }
    if (OmbrelUI::UISprite* bg = BG.Get()) bg->SetColor(startingColor);
    services.ShowPortraitOf(widget, scoreInfo.deviceId);
    OmbrelUI::UILabel* name = userName.Get();
    // Only a row whose first name came out empty gets a made-up one. The hash of the device id is
    // the sole input, so refilling the table passes the same number for the same device.
    if (name && name->Text().empty()) name->SetText(VantrelModules::Random::RandomHelper::RandomName(PuzzleCloud::StableTextHash(scoreInfo.deviceId)));
}

// ---- View

void TournamentLeaderboardView::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "rowTemplate", &TournamentLeaderboardView::rowTemplate);
}

void TournamentLeaderboardView::Awake() {
    UIView::Awake();
    FillInParts();
    // Receives the message that FillInParts binds to the dismiss button; the two strings must stay
    // equal or the button does nothing here.
    OnMessage<OmbrelUI::UIEvent>("DismissClicked", [this](const OmbrelUI::UIEvent&) { DismissClicked(); });
}

void TournamentLeaderboardView::FillInParts() {
    tp::FillIn(title, tp::ChildComponent<OmbrelUI::UILabel>(*this, "Title"));
    tp::FillIn(subtitle, tp::ChildComponent<OmbrelUI::UILabel>(*this, "Subtitle"));
    tp::FillIn(itemList, tp::ChildComponent<OmbrelUI::UIListPanel>(*this, "ItemList"));
    if (!loadingSpinner) loadingSpinner = tp::Child(*this, "LoadingSpinner");
    tp::Bind(*this, "DismissButton", gameObject(), "DismissClicked");
}

void TournamentLeaderboardView::Initialize(std::shared_ptr<ITournament> tournamentValue, bool focusBottomValue,
                                           std::shared_ptr<ITournamentAccount> accountValue) {
    tournament = std::move(tournamentValue);
    focusBottom = focusBottomValue;
    account = std::move(accountValue);
    // The scores are read in one go by FillTable below, with no waiting, so the spinner has
    // nothing to show.
    if (engine::GameObject* spinner = loadingSpinner.Get()) spinner->SetActive(false);
    const TournamentScreenServices& services = TournamentScreenServices::Current();
    if (tournament && services.setup)
        if (const TournamentSetup::RankSetup* rankSetup = services.setup->GetRankSetup(tournament->GetCurrentRank())) {
            // Without a tournament, a setup or an entry for the current rank, the subtitle keeps
            // the template's style and text.
            services.ApplyFontStyle(subtitle.Get(), rankSetup->fontStyle);
            tp::SetText(subtitle, L::Get(rankSetup->displayName));
        }
    FillTable();
}

// Rebuilds the list from nothing, so it can be called repeatedly. Without a cloud the list ends up
// empty.
void TournamentLeaderboardView::FillTable() {
    OmbrelUI::UIListPanel* list = itemList.Get();
    if (!list) return;
    list->DestroyAllContent();
    list->BeginAdding();
    // The old row has just been destroyed with the content, so its reference and measurements are
    // cleared; they stay zero if no row belongs to the player.
    playerItem = nullptr;
    focusPosition = focusSize = engine::Vector2{};
    const std::shared_ptr<ITournamentCloud> cloud = TournamentScreenServices::Current().Cloud();
    const std::vector<TournamentScore> rows = cloud ? cloud->SortedOverallScores() : std::vector<TournamentScore>{};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        engine::GameObject* row = engine::Engine::Current().Instantiate(rowTemplate);
        // A template that can't be instantiated, or lacks a needed component, ends the filling. It
        // breaks instead of returning so that EndAdding still closes BeginAdding and the rows
        // already added stay.
        if (!row) break;
        row->SetActive(true);
        auto* element = row->GetComponent<OmbrelUI::UIElement>();
        auto* item = row->GetComponent<TournamentLeaderboardItem>();
        if (!element || !item) {
            engine::Object::Destroy(row);
            break;
        }
        list->AddToContent(element);
        // Places count from 1 while the index counts from 0. Init must precede AppearInPanel,
        // which reads what Init stores.
        item->Init(static_cast<int>(i) + 1, rows[i], account);
        item->AppearInPanel();
        if (IsPlayersRow(rows[i], account.get())) {
            playerItem = item;
            const engine::Vector2 size = element->Size();
            // The y value is the row's distance from the top of the list, taking the rows as
            // equally high: index 3 at height 100 gives 300. Should several rows match the player,
            // the last one is kept.
            focusPosition = engine::Vector2(row->transform()->localPosition().x, size.y * static_cast<float>(i));
            focusSize = size;
        }
    }
    list->EndAdding();
    // Comes after EndAdding, as FocusScroll needs the total content size. Zero scroll is the
    // bottom of the list, the same point the focus animation starts from.
    list->SetScroll(focusBottom ? engine::Vector2(0, 0) : FocusScroll());
}

// Measures from the bottom of the content up to the middle of the player's row, as a negative
// offset. With content 1000 high and a row 100 high at y 300, the middle is at 350 and the scroll
// is -650. With no player's row it is minus the whole content height.
engine::Vector2 TournamentLeaderboardView::FocusScroll() const {
    const float content = itemList ? itemList->TotalContentSize().y : 0.0f;
    return engine::Vector2(0, -(content - (focusPosition.y + focusSize.y * 0.5f)));
}

void TournamentLeaderboardView::SetReadyToAnimateFocusOfPlayer(bool value) {
    readyToAnimateFocusOfPlayer = value;
    TryToToAnimateFocusOfPlayer();
}

void TournamentLeaderboardView::SetAnimateFocusOfPlayerOnViewDidAppear(bool value) {
    animateFocusOfPlayerOnViewDidAppear = value;
    TryToToAnimateFocusOfPlayer();
}

// Both setters come through here, so whichever flag is raised last starts the animation. A running
// animation is not started a second time.
void TournamentLeaderboardView::TryToToAnimateFocusOfPlayer() {
    if (readyToAnimateFocusOfPlayer && animateFocusOfPlayerOnViewDidAppear && animationFiber.IsTerminated())
        animationFiber.Start(AnimateFocus(engine::Ref<TournamentLeaderboardView>(this)));
}

// Static, with the view held by reference, because the view may be destroyed while the coroutine
// waits; self is therefore tested after the waits before it is used.
Fibers::Coroutine TournamentLeaderboardView::AnimateFocus(engine::Ref<TournamentLeaderboardView> self) {
    co_yield Fibers::FiberHelper::Wait(kWaitBeforeScroll);
    if (!self) co_return;
    const engine::Vector2 from(0, 0);
    const engine::Vector2 to = self->FocusScroll();
    const float distance = std::hypot(to.x - from.x, to.y - from.y);
    // A distance of 650 takes about 0.87 seconds at 750 units a second; anything beyond 1500 units
    // is held to 2 seconds and so moves faster.
    const float duration = std::min(distance / kScrollSpeed, kMaxScrollSeconds);
    const engine::AnimationCurve ease = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    for (float elapsed = 0;; elapsed += engine::Time::deltaTime()) {
        if (!self) co_return;
        // A zero distance gives a zero duration; t is then 1 straight away, which avoids dividing
        // by zero and finishes the scroll in one step.
        const float t = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        const float k = ease.Evaluate(t);
        if (OmbrelUI::UIListPanel* list = self->itemList.Get())
            list->SetScroll(engine::Vector2(from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k));
        if (t >= 1.0f) break;
        co_yield nullptr;
    }
    // Without a player's row the pop is skipped, and the view closes after the last wait.
    if (TournamentLeaderboardItem* item = self->playerItem.Get()) {
        co_yield Fibers::FiberHelper::Wait(kWaitBeforePop);
        if (!self || !self->playerItem) co_return;
        engine::Transform* row = self->playerItem->transform();
        const engine::Vector3 at = row->localPosition();
        row->SetLocalPosition(engine::Vector3(at.x, at.y, at.z - 40));
        auto pop = Pop(engine::Ref<engine::GameObject>(item->gameObject()), self->attentionCurve);
        co_yield std::move(pop);
    }
    co_yield Fibers::FiberHelper::Wait(kWaitBeforeClose);
    if (self) self->Close(0);
}

void TournamentLeaderboardView::Update() {
    UIView::Update();
    // Refreshed every update so that the remaining time counts down; until Initialize supplies a
    // tournament the title is left alone.
    if (tournament) tp::SetText(title, tournament->GetTimeRemainingForTournamentAsString());
}

void TournamentLeaderboardView::ViewDidAppear() {
    UIView::ViewDidAppear();
    // Refilled before the flag is raised, so the animation works with the rows now in the list and
    // not with those from Initialize.
    FillTable();
    SetReadyToAnimateFocusOfPlayer(true);
}

void TournamentLeaderboardView::ViewWillDisappear() {
    // Stops the animation first, so it can't go on scrolling or call Close on a view that is
    // already leaving.
    animationFiber.Terminate();
    UIView::ViewWillDisappear();
}

void TournamentLeaderboardView::ViewDidDisappear() {
    // Both flags are dropped, so showing the view again animates only if the request is made anew.
    readyToAnimateFocusOfPlayer = animateFocusOfPlayerOnViewDidAppear = false;
    UIView::ViewDidDisappear();
}

void TournamentLeaderboardView::OnDestroy() {
    animationFiber.Terminate();
    UIView::OnDestroy();
}

void RegisterTournamentLeaderboardView(engine::ComponentRegistry& registry) {
    // The portrait widget isn't this view's own and may already be described in the registry,
    // hence the check.
    if (!registry.Has(PuzzleGame::MapStreaming::UserImageWidget::ClassName)) registry.Describe<PuzzleGame::MapStreaming::UserImageWidget>();
    registry.Describe<TournamentLeaderboardItem>();
    OmbrelUI::RegisterView<TournamentLeaderboardView>(registry, TournamentLeaderboardView::ClassName, "VantrelModules.Tournament.TournamentLeaderboardView");
    TournamentLeaderboardView::DescribeFields(registry, TournamentLeaderboardView::ClassName);
}

}  // namespace VantrelModules::Tournament
