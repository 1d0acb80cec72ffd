/*
 * Runs the screens around a ranked tournament: picking a rank and joining, viewing a rank's
 * prizes, and the score overlay on the tournament map. Each view looks up its template parts
 * first, is then given its tournament through Initialize, and from there reacts to clicks, cloud
 * state and fibers. Rank buttons are kept in lists whose index is the rank's value minus one, and
 * several methods rely on that order. Work that spans frames runs in coroutines that hold
 * engine::Ref handles and check them again after a wait, because a view or row can be destroyed in
 * between.
 */
#include "game/tournaments/views/select/TournamentSelectViews.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "core/fibers/FiberHelper.h"
#include "engine/device/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/map/streaming/avatars/UserImagePorts.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/tournaments/map/TournamentMapObjects.h"
#include "game/tournaments/map/ShowTournamentView.h"
#include "game/tournaments/map/TournamentScreenServices.h"
#include "game/tournaments/ranked/cloud/ITournamentAccount.h"
#include "game/tournaments/ranked/cloud/ITournamentCloud.h"
#include "game/tournaments/ranked/model/ITournament.h"
#include "game/tournaments/ranked/rewards/TextArguments.h"
#include "game/tournaments/tickets/TicketViews.h"
#include "game/tournaments/views/leaderboard/TournamentLeaderboardView.h"
#include "game/tournaments/views/messages/TournamentMessageViews.h"
#include "services/localisation/L.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"
#include "ui/toolkit/views/UIViewTypeNames.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace VantrelModules::Tournament {

namespace tp = widgets::template_parts;
using Fablewick::Tournament::TicketPanel;
using Fablewick::Tournament::ShowTournamentView;
using Fablewick::Tournament::TournamentScreenServices;
using Fablewick::Tournament::WaitForTournamentView;
using Localization::L;

