/*
 * Runs the ticket shop. The view lists the selected rank's packs in rows that it keeps and
 * refills; a click on a row starts the purchase fiber, and a success flies a ticket from that row
 * to the panel before the panel's count is refreshed. SelectRank keeps the rank buttons, the panel
 * and the rows on the same rank. Shop, prices, rank setup and inventory are read from the current
 * screen services, where the code allows for missing ones. The panel holds the amounts last
 * written to it while they are marked as forced.
 */
#include "game/tournaments/tickets/TicketViews.h"

#include "core/fibers/FiberHelper.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/store/shop/ShopManager.h"
#include "game/tournaments/map/ITournamentRankSelectButton.h"
#include "game/tournaments/map/TournamentMapObjects.h"
#include "game/tournaments/map/TournamentScreenServices.h"
#include "game/tournaments/ranked/data/TournamentSetup.h"
#include "game/tournaments/ranked/model/ITournament.h"
#include "game/tournaments/ranked/rewards/TextArguments.h"
#include "game/tournaments/tickets/TicketPacks.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewTypeNames.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace Fablewick::Tournament {

namespace tp = widgets::template_parts;
namespace T = VantrelModules::Tournament;

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
// For a component the whole object it sits on is switched, not just the component. A reference to
// a GameObject fits both overloads, and the plain one above wins because it is not a template.
template <class C>
void SetShown(const engine::Ref<C>& part, bool shown) {
    if (C* c = part.Get()) c->gameObject()->SetActive(shown);
}

// Null when there is no setup, so callers test the result before reading the font style or the
// ticket item.
const T::TournamentSetup::RankSetup* RankSetupOf(T::TournamentRank rank) {
    const auto& setup = TournamentScreenServices::Current().setup;
    return setup ? setup->GetRankSetup(rank) : nullptr;
}

// The icon of the rank's ticket item; empty without one.
std::string TicketIconOf(T::TournamentRank rank) {
    const TournamentScreenServices& services = TournamentScreenServices::Current();
    const T::TournamentSetup::RankSetup* rankSetup = RankSetupOf(rank);
    if (!rankSetup || !services.inventory) return {};
    const auto meta = services.inventory->GetMetaData(rankSetup->ticketItem);
    return meta ? meta->iconSpriteName : std::string();
}

// GroupOfItem compares inventory items with these fixed names, while TicketIconOf reads the item
// from the rank setup. The two have to agree for a ticket item to find its counter in the panel.
const char* TicketItemOf(T::TournamentRank rank) {
    switch (rank) {
        case T::TournamentRank::Bronze: return "TicketBronze";
        case T::TournamentRank::Silver: return "TicketSilver";
        case T::TournamentRank::Gold: return "TicketGold";
        default: return "";
    }
}

}  // namespace

// ---- TicketShopItem

void TicketShopItem::Awake() {
    tp::FillIn(amountOfTickets, tp::ChildComponent<OmbrelUI::UILabel>(*this, "Amount"));
    tp::FillIn(saveTitle, tp::ChildComponent<OmbrelUI::UILabel>(*this, "SaveTitle"));
    tp::FillIn(saveAmount, tp::ChildComponent<OmbrelUI::UILabel>(*this, "SaveAmount"));
    tp::FillIn(price, tp::ChildComponent<OmbrelUI::UILabel>(*this, "Price"));
    tp::FillIn(ticketIcon, tp::ChildComponent<OmbrelUI::UISprite>(*this, "TicketIcon"));
    if (!bestOfferSticker) bestOfferSticker = tp::Child(*this, "BestOffer");
    // Tries Stack0, Stack1 and so on, and stops at the first number without a child, so the
    // numbering must have no gaps: with Stack0, Stack1 and Stack3, two stacks are found. A list
    // set on the template is kept as it is.
    if (ticketStaks.empty())
        for (int i = 0; engine::GameObject* stack = tp::Child(*this, "Stacks/Stack" + std::to_string(i)); ++i) ticketStaks.emplace_back(stack);
    if (auto* button = gameObject()->GetComponent<OmbrelUI::UIButton>())
        click_ = button->Clicked().Subscribe([this](OmbrelUI::UIButton*) { ButtonClicked(); });
}

