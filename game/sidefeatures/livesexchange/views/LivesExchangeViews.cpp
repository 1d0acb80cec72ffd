/*
 * Builds the lives exchange's views from their templates and keeps what they show in step with the
 * calls made on them. A create method instantiates the template, and the view's Awake finds its
 * parts by path and binds its buttons to message names. The constructors have already tied those
 * names to Raise calls, so a click leaves the view as an event, while state comes back in through
 * the Display, Update and Set methods. The inbox view holds its state in list_, changes it there
 * first and then has Refresh copy it into the entry widgets, which are matched to the list by
 * index.
 */
#include "game/sidefeatures/livesexchange/views/LivesExchangeViews.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/widgets/lives/LifeBar.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/sidefeatures/livesexchange/views/LivesExchangeParts.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace VantrelModules::LivesExchange {

namespace parts = widgets::template_parts;
using viewparts::Find;
using viewparts::FindObject;
using viewparts::SetActive;

namespace {

// A badge the template lacks still answers, showing nothing.
class NoBadge final : public ILivesExchangeNotificationBadge {
public:
    void Hide() override {}
    void DisplayNumber(int) override {}
    void DisplayAlert() override {}
};

// Joins kFolder and the view's name into a resource path, for example
// "LivesExchange/LivesExchangeMainView", and looks for the view component on the new instance.
// Null means that either the template or the component was not found.
template <class View>
View* Instantiate(std::string_view name) {
    engine::Engine& engine = engine::Engine::Current();
    engine::GameObject* instance = engine.Instantiate(std::string(AssetModel::kFolder) + std::string(name));
    if (!instance) return nullptr;
    if (auto* view = instance->GetComponent<View>()) return view;
    // Without its view the instance is of no use to the caller, who gets only null and could not
    // remove it, so it is destroyed here.
    engine.DestroyImmediate(instance);
    return nullptr;
}

}  // namespace

// Ties the close button to the "CloseClicked" handler that the base constructor registers. Views
// that override Awake call this first; one that left the call out would lose both the toolkit's
// own Awake and its close button.
template <class Face>
void LivesExchangeViewBase<Face>::Awake() {
    UIView::Awake();
    parts::Bind(*this, "CloseButton", gameObject(), "CloseClicked");
}

// ---- main

LivesExchangeMainView::LivesExchangeMainView() {
    // The handlers are registered at construction, before Awake binds the buttons that send these
    // names. The strings must match those given to Bind exactly.
    OnMessage("SendLivesClicked", [this] { RaiseSendLivesClicked(); });
    OnMessage("RequestLivesClicked", [this] { RaiseRequestLivesClicked(); });
    OnMessage("InboxClicked", [this] { RaiseInboxClicked(); });
}

void LivesExchangeMainView::Awake() {
    LivesExchangeViewBase::Awake();
    // The badges sit below their buttons in the template, so the path has to name the button as
    // well.
    Find(requestBadge, *this, "RequestLivesButton/RequestLivesBadge");
    Find(sendBadge, *this, "SendLivesButton/SendLivesBadge");
    Find(inboxBadge, *this, "InboxButton/InboxBadge");
    parts::Bind(*this, "SendLivesButton", gameObject(), "SendLivesClicked");
    parts::Bind(*this, "RequestLivesButton", gameObject(), "RequestLivesClicked");
    parts::Bind(*this, "InboxButton", gameObject(), "InboxClicked");
}

// Gives callers a reference in every case, so they need no null check. The fallback is one static
// object shared by all main views, which works because NoBadge keeps no state.
ILivesExchangeNotificationBadge& LivesExchangeMainView::Badge(const engine::Ref<LivesExchangeNotificationBadge>& badge) {
    static NoBadge none;
    if (badge) return *badge;
    return none;
}

// ---- request