namespace {

// The order matters: HostsBelow builds the button lists from it, and both Initialize methods turn
// index i back into a rank as i + 1. Index 0 must therefore be Bronze and index 2 Gold.
constexpr TournamentRank kRanks[] = {TournamentRank::Bronze, TournamentRank::Silver, TournamentRank::Gold};

// Gives null when no setup is loaded or the setup has no entry for the rank, so each caller tests
// the result and leaves its texts and icons as they were.
const TournamentSetup::RankSetup* RankSetupOf(TournamentRank rank) {
    const auto& setup = TournamentScreenServices::Current().setup;
    return setup ? setup->GetRankSetup(rank) : nullptr;
}

// Adds one host per rank whatever the lookup finds, so a missing button does not shift the later
// ones to a wrong rank.
std::vector<RankButtonHost> HostsBelow(const engine::Component& view, const std::string& folder) {
    std::vector<RankButtonHost> hosts;
    for (const TournamentRank rank : kRanks) hosts.push_back(RankButtonHost{tp::Child(view, folder + "/" + std::string(RankName(rank)))});
    return hosts;
}

OmbrelUI::UIButton* ButtonOf(engine::GameObject* object) { return object ? object->GetComponentInChildren<OmbrelUI::UIButton>(true) : nullptr; }

// Keeps the subscription in the caller's list, which FillInParts also reads to tell whether the
// buttons are already wired. A missing button is skipped, so a template may leave one out.
void OnClick(std::vector<engine::Subscription>& clicks, OmbrelUI::UIButton* button, std::function<void()> action) {
    if (button) clicks.push_back(button->Clicked().Subscribe([action = std::move(action)](OmbrelUI::UIButton*) { action(); }));
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

// Looks the component up on every call instead of caching it, so the result is null rather than
// stale once the object is gone.
ITournamentRankSelectButton* RankButtonHost::Button() const {
    engine::GameObject* o = object.Get();
    return o ? o->GetComponentInChildren<Fablewick::Tournament::TournamentRankSelectButton>(true) : nullptr;
}

OmbrelUI::UISprite* RankButtonHost::Sprite() const {
    engine::GameObject* o = object.Get();
    return o ? o->GetComponent<OmbrelUI::UISprite>() : nullptr;
}

// ---- Select

void TournamentSelectView::Awake() {
    UIView::Awake();
    FillInParts();
}

// Runs from Awake and again from Initialize, so it has to be repeatable: parts that are already
// set, by the template or by an earlier call, are kept.
void TournamentSelectView::FillInParts() {
    tp::FillIn(rankIcon, tp::ChildComponent<OmbrelUI::UIResourceQuad>(*this, "RankIcon"));
    tp::FillIn(rankName, tp::ChildComponent<OmbrelUI::UILabel>(*this, "RankName"));
    tp::FillIn(timerCountdown, tp::ChildComponent<OmbrelUI::UILabel>(*this, "UnjoinablePivot/Timer"));
    tp::FillIn(rankCostIcon, tp::ChildComponent<OmbrelUI::UISprite>(*this, "JoinablePivot/RankCostIcon"));
    for (auto [part, path] : {std::pair{&rankGrid, "RankGrid"}, {&unjoinablePivot, "UnjoinablePivot"}, {&notifyPivot, "UnjoinablePivot/NotifyPivot"},
                              {&dontNotifyPivot, "UnjoinablePivot/DontNotifyPivot"}, {&joinablePivot, "JoinablePivot"}})
        if (!*part) *part = tp::Child(*this, path);
    if (rankButtons.empty()) rankButtons = HostsBelow(*this, "RankGrid");
    if (!ticketPanel)
        if (engine::GameObject* panel = tp::Child(*this, "TicketPanel")) ticketPanel = panel->GetComponentInChildren<TicketPanel>(true);
    // A second pass must not subscribe again, or one click would run its action twice.
    if (!clicks.empty()) return;
    // The host is captured by value, and the button's rank is read when the click comes. The
    // wiring can thus be done in Awake, before Initialize has given the buttons their ranks.
    for (const RankButtonHost& host : rankButtons)
        OnClick(clicks, ButtonOf(host.object.Get()), [this, host] {
            if (ITournamentRankSelectButton* button = host.Button()) TournamentButtonClicked(button->Rank());
        });
    OnClick(clicks, ButtonOf(tp::Child(*this, "JoinablePivot/InfoButton")), [this] { TournamentInfoButtonClicked(); });
    OnClick(clicks, ButtonOf(tp::Child(*this, "JoinablePivot/JoinButton")), [this] { JoinButtonClicked(); });
    OnClick(clicks, ButtonOf(tp::Child(*this, "TicketPanel")), [this] { TicketPanelClicked(); });
    OnClick(clicks, ButtonOf(tp::Child(*this, "UnjoinablePivot/DontNotifyPivot/NotifyButton")), [this] { NotifyMeWhenTournamentIsJoinable(); });
    OnClick(clicks, ButtonOf(tp::Child(*this, "DismissButton")), [this] { DismissClicked(); });
}

void TournamentSelectView::Initialize(std::shared_ptr<ITournament> tournamentValue, std::shared_ptr<ITournamentCloud> cloud) {
    FillInParts();
    tournament = std::move(tournamentValue);
    tournamentCloud = std::move(cloud);
    // Ranks are assigned by position: index 0 gets value 1 (Bronze), index 2 gets value 3 (Gold).
    // This has to come before SwitchToRank, which compares each button's rank with the new one to
    // mark the selected button.
    for (std::size_t i = 0; i < rankButtons.size(); ++i)
        if (ITournamentRankSelectButton* button = rankButtons[i].Button()) button->Init(static_cast<TournamentRank>(i + 1));
    if (ticketPanel && tournament) ticketPanel->InjectDependencies(tournament);
    // Also raises RankChanged, so a listener set before Initialize hears about the opening rank.
    // Without a tournament the view opens on Bronze.
    SwitchToRank(tournament ? tournament->GetHighestAvailableTournament() : TournamentRank::Bronze);
    UpdateUI();
}

// Does not check whether the rank is unlocked; TournamentButtonClicked does that before calling.
// If the rank has no setup, the name and icons of the previous rank stay, but the ticket panel and
// the listener still get the new rank.
void TournamentSelectView::SwitchToRank(TournamentRank newRank) {
    rank = newRank;
    for (const RankButtonHost& host : rankButtons)
        if (ITournamentRankSelectButton* button = host.Button()) button->SetSelected(button->Rank() == newRank);
    const TournamentScreenServices& services = TournamentScreenServices::Current();
    if (const TournamentSetup::RankSetup* rankSetup = RankSetupOf(newRank)) {
        services.ApplyFontStyle(rankName.Get(), rankSetup->fontStyle);
        tp::SetText(rankName, L::Get(rankSetup->displayName));
        if (OmbrelUI::UIResourceQuad* icon = rankIcon.Get()) icon->SetTextureResource(rankSetup->bigIconResourcePath);
        // The cost icon comes from the inventory's metadata for the rank's ticket item. With no
        // inventory service or no metadata the sprite keeps its current image.
        if (OmbrelUI::UISprite* cost = rankCostIcon.Get(); cost && services.inventory)
            if (auto meta = services.inventory->GetMetaData(economy::InventoryItem(rankSetup->ticketItem))) cost->SetSpriteName(meta->iconSpriteName);
    }
    if (ticketPanel) ticketPanel->SetRank(newRank);
    // Comes last, so a listener sees the view already switched. The default is a function that
    // does nothing; replacing it with an empty std::function would make this call throw.
    RankChanged(newRank);
}

// The joinable and unjoinable pivots are exclusive. The two notify pivots lie below the unjoinable
// one and are on only when passed themselves, so showing the unjoinable pivot turns both off and
// the caller must then turn one on.
void TournamentSelectView::ShowPivot(engine::GameObject* shown) {
    SetActive(unjoinablePivot, shown != joinablePivot.Get());
    SetActive(joinablePivot, shown == joinablePivot.Get());
    SetActive(notifyPivot, shown == notifyPivot.Get());
    SetActive(dontNotifyPivot, shown == dontNotifyPivot.Get());
}

// Chooses between three states: open shows the join pivot, ended leaves the pivots as they are
// until the new status arrives, and anything else hides the rank grid and shows the countdown
// side. Without a cloud nothing changes.
void TournamentSelectView::UpdateUI() {
    if (!tournamentCloud) return;
    SetActive(rankGrid, true);
    if (tournamentCloud->TournamentOpen()) {
        ShowPivot(joinablePivot.Get());
    } else if (tournamentCloud->TournamentEnded()) {
        // The update loop asks for the next period's status.
    } else {
        SetActive(rankGrid, false);
        ShowPivot(unjoinablePivot.Get());
        // Has to follow ShowPivot, which has just switched both notify pivots off. Exactly one is
        // turned on again; a missing tournament counts as not notified.
        const bool notified = tournament && tournament->UserWillBeNotifiedWhenTournamentIsJoinable();
        SetActive(notifyPivot, notified);
        SetActive(dontNotifyPivot, !notified);
    }
}

void TournamentSelectView::ViewDidAppear() {
    UIView::ViewDidAppear();
    // Starts the loop only if none is running, so two loops never refresh the same view.
    // ViewWillDisappear ends the loop, and the next appearance starts a new one.
    if (updateFiber.IsTerminated()) updateFiber.Start(UpdateLoop(engine::Ref<TournamentSelectView>(this)));
}

// Static with a Ref instead of a member using this, so the loop can notice after each wait that
// the view was destroyed. Every half second it refreshes the pivots and, while the tournament is
// not open, the countdown.
Fibers::Coroutine TournamentSelectView::UpdateLoop(engine::Ref<TournamentSelectView> self) {
    while (self) {
        if (self->tournamentCloud && !self->tournamentCloud->TournamentOpen()) {
            if (self->tournament) tp::SetText(self->timerCountdown, self->tournament->GetTimeRemainingForNextTournamentAsString());
            if (self->tournamentCloud->TournamentEnded() && self->tournament) {
                // Shared between this coroutine and the callback, so the flag stays valid for
                // whichever of them lives longer. It starts as true: only an explicit failure
                // report closes the view.
                auto succeeded = std::make_shared<bool>(true);
                auto status = self->tournament->UpdateStatusOrShowDialog([succeeded](bool ok) { *succeeded = ok; });
                co_yield std::move(status);
                // The status request may take many frames and show a dialog, so the view is
                // checked again before any member is touched.
                if (!self) co_return;
                if (!*succeeded) {
                    self->Close(static_cast<int>(CloseResult::Dimissed));
                    co_return;
                }
            }
        }
        self->UpdateUI();
        co_yield Fibers::FiberHelper::Wait(kUpdateSeconds);
    }
}

// Stops the refresh and any join under way. The shop fiber is left alone until OnDestroy, so a
// shop opened from the ticket panel can still finish by updating the ticket amount.
void TournamentSelectView::ViewWillDisappear() {
    updateFiber.Terminate();
    joinFiber.Terminate();
    UIView::ViewWillDisappear();
}

void TournamentSelectView::OnDestroy() {
    updateFiber.Terminate();
    joinFiber.Terminate();
    shopFiber.Terminate();
    UIView::OnDestroy();
}

// A locked rank never becomes the selected one: the click opens the locked view for that rank and
// the current selection stays.
void TournamentSelectView::TournamentButtonClicked(TournamentRank buttonRank) {
    if (tournament && tournament->IsTournamentRankUnlocked(buttonRank)) {
        SwitchToRank(buttonRank);
        return;
    }
    if (auto [state, view] = ShowTournamentView<TournamentLockedView>(); view) view->Initialize(tournament, buttonRank);
}

void TournamentSelectView::TournamentInfoButtonClicked() {
    if (auto [state, view] = ShowTournamentView<TournamentInfoView>(); view) view->Initialize(tournament, rank);
}

void TournamentSelectView::JoinButtonClicked() {
    // Clicks during a running join are ignored, so one view cannot start two joins at once.
    if (joinFiber.IsTerminated()) joinFiber.Start(JoinSequence(engine::Ref<TournamentSelectView>(this)));
}

void TournamentSelectView::TicketPanelClicked() {
    if (shopFiber.IsTerminated()) shopFiber.Start(ShowTicketShop(engine::Ref<TournamentSelectView>(this), true));
}

void TournamentSelectView::NotifyMeWhenTournamentIsJoinable() {
    if (tournament) tournament->NotifyUserWhenTournamentIsJoinable();
    // Swaps the notify pivots at once instead of at the next pass of the update loop, up to half a
    // second later.
    UpdateUI();
}

// Opens the shop for the rank selected at this moment, waits for it to close and then refreshes
// the ticket amount. From the ticket panel the rank is also passed as a view parameter; from the
// join flow it reaches the shop through Initialize only.
Fibers::Coroutine TournamentSelectView::ShowTicketShop(engine::Ref<TournamentSelectView> self, bool withRankParameter) {
    if (!self) co_return;
    const TournamentRank selected = self->rank;
    OmbrelUI::OptionalViewParameters parameters;
    if (withRankParameter) parameters = OmbrelUI::ViewParameters{selected};
    auto [state, view] = ShowTournamentView<Fablewick::Tournament::TicketShopView>(std::move(parameters));
    if (view) view->Initialize(self->tournament, selected);
    auto wait = WaitForTournamentView(state);
    co_yield std::move(wait);
    if (self && self->ticketPanel) self->ticketPanel->UpdateAmount();
}

// Joins in stages: TryJoin, refresh the ticket amount, fly the ticket to the cost icon, close with
// Joined. A failed join stops after the refresh and leaves the view open for another try.
Fibers::Coroutine TournamentSelectView::JoinSequence(engine::Ref<TournamentSelectView> self) {
    if (!self || !self->tournament) co_return;
    // Starts as false, the opposite of the flag in UpdateLoop: if TryJoin never reports a result,
    // the player counts as not joined.
    auto joined = std::make_shared<bool>(false);
    // The type needs its full namespace, because inside this class the plain name finds the static
    // method ShowTicketShop. The rank handed to the callback is ignored; the shop uses the view's
    // own selected rank.
    VantrelModules::Tournament::ShowTicketShop shop = [self](TournamentRank) { return TournamentSelectView::ShowTicketShop(self, false); };
    auto join = self->tournament->TryJoin(self->rank, shop, [joined](bool ok) { *joined = ok; });
    co_yield std::move(join);
    if (!self) co_return;
    // Done before the result is tested, so the panel is up to date after a failed join as well.
    if (self->ticketPanel) self->ticketPanel->UpdateAmount();
    if (!*joined) co_return;
    if (TicketPanel* panel = self->ticketPanel.Get()) {
        // The ticket flies to the cost icon, or to the view's own position if the template has no
        // such icon.
        const engine::Vector3 to = self->rankCostIcon ? self->rankCostIcon->transform()->position() : self->transform()->position();
        auto fly = panel->AnimateTicket(self->rank, TicketPanel::AnimationDirection::FromPanel, to);
        co_yield std::move(fly);
    }
    // Closing waits for the flight to end. The view may have gone meanwhile, hence the new check;
    // without a ticket panel it closes straight away.
    if (self) self->Close(static_cast<int>(CloseResult::Joined));
}

// ---- Prize row

void TournamentRewardItem::Awake() { tp::FillIn(positionNumber, tp::ChildComponent<OmbrelUI::UILabel>(*this, "Position")); }

std::string TournamentRewardItem::PositionText(const TournamentPrizeConfig& prize) {
    if (prize.RankFrom == prize.RankTo) return std::to_string(prize.RankTo);
    return std::to_string(prize.RankFrom) + "-" + std::to_string(prize.RankTo);
}

void TournamentRewardItem::Init(const TournamentPrizeConfig& prize) {
    // Looked up here as well as in Awake, so filling a row does not depend on Awake having run.
    tp::FillIn(positionNumber, tp::ChildComponent<OmbrelUI::UILabel>(*this, "Position"));
    tp::SetText(positionNumber, PositionText(prize));
    if (IExtension* extension = Extension()) extension->InitializeRewardVisuals(prize);
}

// The reward's visuals belong to the extension; with none attached the coroutine ends at once and
// the caller simply carries on.
Fibers::Coroutine TournamentRewardItem::AnimateGivingReward() {
    if (IExtension* extension = Extension()) {
        auto animation = extension->AnimateGivingReward();
        co_yield std::move(animation);
    }
}

// ---- Info

void TournamentInfoView::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "rowTemplate", &TournamentInfoView::rowTemplate);
}

