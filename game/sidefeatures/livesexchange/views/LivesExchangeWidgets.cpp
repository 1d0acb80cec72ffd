/*
 * Runs the widgets inside the lives exchange's views: badges, inbox entries, the reward chest and
 * the progress bar. They find their parts by name and mostly tolerate missing ones by skipping the
 * step that needs them. The progress bar tells the chest whether to look open or closed, the chest
 * toggles its reward bubble on a click, and the bubble hands sizing and item drawing to optional
 * extension components on the same objects. The bubble and the bar animate through a fiber each,
 * which steps a coroutine once per frame. The item extensions share one inventory, which has to be
 * set before items are drawn.
 */
#include "game/sidefeatures/livesexchange/views/LivesExchangeWidgets.h"

#include "engine/device/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/widgets/frames/IInventoryDisplayHelper.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/sidefeatures/livesexchange/views/LivesExchangeParts.h"
#include "services/economy/ports/IInventoryManager.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIFillModifier.h"

#include <algorithm>

namespace VantrelModules::LivesExchange {

namespace parts = widgets::template_parts;
using viewparts::Find;
using viewparts::FindObject;
using viewparts::SetActive;

namespace {

// One slot shared by every item extension, empty until SetInventory fills it. It keeps the
// inventory alive until another is set or the program ends.
std::shared_ptr<economy::IInventoryManager>& BubbleInventory() {
    static std::shared_ptr<economy::IInventoryManager> inventory;
    return inventory;
}

}  // namespace

// ---- badge

void LivesExchangeNotificationBadge::Awake() {
    Find(label, *this, "Label");
    // A badge that was told to show something before its Awake ran stays visible; otherwise it
    // starts hidden.
    if (!initialised_) Hide();
}

void LivesExchangeNotificationBadge::Hide() {
    text_.clear();
    parts::SetText(label, "");
    gameObject()->SetActive(false);
}

// The flag is raised before the object is activated, so an Awake that runs from then on does not
// hide the badge again.
void LivesExchangeNotificationBadge::Show(std::string text) {
    initialised_ = true;
    text_ = std::move(text);
    parts::SetText(label, text_);
    gameObject()->SetActive(true);
}

// Zero is shown as "0" and does not hide the badge; the caller has to call Hide for that.
void LivesExchangeNotificationBadge::DisplayNumber(int number) { Show(std::to_string(number)); }
void LivesExchangeNotificationBadge::DisplayAlert() { Show("!"); }
// Reads the badge's own active flag, so it can be true while a parent is inactive and nothing is
// seen.
bool LivesExchangeNotificationBadge::Shown() const { return gameObject()->activeSelf(); }

// ---- inbox list entry

LivesExchangeVisualInboxItem::LivesExchangeVisualInboxItem() { OnMessage("ClaimClicked", [this] { ClaimClicked(); }); }

void LivesExchangeVisualInboxItem::Awake() {
    Find(icon, *this, "Icon");
    Find(amountLabel, *this, "Amount");
    Find(originLabel, *this, "Origin");
    FindObject(claimButton, *this, "ClaimButton");
    FindObject(claimButtonDisabled, *this, "ClaimButtonDisabled");
    // Only the enabled button is bound; the disabled one is a stand-alone picture as far as this
    // widget goes and sends no claim.
    parts::Bind(*this, "ClaimButton", gameObject(), "ClaimClicked");
}

// Keeps its own copy of the data, which SetAmount later updates. The icon needs both a helper and
// a sprite, and when OriginText gives nothing the origin label keeps the template's text. The
// object is activated last, once its contents are in place.
void LivesExchangeVisualInboxItem::Initialize(const LivesExchangeInboxItemData& data, bool claimEnabled,
                                              std::shared_ptr<widgets::IInventoryDisplayHelper> displayHelper) {
    data_ = data;
    displayHelper_ = std::move(displayHelper);
    if (displayHelper_ && icon) displayHelper_->SetSpriteForItem(*icon, data.Item);
    SetAmount(data.Amount);
    if (const auto origin = OriginText(data)) parts::SetText(originLabel, *origin);
    ShowClaimButton(claimEnabled);
    gameObject()->SetActive(true);
}

void LivesExchangeVisualInboxItem::SetAmount(int amount) {
    data_.Amount = amount;
    parts::SetText(amountLabel, std::to_string(amount));
}

// The two buttons are always switched as opposites, so they never show together: true gives the
// claim button, false its disabled twin.
void LivesExchangeVisualInboxItem::ShowClaimButton(bool enabled) {
    SetActive(claimButton, enabled);
    SetActive(claimButtonDisabled, !enabled);
}

// Falls back to the entry's own position when the template has no icon, so the inbox can always
// store a position for the item.
engine::Vector3 LivesExchangeVisualInboxItem::IconPosition() const {
    return icon ? icon->transform()->position() : transform()->position();
}

// ---- reward bubble

void LivesExchangeRewardBubble::Awake() { FindObject(rewardParent, *this, "Rewards"); }

void LivesExchangeRewardBubble::SetItems(const std::vector<game::ItemAmount>& items) {
    engine::GameObject* parent = rewardParent ? rewardParent.Get() : gameObject();
    // Works on a copy of the child list, because destroying a child changes the parent's list
    // while the loop would still be walking it.
    const std::vector<engine::Transform*> children = parent->transform()->children();
    for (engine::Transform* child : children) engine::Engine::Current().DestroyImmediate(child->gameObject());
    // The extension is optional. It gets the number of items asked for, even if one of them cannot
    // be made below.
    if (auto* extension = gameObject()->GetComponent<ILivesExchangeRewardBubbleExtension>())
        extension->Initialize(static_cast<int>(items.size()), itemSize);
    for (std::size_t i = 0; i < items.size(); ++i) {
        engine::GameObject* item = engine::Engine::Current().Instantiate(itemTemplate, parent->transform());
        if (!item) continue;
        item->SetLayerRecursively(gameObject()->layer());
        engine::Vector3 position = item->transform()->localPosition();
        // Items spread to the left from the template's own position. With an itemSize of 90 the
        // first is not moved, the second shifts by -90 and the third by -180.
        position.x -= static_cast<float>(i) * itemSize;
        item->transform()->SetLocalPosition(position);
        if (auto* bubbleItem = item->GetComponent<LivesExchangeRewardBubbleItem>()) bubbleItem->Initialize(items[i]);
    }
}

void LivesExchangeRewardBubble::SetShown(bool shown) {
    if (shown == shown_) return;
    // Set before the animation starts, so Shown() tells where the bubble is heading and not what
    // is on screen yet.
    shown_ = shown;
    animation_.Start(Animate(shown));
}

// The animation is ended first; a pop-in left running would go on scaling the bubble after it was
// hidden.
void LivesExchangeRewardBubble::HideAtOnce() {
    animation_.Terminate();
    shown_ = false;
    gameObject()->SetActive(false);
}

// Starts from the current scale, so reversing midway causes no jump: hiding from 0.5 with the
// curve at 0.5 gives 0.25. Only x and y change. The object is switched on before growing and off
// only after shrinking, so both movements can be seen.
Fibers::Coroutine LivesExchangeRewardBubble::Animate(bool show) {
    if (show) gameObject()->SetActive(true);
    const engine::Vector3 from = transform()->localScale();
    const float to = show ? 1.0f : 0.0f;
    const engine::AnimationCurve& curve = show ? popInCurve : hideCurve;
    for (float t = 0; t < 1.0f;) {
        // A frame time of 0.1 with a duration of 0.4 advances t by 0.25. The cap at 1 makes the
        // last step use the curve's end, and a duration of zero or less finishes in a single step.
        t = animationDuration > 0 ? std::min(1.0f, t + engine::Time::deltaTime() / animationDuration) : 1.0f;
        const float k = curve.Evaluate(t);
        transform()->SetLocalScale({from.x + (to - from.x) * k, from.y + (to - from.y) * k, from.z});
        if (t < 1.0f) co_yield nullptr;
    }
    if (!show) gameObject()->SetActive(false);
}

// Leaves the drawing to the extension; without one the item looks just as its template does.
void LivesExchangeRewardBubbleItem::Initialize(const game::ItemAmount& item) {
    if (auto* extension = gameObject()->GetComponent<ILivesExchangeRewardBubbleItemExtension>()) extension->Initialize(item);
}

// ---- chest

LivesExchangeChest::LivesExchangeChest() { OnMessage("ChestClicked", [this] { ChestClicked(); }); }

void LivesExchangeChest::Awake() {
    if (!bubble) {
        if (engine::GameObject* found = parts::Child(*this, "RewardBubble")) bubble = found->GetComponent<LivesExchangeRewardBubble>();
    }
}

// Fresh contents start out hidden, without an animation, until the chest is clicked.
void LivesExchangeChest::SetRewardBubble(const std::vector<game::ItemAmount>& items) {
    if (!bubble) return;
    bubble->SetItems(items);
    bubble->HideAtOnce();
}

// Since Shown() gives the target state, a second click during the pop-in turns it back into
// hiding.
void LivesExchangeChest::ChestClicked() {
    if (bubble) bubble->SetShown(!bubble->Shown());
}

void LivesExchangeChest::Play(const char* animation) { played.emplace_back(animation); }

// ---- progress bar

void LivesExchangeProgressBar::Awake() {
    Find(progressLabel, *this, "Progress");
    Find(fill, *this, "Fill");
    if (!chest) {
        if (engine::GameObject* found = parts::Child(*this, "Chest")) chest = found->GetComponent<LivesExchangeChest>();
    }
}

// Remembers the amount even without a fill modifier, so Fill() still answers. The value is not
// limited here: 12 of 10 is passed on as 1.2.
void LivesExchangeProgressBar::SetFill(float amount) {
    fillAmount_ = amount;
    if (fill) fill->SetFillAmount(amount);
}

void LivesExchangeProgressBar::PlayChest(int current, int required) {
    if (!chest) return;
    // Reaching the requirement exactly counts as open: 4 of 5 is closed, 5 of 5 is open.
    if (current < required) chest->PlayClosed();
    else chest->PlayOpen();
}

// The label jumps to the new value at once, while the fill catches up. Going from 4/10 to 7/10
// shows "7/10" immediately and moves the fill from 0.4 to 0.7. The first call skips the animation,
// because there is no earlier value to start from.
void LivesExchangeProgressBar::SetProgressBar(int current, int required) {
    text_ = std::to_string(current) + "/" + std::to_string(required);
    parts::SetText(progressLabel, text_);
    if (!initialised_) {
        initialised_ = true;
        // No requirement: an empty bar, never a division by zero.
        SetFill(required > 0 ? static_cast<float>(current) / static_cast<float>(required) : 0.0f);
        PlayChest(current, required);
    } else {
        animation_.Start(Animate(current_, current, required));
    }
    // Updated only after Animate has received the old value; done earlier, start and end would be
    // equal and the bar would jump.
    current_ = current;
}

Fibers::Coroutine LivesExchangeProgressBar::Animate(int from, int to, int required) {
    for (float t = 0; t < 1.0f;) {
        // Despite its name, a larger progressBarAnimationSpeed is slower, as it divides the frame
        // time: at 2.0 a frame of 0.5 advances t by 0.25.
        t = progressBarAnimationSpeed > 0 ? std::clamp(t + engine::Time::deltaTime() / progressBarAnimationSpeed, 0.0f, 1.0f) : 1.0f;
        // Interpolates in points and divides afterwards. From 4 to 7 with the curve at 0.5 gives
        // 5.5 points, or 0.55 of 10. The lower limit stops a curve that dips below its start from
        // producing a negative fill.
        const float points = std::clamp(static_cast<float>(from) + static_cast<float>(to - from) * curve.Evaluate(t), 0.0f, 1.0e9f);
        SetFill(required > 0 ? points / static_cast<float>(required) : 0.0f);
        if (t < 1.0f) co_yield nullptr;
    }
    // The chest changes only once the bar has arrived, so an animation replaced midway never plays
    // it.
    PlayChest(to, required);
}

// ---- game extensions

void LivesExchangeRewardBubbleExtension::Awake() {
    Find(background, *this, "Background");
    // Keeps the template's size and position, so that Initialize computes from these each time and
    // repeated calls do not add up. Awake must therefore have run first.
    if (background) {
        size_ = background->Size();
        position_ = background->transform()->localPosition();
    }
}

// Widens the background for the items beyond the first and moves it left by half of that. Three
// items of 90 add 180 to the width and shift it by -90; a single item leaves the template's layout
// as it is.
void LivesExchangeRewardBubbleExtension::Initialize(int numberOfRewards, float itemSize) {
    if (!background) return;
    const float extra = static_cast<float>(numberOfRewards - 1) * itemSize;
    background->SetSize({size_.x + extra, size_.y});
    background->transform()->SetLocalPosition({position_.x - extra / 2.0f, position_.y, position_.z});
}

// Replaces the inventory for all item extensions. Items already drawn are not redrawn, since
// metadata is read only in Initialize.
void LivesExchangeRewardBubbleItemExtension::SetInventory(std::shared_ptr<economy::IInventoryManager> inventory) {
    BubbleInventory() = std::move(inventory);
}

// Looks up its parts here and not in an Awake, so it does not depend on one having run. With no
// inventory or no metadata it returns early, and the icon and amount stay as the template has
// them.
void LivesExchangeRewardBubbleItemExtension::Initialize(const game::ItemAmount& itemAndAmount) {
    if (!itemSprite) Find(itemSprite, *this, "Icon");
    if (!amountLabel) Find(amountLabel, *this, "Amount");
    const auto& inventory = BubbleInventory();
    const auto metaData = inventory ? inventory->GetMetaData(itemAndAmount.ItemId) : nullptr;
    if (!metaData) return;
    if (itemSprite) itemSprite->SetSpriteName(metaData->iconSpriteName);
    parts::SetText(amountLabel, metaData->FormattedQuantity(itemAndAmount.Amount));
}

void RegisterLivesExchangeWidgets(engine::ComponentRegistry& registry) {
    registry.Describe<LivesExchangeNotificationBadge>();
    registry.Describe<LivesExchangeVisualInboxItem>();
    registry.Describe<LivesExchangeRewardBubble>();
    registry.Describe<LivesExchangeRewardBubbleItem>();
    registry.Describe<LivesExchangeChest>();
    registry.Describe<LivesExchangeProgressBar>();
    registry.Describe<LivesExchangeRewardBubbleExtension>();
    registry.Describe<LivesExchangeRewardBubbleItemExtension>();
}

}  // namespace VantrelModules::LivesExchange