LivesExchangeRequestLivesView::LivesExchangeRequestLivesView() {
    OnMessage("RequestLivesClicked", [this] { RaiseRequestLivesClicked(); });
    OnMessage("OpenInboxClicked", [this] { RaiseOpenInboxClicked(); });
}

// The three groups are alternatives and ShowOnly switches between them. The cooldown label, the
// life bar and the two buttons live inside their groups, so they appear and vanish with them,
// while the title stands outside.
void LivesExchangeRequestLivesView::Awake() {
    LivesExchangeViewBase::Awake();
    FindObject(normalGroup, *this, "Normal");
    FindObject(cooldownGroup, *this, "Cooldown");
    FindObject(inboxFullGroup, *this, "InboxFull");
    Find(titleLabel, *this, "Title");
    Find(cooldownLabel, *this, "Cooldown/CooldownLabel");
    Find(lifeBar, *this, "Normal/LifeBar");
    parts::Bind(*this, "Normal/RequestLivesButton", gameObject(), "RequestLivesClicked");
    parts::Bind(*this, "InboxFull/OpenInboxButton", gameObject(), "OpenInboxClicked");
}

// Compares addresses, not contents, so the argument must be one of the three members itself; a
// copy of the reference would match none and hide every group. ShowOnly(cooldownGroup) turns
// Normal off, Cooldown on and InboxFull off.
void LivesExchangeRequestLivesView::ShowOnly(const engine::Ref<engine::GameObject>& group) {
    for (const auto* each : {&normalGroup, &cooldownGroup, &inboxFullGroup}) SetActive(*each, each == &group);
}

void LivesExchangeRequestLivesView::DisplayNormalState(bool isAskingForFavourBack, const std::string& lifeType) {
    parts::SetText(titleLabel, RequestTitle(isAskingForFavourBack));
    // The life type is set before the group is shown, so the bar does not appear with the previous
    // type. The title is written only in this method, and the other two states keep whatever it
    // last said.
    if (lifeBar) lifeBar->LivesType = lifeType;
    ShowOnly(normalGroup);
}

void LivesExchangeRequestLivesView::DisplayCooldownState() { ShowOnly(cooldownGroup); }
// Changes the text alone. It does not switch to the cooldown group, so DisplayCooldownState has to
// be called for the time to be seen.
void LivesExchangeRequestLivesView::UpdateCooldownTimer(runtime::util::TimeSpan timeLeft) { parts::SetText(cooldownLabel, FormatCooldown(timeLeft)); }
void LivesExchangeRequestLivesView::DisplayInboxFullState() { ShowOnly(inboxFullGroup); }

// ---- send

LivesExchangeSendLivesView::LivesExchangeSendLivesView() { OnMessage("SendLivesClicked", [this] { RaiseSendLivesClicked(); }); }

void LivesExchangeSendLivesView::Awake() {
    LivesExchangeViewBase::Awake();
    FindObject(noCooldownGroup, *this, "NoCooldown");
    FindObject(activeCooldownGroup, *this, "ActiveCooldown");
    Find(disabledButtonTitle, *this, "ActiveCooldown/DisabledSendButton/Title");
    // The chest lies under the progress bar in the template, and the bar looks up the same child
    // for itself when its own reference is unset.
    Find(chest, *this, "ProgressBar/Chest");
    Find(progressBar, *this, "ProgressBar");
    parts::Bind(*this, "NoCooldown/SendLivesButton", gameObject(), "SendLivesClicked");
}

// Without a reward the required amount is 0 and the item list is empty. With a progress of 3 the
// label then reads "3/0", the fill stays at 0 and the bubble gets no items.
void LivesExchangeSendLivesView::Initialize(const std::optional<LivesExchangeConfig::Reward>& reward, int currentProgress) {
    SetProgressBar(currentProgress, reward ? reward->RequiredLivesSentAmount : 0);
    SetRewardItems(reward ? reward->Items : std::vector<game::ItemAmount>{});
}