void TournamentInfoView::Awake() {
    UIView::Awake();
    FillInParts();
    // The message names must match those given to tp::Bind in FillInParts, which sends the
    // buttons' clicks to this object as messages.
    OnMessage<OmbrelUI::UIEvent>("TournamentButtonClicked", [this](const OmbrelUI::UIEvent& event) { TournamentButtonClicked(event); });
    OnMessage<OmbrelUI::UIEvent>("DismissClicked", [this](const OmbrelUI::UIEvent&) { DismissClicked(); });
}

void TournamentInfoView::FillInParts() {
    tp::FillIn(title, tp::ChildComponent<OmbrelUI::UILabel>(*this, "Title"));
    tp::FillIn(numberOfParticipants, tp::ChildComponent<OmbrelUI::UILabel>(*this, "Participants"));
    if (!grid) grid = tp::Child(*this, "Grid");
    if (!selectionSprite) selectionSprite = tp::Child(*this, "Selection");
    if (!avatarPivot) avatarPivot = tp::Child(*this, "Avatar");
    if (rankButtons.empty()) {
        rankButtons = HostsBelow(*this, "RankButtons");
        for (const RankButtonHost& host : rankButtons) tp::Bind(*this, "RankButtons/" + host.object->name(), gameObject(), "TournamentButtonClicked");
    }
    tp::Bind(*this, "DismissButton", gameObject(), "DismissClicked");
}