void TicketShopItem::Init(std::shared_ptr<const economy::ShopItem> shopItem, bool bestOffer, std::optional<std::string> discount, T::TournamentRank rank,
                          int tier, Callback callback) {
    // Rows are refilled when the rank changes, so what an earlier pack showed is hidden first.
    // Without this, a row given tier 0 and then tier 2 would show both stacks.
    SetShown(bestOfferSticker, false);
    for (const auto& stack : ticketStaks) SetShown(stack, false);
    shopItem_ = std::move(shopItem);
    rank_ = rank;
    tier_ = tier;
    const TournamentScreenServices& services = TournamentScreenServices::Current();
    // The sprite name ends in the rank's numeric value, so renumbering the enum would change which
    // sprite is asked for.
    if (OmbrelUI::UISprite* icon = ticketIcon.Get()) icon->SetSpriteName("Honeyhex" + std::to_string(static_cast<int>(rank)));
    if (shopItem_) {
        // The amount is that of the pack's first reward; further rewards are not counted, and a
        // pack without rewards shows 0.
        tp::SetText(amountOfTickets, std::to_string(shopItem_->Rewards.empty() ? 0 : shopItem_->Rewards.front().Amount));
        tp::SetText(price, VantrelModules::Shop::ShopItemProducts::FormattedPricePreferIAP(*shopItem_, services.products.get()));
    }
    if (const T::TournamentSetup::RankSetup* rankSetup = RankSetupOf(rank)) services.ApplyFontStyle(amountOfTickets.Get(), rankSetup->fontStyle);
    // A free dearest pack leaves nothing to save: the best offer keeps its sticker only.
    const bool saving = bestOffer && discount.has_value();
    SetShown(saveTitle, saving);
    SetShown(saveAmount, saving);
    // The flag already implies that the discount has a value, so reading it here is valid. The
    // saving holds the bare number: "35" becomes "35%".
    if (saving) tp::SetText(saveAmount, T::FillArguments("{0}%", {*discount}));
    SetShown(bestOfferSticker, bestOffer);
    callback_ = std::move(callback);
    // The tier is an index into the stacks. A row beyond the last stack, such as tier 3 with three
    // stacks, is filled as usual but shows no stack.
    if (tier >= 0 && tier < static_cast<int>(ticketStaks.size())) {
        engine::GameObject* stack = ticketStaks[tier].Get();
        if (stack) {
            stack->SetActive(true);
            const std::string icon = TicketIconOf(rank);
            for (OmbrelUI::UISprite* sprite : stack->GetComponentsInChildren<OmbrelUI::UISprite>(true)) sprite->SetSpriteName(icon);
        }
    }
}

// The row passes itself, so the view can read the pack, rank and position from it. A click before
// Init has set a callback does nothing.
void TicketShopItem::ButtonClicked() {
    if (callback_) callback_(this);
}

// The start of the bought ticket's flight: the icon's place, or the row's own when the template
// has no icon.
engine::Vector3 TicketShopItem::GetTicketSpawnPos() const {
    return ticketIcon ? ticketIcon->transform()->position() : transform()->position();
}

// ---- TicketPanel

void TicketPanel::Awake() {
    // The parts are looked up by path, such as "Silver/Amount". This has to come before
    // InjectDependencies, which writes the counts into these labels straight away.
    auto fill = [this](Group& group, const char* name) {
        tp::FillIn(group.amount, tp::ChildComponent<OmbrelUI::UILabel>(*this, std::string(name) + "/Amount"));
        tp::FillIn(group.icon, tp::ChildComponent<OmbrelUI::UISprite>(*this, std::string(name) + "/Icon"));
    };
    fill(bronze, "Bronze");
    fill(silver, "Silver");
    fill(gold, "Gold");
    // A panel made anywhere shows the player's tickets with no further set-up.
    InjectDependencies(TournamentScreenServices::Current().tournament);
}