void LivesExchangeSendLivesView::DisplayNormalState() {
    SetActive(noCooldownGroup, true);
    SetActive(activeCooldownGroup, false);
}

void LivesExchangeSendLivesView::DisplayCooldownState() {
    SetActive(noCooldownGroup, false);
    SetActive(activeCooldownGroup, true);
}

void LivesExchangeSendLivesView::UpdateTimer(runtime::util::TimeSpan timeLeft) { parts::SetText(disabledButtonTitle, FormatCooldown(timeLeft)); }

void LivesExchangeSendLivesView::SetProgressBar(int current, int required) {
    if (progressBar) progressBar->SetProgressBar(current, required);
}

// Goes through SetShown, so an open bubble shrinks away with its animation, and one already hidden
// is left alone.
void LivesExchangeSendLivesView::HideRewardBubble() {
    if (chest && chest->bubble) chest->bubble->SetShown(false);
}

void LivesExchangeSendLivesView::SetRewardItems(const std::vector<game::ItemAmount>& items) {
    if (chest) chest->SetRewardBubble(items);
}

// ---- inbox

void LivesExchangeInboxView::Awake() {
    LivesExchangeViewBase::Awake();
    Find(titleLabel, *this, "Title");
    FindObject(itemsParent, *this, "Items");
    FindObject(emptyInboxGroup, *this, "EmptyInbox");
}

// Rebuilds the whole list. The click subscriptions go first, before the entries whose events they
// belong to are destroyed, and list_ is filled before the loop reads it.
void LivesExchangeInboxView::InitializeInboxItemList(const std::vector<LivesExchangeInboxItemData>& items) {
    clicks_.clear();
    for (const auto& entry : entries_)
        if (entry) engine::Engine::Current().DestroyImmediate(entry->gameObject());
    entries_.clear();
    list_.Initialize(items);
    // A template without an "Items" object gets its entries directly under the view.
    engine::GameObject* parent = itemsParent ? itemsParent.Get() : gameObject();
    for (std::size_t i = 0; i < list_.Entries().size(); ++i) {
        engine::GameObject* made = engine::Engine::Current().Instantiate(entryTemplate, parent->transform());
        auto* entry = made ? made->GetComponent<LivesExchangeVisualInboxItem>() : nullptr;
        // An empty reference is stored even when the entry could not be made, so that entries_[i]
        // still belongs to list_.Entries()[i]. Skipping it would shift the later entries onto the
        // wrong data.
        entries_.emplace_back(entry);
        if (!entry) continue;
        // Entries are stacked downwards 120 units apart: the first at 0, the second at -120, the
        // third at -240. An entry that could not be made leaves its slot empty.
        entry->transform()->SetLocalPosition({0, -120.0f * static_cast<float>(i), 0});
        entry->Initialize(list_.Entries()[i].data, list_.Entries()[i].claimEnabled, displayHelper_);
        // The index is captured by value and reported instead of the widget. It refers to the
        // order of the items passed in, and stays valid until the list is built again.
        clicks_.push_back(entry->ClaimClickedEvent().Subscribe([this, i](LivesExchangeVisualInboxItem*) { RaiseClaimItemClicked(static_cast<int>(i)); }));
    }
    Refresh();
}

// Copies amounts and button states from list_ to the widgets, and icon positions the other way,
// from the widgets to list_. It needs list_ to hold at least as many entries as entries_. Before
// the first list is built the loop has nothing to do and only the empty-inbox group is set.
void LivesExchangeInboxView::Refresh() {
    SetActive(emptyInboxGroup, list_.ShowsEmptyGroup());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i]) continue;
        auto& entry = list_.Entries()[i];
        entries_[i]->SetAmount(entry.data.Amount);
        entries_[i]->ShowClaimButton(entry.claimEnabled);
        entry.iconPosition = entries_[i]->IconPosition();
    }
}