// Returns a copy, empty when there is no tournament or no config for the rank. FillPrizes then
// hides every row.
std::vector<TournamentPrizeConfig> TournamentInfoView::PrizesOf(TournamentRank of) const {
    if (!tournament) return {};
    const std::optional<TournamentRankConfig> config = tournament->GetRewardsForTournamentRank(of);
    return config ? config->Prizes : std::vector<TournamentPrizeConfig>{};
}

// Reads the grid's children afresh each time, hidden rows included, in child order. That order is
// what ties row i to prize i; children without the row component are passed over.
std::vector<TournamentRewardItem*> TournamentInfoView::Rows() const {
    std::vector<TournamentRewardItem*> rows;
    engine::GameObject* parent = grid.Get();
    if (!parent) return rows;
    for (int i = 0; i < parent->transform()->childCount(); ++i)
        if (auto* row = parent->transform()->GetChild(i)->gameObject()->GetComponent<TournamentRewardItem>()) rows.push_back(row);
    return rows;
}

// Rows are reused between ranks and never removed. With 3 rows and 5 prizes, rows 3 and 4 are
// created; a later rank with 2 prizes hides rows 2 to 4 and refills rows 0 and 1.
void TournamentInfoView::FillPrizes(const std::vector<TournamentPrizeConfig>& prizes) {
    engine::GameObject* parent = grid.Get();
    if (!parent) return;
    // A rank with more tiers than the rows made so far gets the rows it lacks; extra rows hide.
    for (std::size_t i = Rows().size(); i < prizes.size(); ++i) {
        engine::GameObject* row = engine::Engine::Current().Instantiate(rowTemplate, parent->transform());
        if (!row) break;
        // Rows() would not count an object without the row component, so it would never be filled,
        // and each later call would add more. It is destroyed and the loop gives up, as the same
        // template would fail again.
        if (!row->GetComponent<TournamentRewardItem>()) {
            engine::Object::Destroy(row);
            break;
        }
        row->transform()->SetLocalScale(engine::Vector3(1, 1, 1));
        row->SetLayer(parent->layer());
        row->SetName("RewardRow" + std::to_string(i));
    }
    // Read again so that the rows just made are filled too.
    const std::vector<TournamentRewardItem*> rows = Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool shown = i < prizes.size();
        rows[i]->gameObject()->SetActive(shown);
        if (shown) rows[i]->Init(prizes[i]);
    }
}