// Starts the panel over on bronze, so a caller that wants another rank calls SetRank afterwards.
// The counts are written once here, since UpdateAmount ignores the forced flag and just Update
// respects it.
void TicketPanel::InjectDependencies(std::shared_ptr<T::ITournament> tournament) {
    tournament_ = std::move(tournament);
    forcedAmounts_ = true;
    rank_ = T::TournamentRank::Bronze;
    UpdateAmount();
}

// Reading the holdings on each frame would overwrite amounts set by hand, such as a count that
// still leaves out uncelebrated rewards. The flag prevents that.
void TicketPanel::Update() {
    if (!forcedAmounts_) UpdateAmount();
}

// Tells the panel's two layouts apart. With silver and gold labels there is a counter for each
// rank; otherwise the bronze group is the single counter and shows the tickets of rank_.
bool TicketPanel::HasAllGroups() const { return silver.amount && gold.amount; }

// Falls back to the run's current tournament when none was handed in, and counts 0 when there is
// neither.
int TicketPanel::Tickets(T::TournamentRank rank) const {
    const std::shared_ptr<T::ITournament>& tournament = tournament_ ? tournament_ : TournamentScreenServices::Current().tournament;
    return tournament ? tournament->GetTicketsForRank(rank) : 0;
}

// The rank changes what is shown in the single-counter layout; with three counters the same three
// amounts are written again.
void TicketPanel::SetRank(T::TournamentRank rank) {
    rank_ = rank;
    UpdateAmount();
}

void TicketPanel::UpdateAmount() {
    if (HasAllGroups()) {
        // GroupOf can be used without a null test here, because all three groups are known to
        // exist and the loop covers just their ranks.
        for (const T::TournamentRank rank : {T::TournamentRank::Bronze, T::TournamentRank::Silver, T::TournamentRank::Gold})
            tp::SetText(GroupOf(rank)->amount, std::to_string(Tickets(rank)));
        return;
    }
    tp::SetText(bronze.amount, std::to_string(Tickets(rank_)));
}

// With a single counter the answer is bronze whatever the rank, so a caller that must not mix
// ranks has to compare with rank_ itself. Null comes back only with three counters and a rank
// outside them.
TicketPanel::Group* TicketPanel::GroupOf(T::TournamentRank rank) {
    if (!HasAllGroups()) return &bronze;
    switch (rank) {
        case T::TournamentRank::Bronze: return &bronze;
        case T::TournamentRank::Silver: return &silver;
        case T::TournamentRank::Gold: return &gold;
        default: return nullptr;
    }
}

// Null for an item that is not a ticket. With a single counter, a ticket of any of the three ranks
// leads to the bronze group.
TicketPanel::Group* TicketPanel::GroupOfItem(const economy::InventoryItem& item) {
    for (const T::TournamentRank rank : {T::TournamentRank::Bronze, T::TournamentRank::Silver, T::TournamentRank::Gold})
        if (item == economy::InventoryItem(TicketItemOf(rank))) return GroupOf(rank);
    return nullptr;
}

void TicketPanel::SetAmountForType(T::TournamentRank rank, int amount) {
    if (Group* group = GroupOf(rank)) tp::SetText(group->amount, std::to_string(amount));
    forcedAmounts_ = true;
}

// Counts up from the number on the label, not from the holdings, so the counter can rise ticket by
// ticket: a label at 4 goes to 5 even if the player already holds 7.
void TicketPanel::IncreaseAmountForType(T::TournamentRank rank) {
    if (Group* group = GroupOf(rank); group && group->amount) {
        const std::string& shown = group->amount->Text();
        int current = 0;
        try {
            // std::stoi throws on text without a leading number and on a value too large for an
            // int; both end up in the handler below.
            current = std::stoi(shown);
        } catch (const std::exception&) {
            current = 0;  // a label not yet filled counts as none
        }
        group->amount->SetText(std::to_string(current + 1));
    }
    forcedAmounts_ = true;
}