// Passes the flag to list_ and rewrites the title, but does not redraw the entries; what list_
// holds reaches them with the next Refresh.
void LivesExchangeInboxView::UpdateTitleLabel(bool areAllLivesFull) {
    list_.SetAllLivesFull(areAllLivesFull);
    parts::SetText(titleLabel, InboxTitle(areAllLivesFull));
}

// Which entry changes is decided inside list_; Refresh then redraws them all. Only the amount and
// the claim button follow, since the icon and origin text are set once, when the entry is
// initialised.
void LivesExchangeInboxView::OnInboxItemChanged(const LivesExchangeInboxItemData& data) {
    list_.OnInboxItemChanged(data);
    Refresh();
}

void LivesExchangeInboxView::TryToEnableAllClaimButtons() {
    list_.TryToEnableAllClaimButtons();
    Refresh();
}

void LivesExchangeInboxView::DisableAllClaimButtons() {
    list_.DisableAllClaimButtons();
    Refresh();
}

// ---- asset model

ILivesExchangeMainView* AssetModel::CreateLivesExchangeMainView() { return Instantiate<LivesExchangeMainView>(LivesExchangeMainView::ClassName); }
// The pointer is the component on the new instance seen through its interface, not a separate
// object for the caller to delete.
ILivesExchangeInboxView* AssetModel::CreateLivesExchangeInboxView() { return Instantiate<LivesExchangeInboxView>(LivesExchangeInboxView::ClassName); }
ILivesExchangeRequestLivesView* AssetModel::CreateLivesExchangeRequestLivesView() {
    return Instantiate<LivesExchangeRequestLivesView>(LivesExchangeRequestLivesView::ClassName);
}
ILivesExchangeSendLivesView* AssetModel::CreateLivesExchangeSendLivesView() {
    return Instantiate<LivesExchangeSendLivesView>(LivesExchangeSendLivesView::ClassName);
}
ILivesExchangeRequestLivesResultView* AssetModel::CreateLivesExchangeRequestLivesResultView() {
    return Instantiate<LivesExchangeRequestLivesResultView>(LivesExchangeRequestLivesResultView::ClassName);
}
ILivesExchangeTutorialView* AssetModel::CreateLivesExchangeTutorialView() {
    return Instantiate<LivesExchangeTutorialView>(LivesExchangeTutorialView::ClassName);
}

// Registers the widgets the templates contain, then the views. The ClassName constants used here
// also form the template paths in Instantiate, so changing one moves the registered name and the
// loaded path together.
void RegisterLivesExchangeViewComponents(engine::ComponentRegistry& registry) {
    RegisterLivesExchangeWidgets(registry);
    OmbrelUI::RegisterView<LivesExchangeMainView>(registry, std::string(LivesExchangeMainView::ClassName), "VantrelModules.LivesExchange.LivesExchangeMainView");
    OmbrelUI::RegisterView<LivesExchangeRequestLivesView>(registry, std::string(LivesExchangeRequestLivesView::ClassName),
                                                          "VantrelModules.LivesExchange.LivesExchangeRequestLivesView");
    OmbrelUI::RegisterView<LivesExchangeRequestLivesResultView>(registry, std::string(LivesExchangeRequestLivesResultView::ClassName),
                                                                "VantrelModules.LivesExchange.LivesExchangeRequestLivesResultView");
    OmbrelUI::RegisterView<LivesExchangeSendLivesView>(registry, std::string(LivesExchangeSendLivesView::ClassName),
                                                       "VantrelModules.LivesExchange.LivesExchangeSendLivesView");
    OmbrelUI::RegisterView<LivesExchangeInboxView>(registry, std::string(LivesExchangeInboxView::ClassName),
                                                   "VantrelModules.LivesExchange.LivesExchangeInboxView");
    OmbrelUI::RegisterView<LivesExchangeTutorialView>(registry, std::string(LivesExchangeTutorialView::ClassName),
                                                      "VantrelModules.LivesExchange.LivesExchangeTutorialView");
}

}  // namespace VantrelModules::LivesExchange