void TournamentInfoView::Initialize(std::shared_ptr<ITournament> tournamentValue, TournamentRank rankValue) {
    FillInParts();
    tournament = std::move(tournamentValue);
    rank = rankValue;
    // Fills the rows even if no button matches the rank. When one does, SelectRank below fills
    // them again along with the title and the selection mark.
    FillPrizes(PrizesOf(rank));
    if (const TournamentSetup::RankSetup* rankSetup = RankSetupOf(rank)) tp::SetText(title, FillArguments(L::Get("{0} Prizes"), {rankSetup->displayName}));
    // Hidden until AnimateAvatar places and shows it, so simply inspecting prizes shows no avatar.
    SetActive(avatarPivot, false);
    for (std::size_t i = 0; i < rankButtons.size(); ++i) {
        const auto buttonRank = static_cast<TournamentRank>(i + 1);
        if (ITournamentRankSelectButton* button = rankButtons[i].Button()) button->Init(buttonRank);
        // The rank travels as an int in the button's payload and is read back as exactly that type
        // in TournamentButtonClicked.
        if (OmbrelUI::UIButton* button = ButtonOf(rankButtons[i].object.Get())) button->SetPayloadAsInt(static_cast<int>(buttonRank));
        if (buttonRank == rank) SelectRank(rank, rankButtons[i].Sprite());
    }
}