// Shows the holdings less the rewards still waiting for their celebration, keyed by the rank's
// number: 7 held with 2 pending shows 5, and two calls of IncreaseAmountForType then bring it to
// 7.
void TicketPanel::UpdateAllAmounts(const std::map<int, int>& nonCelebratedRewards) {
    for (const T::TournamentRank rank : {T::TournamentRank::Bronze, T::TournamentRank::Silver, T::TournamentRank::Gold}) {
        const auto held = nonCelebratedRewards.find(static_cast<int>(rank));
        const int pending = held == nonCelebratedRewards.end() ? 0 : held->second;
        // The rank test matters with a single counter. GroupOf returns that counter on all three
        // passes, so without the test the gold amount, written last, would replace the shown
        // rank's.
        if (Group* group = GroupOf(rank); group && (HasAllGroups() || rank == rank_)) tp::SetText(group->amount, std::to_string(Tickets(rank) - pending));
    }
    forcedAmounts_ = true;
}

// With a single counter the rank makes no difference. A missing icon gives the zero vector, so a
// flight would then start or end at the origin.
engine::Vector3 TicketPanel::GetTicketPositionForRank(T::TournamentRank rank) const {
    if (!HasAllGroups()) return bronze.icon ? bronze.icon->transform()->position() : engine::Vector3{};
    const Group* group = rank == T::TournamentRank::Bronze ? &bronze : rank == T::TournamentRank::Silver ? &silver : rank == T::TournamentRank::Gold ? &gold : nullptr;
    return group && group->icon ? group->icon->transform()->position() : engine::Vector3{};
}

Fibers::Coroutine TicketPanel::AnimateTicket(T::TournamentRank rank, AnimationDirection direction, engine::Vector3 otherPos) {
    const engine::Vector3 panelPos = GetTicketPositionForRank(rank);
    engine::Engine& engine = engine::Engine::Current();
    // Without a template the flight is skipped before it is counted, and the coroutine ends at
    // once, so a purchase waiting on it carries on.
    if (flyingTicketTemplate.empty() || !engine.HasTemplate(flyingTicketTemplate)) co_return;
    ++ticketsFlown_;
    engine::GameObject* ticket = engine.Instantiate(flyingTicketTemplate, transform());
    if (!ticket) co_return;
    // The ticket can be destroyed while the coroutine is suspended, so it is held through a
    // reference that can be tested after each yield, not through the raw pointer.
    const engine::Ref<engine::GameObject> flying(ticket);
    ticket->SetLayerRecursively(gameObject()->layer());
    if (auto* sprite = ticket->GetComponentInChildren<OmbrelUI::UISprite>(true)) sprite->SetSpriteName(TicketIconOf(rank));
    engine::Vector3 from = direction == AnimationDirection::FromPanel ? panelPos : otherPos;
    engine::Vector3 to = direction == AnimationDirection::FromPanel ? otherPos : panelPos;
    // In front of the panel's art.
    from.z -= 35;
    to.z -= 35;
    // Moves in a straight line by elapsed time. Frames of a quarter of the flight place the ticket
    // at 0, 0.25, 0.5 and 0.75 of the way; the loop then ends, and the ticket is removed without
    // being placed at the target itself.
    for (float t = 0; flying && t < kFlightSeconds; t += engine.time().deltaTime) {
        const float k = t / kFlightSeconds;
        flying->transform()->SetPosition(engine::Vector3{from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k, from.z + (to.z - from.z) * k});
        co_yield nullptr;
    }
    if (flying) engine::Object::Destroy(flying.Get());
}

void TicketPanel::Initialize() {
    rank_ = T::TournamentRank::Bronze;
    UpdateAmount();
}

// The target is written on success alone; on false the caller's pointer keeps its earlier value.
// TryGetAmountLabel follows the same rule.
bool TicketPanel::TryGetTransformTarget(const economy::InventoryItem& item, engine::Transform*& target) {
    const Group* group = GroupOfItem(item);
    if (!group || !group->icon) return false;
    target = group->icon->transform();
    return true;
}