void TournamentInfoView::TournamentButtonClicked(const OmbrelUI::UIEvent& event) {
    // The pointer form of any_cast yields null for an empty payload or another type instead of
    // throwing. Those events, and values outside Bronze to Gold, are dropped before the value is
    // used as an index.
    const int* payload = std::any_cast<int>(&event.payload);
    if (!payload || *payload < static_cast<int>(TournamentRank::Bronze) || *payload > static_cast<int>(TournamentRank::Gold)) return;
    // Turns the rank back into a list index: payload 2 (Silver) gives index 1.
    const std::size_t index = static_cast<std::size_t>(*payload - 1);
    OmbrelUI::UISprite* sprite = event.sender ? event.sender->GetComponent<OmbrelUI::UISprite>() : nullptr;
    if (!sprite && index < rankButtons.size()) sprite = rankButtons[index].Sprite();
    // Locked ranks can be inspected too.
    SelectRank(static_cast<TournamentRank>(*payload), sprite);
}

// The highlighted button is found by comparing sprites, not ranks, so the sprite passed in should
// be the one on the chosen button's host.
void TournamentInfoView::SelectRank(TournamentRank newRank, OmbrelUI::UISprite* sprite) {
    rank = newRank;
    for (const RankButtonHost& host : rankButtons)
        if (ITournamentRankSelectButton* button = host.Button()) button->SetSelected(host.Sprite() == sprite);
    const TournamentSetup::RankSetup* rankSetup = RankSetupOf(newRank);
    if (rankSetup) tp::SetText(title, FillArguments(L::Get("{0} Prizes"), {L::Get(rankSetup->displayName)}));
    if (engine::GameObject* selection = selectionSprite.Get(); selection && sprite) {
        // The mark becomes a child of the chosen button's sprite. Scale and position are relative
        // to the parent, so they are set after the move to put the mark on the new button.
        selection->transform()->SetParent(sprite->transform(), false);
        selection->transform()->SetLocalScale(engine::Vector3(1, 1, 1));
        selection->transform()->SetLocalPosition(engine::Vector3(0, 0, 0.05f));
    }
    if (rankSetup) TournamentScreenServices::Current().ApplyFontStyle(title.Get(), rankSetup->fontStyle);
    const std::vector<TournamentPrizeConfig> prizes = PrizesOf(newRank);
    FillPrizes(prizes);
    // The last tier's end is taken as the number of contestants: tiers 1, 2, 3 and 4-10 give 10.
    // This needs the prizes sorted from best to last. With no prizes the old text stays.
    if (!prizes.empty()) tp::SetText(numberOfParticipants, FillArguments(L::Get("{0} Contestants"), {std::to_string(prizes.back().RankTo)}));
}

// World position half the row's width to the left of its origin: a row 400 wide gives local x
// -200. Without a UIElement the width counts as 0 and the row's own origin is used.
engine::Vector3 TournamentInfoView::AvatarPointOf(const TournamentRewardItem& row) {
    const auto* element = row.gameObject()->GetComponent<OmbrelUI::UIElement>();
    const float width = element ? element->Size().x : 0.0f;
    return row.transform()->TransformPoint(engine::Vector3(-0.5f * width, 0, 0));
}

// Shows the avatar at the last visible row, lets it jump up row by row to the target tier, then
// plays that row's reward. Rows, avatar and curve are held as local copies, so the frames between
// waits need nothing from the view itself.
Fibers::Coroutine TournamentInfoView::AnimateAvatar(int targetPrizeTier) {
    engine::Ref<TournamentInfoView> self(this);
    std::vector<engine::Ref<TournamentRewardItem>> rows;
    // Only shown rows count. FillPrizes shows the first ones, so an index into this list is also
    // the prize tier.
    for (TournamentRewardItem* row : Rows())
        if (row->gameObject()->activeSelf()) rows.emplace_back(row);
    engine::Ref<engine::GameObject> avatar = avatarPivot;
    if (rows.empty() || !avatar) co_return;
    int index = static_cast<int>(rows.size()) - 1;
    // Kept for the whole animation, so the avatar's depth does not change while x and y follow the
    // rows.
    const float z = avatar->transform()->position().z;
    const engine::Vector3 start = AvatarPointOf(*rows.back());
    avatar->transform()->SetPosition(engine::Vector3(start.x, start.y, z));
    avatar->SetActive(true);
    co_yield Fibers::FiberHelper::Wait(kWaitBeforeAvatar);
    const engine::AnimationCurve curve = avatarAttentionCurve;
    for (float t = 0; avatar && t < curve.Duration(); t += engine::Time::deltaTime()) {
        const float s = curve.Evaluate(t);
        avatar->transform()->SetLocalScale(engine::Vector3(s, s, s));
        co_yield nullptr;
    }
    if (!avatar) co_return;
    // The loop stops at the first frame past the curve's end, so the last scale applied can fall
    // short of the final value. The exact scale is set here.
    avatar->transform()->SetLocalScale(engine::Vector3(1, 1, 1));
    // One jump per row: with 5 rows and target 2 the index goes 4, 3, 2, which is two jumps of one
    // second each. A target at or below the last row means no jump, and the test against 0 keeps
    // index - 1 valid even for a negative target.
    while (index > targetPrizeTier && index > 0) {
        if (!rows[static_cast<std::size_t>(index)] || !rows[static_cast<std::size_t>(index - 1)]) co_return;
        const engine::Vector3 from = AvatarPointOf(*rows[static_cast<std::size_t>(index)]);
        const engine::Vector3 to = AvatarPointOf(*rows[static_cast<std::size_t>(index - 1)]);
        for (float elapsed = 0;; elapsed += engine::Time::deltaTime()) {
            if (!avatar) co_return;
            // Capped at 1 so that the last step lands exactly on the next row, however long the
            // frame was.
            const float t = std::min(elapsed / kJumpSeconds, 1.0f);
            // A straight line plus a sideways arc. The sine is 0 at both ends and -1 at t = 0.5,
            // so halfway through the avatar is 50 units to the left of the line.
            const float x = from.x + (to.x - from.x) * t + std::sin(-std::numbers::pi_v<float> * t) * kJumpSideways;
            avatar->transform()->SetPosition(engine::Vector3(x, from.y + (to.y - from.y) * t, z));
            if (t >= 1.0f) break;
            co_yield nullptr;
        }
        --index;
    }
    co_yield Fibers::FiberHelper::Wait(kWaitBeforeReward);
    // A target outside the shown rows ends the animation here without a reward.
    if (!self || targetPrizeTier < 0 || targetPrizeTier >= static_cast<int>(rows.size())) co_return;
    if (TournamentRewardItem* row = rows[static_cast<std::size_t>(targetPrizeTier)].Get()) {
        auto reward = row->AnimateGivingReward();
        co_yield std::move(reward);
    }
}

// ---- Avatar to beat

void TournamentMapAvatarToBeat::FillInParts() {
    tp::FillIn(playerScore, tp::ChildComponent<OmbrelUI::UILabel>(*this, "Score"));
    tp::FillIn(userImageWidget, tp::ChildComponent<PuzzleGame::MapStreaming::UserImageWidget>(*this, "UserImage"));
}

// Only stores the sources; nothing is displayed until UpdateUI is called with a score or with
// none.
void TournamentMapAvatarToBeat::Initialize(std::shared_ptr<ITournament> tournamentValue, std::shared_ptr<ITournamentAccount> accountValue) {
    FillInParts();
    tournament = std::move(tournamentValue);
    account = std::move(accountValue);
}

void TournamentMapAvatarToBeat::UpdateUI(const std::optional<TournamentScore>& score) {
    scoreInfo = score;
    const TournamentScreenServices& services = TournamentScreenServices::Current();
    PuzzleGame::MapStreaming::UserImageWidget* widget = userImageWidget.Get();
    if (score) {
        tp::SetText(playerScore, L::FormatNumber(score->score));
        services.ShowPortraitOf(widget, score->deviceId);
        return;
    }
    // Nobody left to beat: the player's own total and picture.
    if (tournament) tp::SetText(playerScore, tournament->GetTotalScoreForTournament());
    // The player's own picture needs the account, the widget, the image service and a valid cloud
    // user with an external id. If one is missing, the picture shown before stays.
    if (!account || !widget || !services.userImages || !account->HasValidCloudUser()) return;
    const VantrelCloud::Api::CloudUser user = account->GetCloudUser();
    if (!user.ExternalId || user.ExternalId->empty()) return;
    const std::string device = account->HasValidCloudDevice() ? account->CloudDeviceId() : std::string();
    services.userImages->SetUser(*widget, device, user.AccountType.value_or(""), *user.ExternalId);
}

// ---- Map buttons

void TournamentViewButtons::Awake() {
    ExtensibleView::Awake();
    FillInParts();
}