bool TicketPanel::TryGetAmountLabel(const economy::InventoryItem& item, OmbrelUI::UILabel*& label) {
    const Group* group = GroupOfItem(item);
    if (!group || !group->amount) return false;
    label = group->amount.Get();
    return true;
}

// ---- TicketShopView

void TicketShopView::Awake() {
    ExtensibleView::Awake();
    if (!ticketList) ticketList = tp::Child(*this, "TicketList");
    FindPanel();
    if (rankButtons.empty())
        for (const char* rank : {"Bronze", "Silver", "Gold"})
            if (auto* button = tp::ChildComponent<TournamentRankSelectButton>(*this, std::string("RankButtons/") + rank)) {
                rankButtons.push_back(button);
                // The button's rank is read at the time of the click, because Initialize assigns
                // the ranks after this subscription is made.
                if (OmbrelUI::UIButton* ui = button->UIButton())
                    buttons_.push_back(ui->Clicked().Subscribe([this, button](OmbrelUI::UIButton*) { SelectRank(button->Rank()); }));
            }
    if (auto* dismiss = tp::ChildComponent<OmbrelUI::UIButton>(*this, "DismissButton"))
        buttons_.push_back(dismiss->Clicked().Subscribe([this](OmbrelUI::UIButton*) { DismissClicked(); }));
}

void TicketShopView::OnDestroy() {
    // The purchase coroutine uses this view's members, so it is stopped before the base class
    // takes the view down.
    purchaseFiber.Terminate();
    ExtensibleView::OnDestroy();
}

void TicketShopView::FindPanel() {
    // A panel made by a nested template may come after the view's own creation.
    if (!ticketPanel) ticketPanel = gameObject()->GetComponentInChildren<TicketPanel>(true);
}

void TicketShopView::Initialize(std::shared_ptr<T::ITournament> tournament, T::TournamentRank rank) {
    FindPanel();
    tournament_ = std::move(tournament);
    // requiredRank_ keeps the rank the shop was opened for, which Purchase compares with the
    // pack's rank before closing. selectedRank_ follows the rank buttons.
    requiredRank_ = selectedRank_ = rank;
    // Ranks are given by position, index 0 getting rank 1, so the list must hold the buttons in
    // rank order.
    for (std::size_t i = 0; i < rankButtons.size(); ++i) rankButtons[i]->Init(static_cast<T::TournamentRank>(i + 1));
    SelectRank(rank);
}

// The rank is stored before RefreshPacks runs, because ShowPacks reads selectedRank_ to choose the
// packs.
void TicketShopView::SelectRank(T::TournamentRank rank) {
    for (T::ITournamentRankSelectButton* button : rankButtons) button->SetSelected(button->Rank() == rank);
    selectedRank_ = rank;
    if (TicketPanel* panel = ticketPanel.Get()) panel->SetRank(rank);
    RefreshPacks();
}

void TicketShopView::ViewWillAppear() {
    FindPanel();
    if (TicketPanel* panel = ticketPanel.Get()) panel->SetRank(selectedRank_);
    FillPacks();
}

void TicketShopView::FillPacks() {
    engine::Engine& engine = engine::Engine::Current();
    engine::Transform* parent = ticketList ? ticketList->transform() : transform();
    // Adds just the rows still missing, so a view that appears again reuses its rows: with 3 rows
    // and ticketTiers at 4, one is made.
    while (static_cast<int>(ticketElements_.size()) < ticketTiers) {
        const int i = static_cast<int>(ticketElements_.size());
        TicketShopItem* pack = engine.HasTemplate(TicketShopItem::kTemplate) ? engine.Instantiate<TicketShopItem>(TicketShopItem::kTemplate, parent) : nullptr;
        // A missing template still yields a bare row. The loop's count grows only when a row is
        // added, so skipping this case would keep it running forever.
        if (!pack) {
            engine::GameObject* object = engine.CreateGameObject("TicketShopItem");
            object->transform()->SetParent(parent, false);
            pack = object->AddComponent<TicketShopItem>();
        }
        pack->gameObject()->SetLayerRecursively(parent->gameObject()->layer());
        pack->gameObject()->SetName("Ticket" + std::to_string(i));
        ticketElements_.emplace_back(pack);
    }
    ShowPacks(false);
}