void TournamentViewButtons::FillInParts() {
    tp::FillIn(totalScore, tp::ChildComponent<OmbrelUI::UILabel>(*this, "TotalScore"));
    tp::FillIn(countdown, tp::ChildComponent<OmbrelUI::UILabel>(*this, "Countdown"));
    if (!rewardsButton) rewardsButton = tp::Child(*this, "RewardsButton");
    tp::FillIn(nextPlayerToBeat, tp::ChildComponent<TournamentMapAvatarToBeat>(*this, "NextPlayerToBeat"));
    if (!clicks.empty()) return;
    OnClick(clicks, ButtonOf(rewardsButton.Get()), [this] { ShowRankRewardsClicked(); });
    OnClick(clicks, ButtonOf(tp::Child(*this, "LeaderboardButton")), [this] { TournamentLeaderboardButtonClicked(); });
    OnClick(clicks, ButtonOf(tp::Child(*this, "BackButton")), [this] { BackToMapViewClicked(); });
}

void TournamentViewButtons::Initialize(std::shared_ptr<ITournament> tournamentValue, std::shared_ptr<ITournamentAccount> accountValue) {
    tournament = std::move(tournamentValue);
    account = std::move(accountValue);
    // The avatar needs its tournament before UpdateUI runs, because with nobody left to beat it
    // shows the player's own total from there.
    if (TournamentMapAvatarToBeat* avatar = nextPlayerToBeat.Get()) avatar->Initialize(tournament, account);
    UpdateUI();
    if (const std::shared_ptr<ITournamentCloud> cloud = tournament ? tournament->Cloud() : nullptr)
        stateUpdated = cloud->TournamentStateUpdatedEvent().Subscribe([this] {
            if (tournament && tournament->Cloud() && tournament->Cloud()->TournamentActive()) UpdateUI();
        });
}

// Refreshes what changes with the tournament's state: reward icon, total score and next player.
// The countdown is left to Update, which sets it every frame.
void TournamentViewButtons::UpdateUI() {
    if (!tournament) return;
    if (IExtension* extension = Extension())
        if (const TournamentSetup::RankSetup* rankSetup = RankSetupOf(tournament->GetCurrentRank()); rankSetup && rewardsButton)
            extension->UpdateRewardButtonIcon(rewardsButton.Get(), *rankSetup);
    tp::SetText(totalScore, tournament->GetTotalScoreForTournament());
    if (TournamentMapAvatarToBeat* avatar = nextPlayerToBeat.Get()) avatar->UpdateUI(tournament->FindNextPlayerToBeatInfo());
}

void TournamentViewButtons::Update() {
    ExtensibleView::Update();
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    if (manager && manager->IsEscapeKeyDownAndAvailable(gameObject()->layer())) {
        // Only raises DidExit; leaving the map is up to whoever listens. The countdown is skipped
        // for this frame.
        Exit();
        return;
    }
    if (tournament) tp::SetText(countdown, tournament->GetTimeRemainingForTournamentAsString());
}

void TournamentViewButtons::ViewWillDisappear() {
    // Dropped before the base class runs, so a cloud event can no longer refresh a view that is
    // going away. Initialize is the one place that subscribes again.
    stateUpdated = {};
    ExtensibleView::ViewWillDisappear();
}

void TournamentViewButtons::ShowRankRewardsClicked() {
    if (!tournament) return;
    if (auto [state, view] = ShowTournamentView<TournamentInfoView>(); view) view->Initialize(tournament, tournament->GetCurrentRank());
}

void TournamentViewButtons::TournamentLeaderboardButtonClicked() {
    if (auto [state, view] = ShowTournamentView<TournamentLeaderboardView>(); view) view->Initialize(tournament, false, account);
}

void RegisterTournamentSelectViews(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<TournamentSelectView>(registry, TournamentSelectView::ClassName, "VantrelModules.Tournament.TournamentSelectView");
    OmbrelUI::RegisterView<TournamentInfoView>(registry, TournamentInfoView::ClassName, "VantrelModules.Tournament.TournamentInfoView");
    // The info view also exposes its rowTemplate field to the registry. The reward row and the
    // avatar to beat are described as plain components instead, since they live inside other views
    // and are not opened on their own.
    TournamentInfoView::DescribeFields(registry, TournamentInfoView::ClassName);
    OmbrelUI::RegisterView<TournamentViewButtons>(registry, TournamentViewButtons::ClassName, "VantrelModules.Tournament.TournamentViewButtons");
    registry.Describe<TournamentRewardItem>();
    registry.Describe<TournamentMapAvatarToBeat>();
}

}  // namespace VantrelModules::Tournament