void TicketShopView::RefreshPacks() {
    // Before the view has first appeared there are no rows to refill; FillPacks makes them and
    // shows the packs then.
    if (!ticketElements_.empty()) ShowPacks(true);
}

void TicketShopView::ShowPacks(bool lowerCaseIdentifiers) {
    const TournamentScreenServices& services = TournamentScreenServices::Current();
    const std::vector<Pack> packs = services.shop ? PacksOfRank(*services.shop, selectedRank_, lowerCaseIdentifiers) : std::vector<Pack>{};
    const PackOffer offer = ChooseOffer(packs, services.products.get());
    for (int i = 0; i < static_cast<int>(ticketElements_.size()); ++i) {
        TicketShopItem* row = ticketElements_[i].Get();
        if (!row) continue;
        // A rank may sell fewer packs than there are rows: the rest are hidden, never read past.
        const bool shown = i < static_cast<int>(packs.size());
        row->gameObject()->SetActive(shown);
        // The rows shown get the same saving, and Init displays it on the best offer alone. The
        // index also serves as the tier, so a pack's place in the shop's order picks its stack.
        if (shown)
            row->Init(packs[i], i == offer.best, offer.saving, selectedRank_, i, [this](TicketShopItem* item) { HandleTicketButtonClicked(item); });
    }
}

// Clicks during a running purchase are dropped, so a second purchase cannot start over the first.
void TicketShopView::HandleTicketButtonClicked(TicketShopItem* item) {
    if (!item || Purchasing()) return;
    purchaseFiber.Start(Purchase(engine::Ref<TicketShopItem>(item)));
}

Fibers::Coroutine TicketShopView::Purchase(engine::Ref<TicketShopItem> item) {
    const TournamentScreenServices& services = TournamentScreenServices::Current();
    // Rank and position are copied before the first yield. Choosing another rank during the
    // purchase refills the row, and reading it later would give the new rank.
    const T::TournamentRank rank = item->Rank();
    const engine::Vector3 spawn = item->GetTicketSpawnPos();
    Fibers::EnumeratorResult<economy::PurchaseResult> result;
    if (services.shopHelper) {
        auto purchase = services.shopHelper->TryPurchase(item->GetShopItem(), std::string(kAnalyticsTag), result);
        co_yield std::move(purchase);
    }
    if (result.value().Success) {
        if (IExtension* extension = Extension()) extension->PurchaseSuccessful();
        if (TicketPanel* panel = ticketPanel.Get()) {
            auto flight = panel->AnimateTicket(rank, TicketPanel::AnimationDirection::IntoPanel, spawn);
            co_yield std::move(flight);
        }
        // The extension is asked for again after the flight instead of being kept from before it,
        // since the coroutine was suspended in between.
        if (IExtension* extension = Extension()) extension->AnimatedItemLandingInInventory();
        co_yield Fibers::FiberHelper::Wait(0.1f);
        // The refresh comes after the landing and a short wait, so the number changes once the
        // ticket has arrived.
        if (TicketPanel* panel = ticketPanel.Get()) panel->UpdateAmount();
    }
    if (rank == requiredRank_) Close(1);
}

void RegisterTicketViews(engine::ComponentRegistry& registry) {
    registry.Register<TicketShopItem>(std::string(TicketShopItem::ClassName));
    registry.Register<TicketPanel>(std::string(TicketPanel::ClassName));
    registry.RegisterField(TicketPanel::ClassName, "flyingTicketTemplate", &TicketPanel::flyingTicketTemplate);
    OmbrelUI::RegisterView<TicketShopView>(registry, TicketShopView::ClassName, "VantrelModules.Tournament.TicketShopView");
    // A template can set this to limit the list: with 3 tiers and 5 packs for a rank, the first
    // three in the shop's order are shown.
    registry.RegisterField(TicketShopView::ClassName, "ticketTiers", &TicketShopView::ticketTiers);
}

}  // namespace Fablewick::Tournament
