/*
 * Builds the leaderboard's rows from results and moves the player's row between the list and the
 * anchor. Awake finds the parts, Initialize stores the collaborators and subscribes to the list,
 * and SetResults does nothing until both the list and the view factory are there. Each SetResults
 * call discards the old rows and creates new ones through the factory, which the row and its
 * extension then fill from one participant. The player's row sits inside a placeholder cell, and
 * the list's visibility reports for that cell decide the row's parent.
 */
#include "game/tournaments/star/views/StarTournamentLeaderboardView.h"

#include <utility>

#include "engine/rendering/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/AssetJson.h"
#include "game/leaderboards/placeholders/RandomPortraitsAndNames.h"
#include "game/leaderboards/placeholders/StableTextHash.h"
#include "game/map/streaming/avatars/UserImagePorts.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/tournaments/star/results/Rewards.h"
#include "game/tournaments/star/views/StarTournamentGroupRewardsWidget.h"
#include "game/tournaments/star/views/StarTournamentViewPorts.h"
#include "game/tournaments/star/views/ViewText.h"
#include "services/localisation/L.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/panels/UIListPanel.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace VantrelModules::StarTournament {

namespace tp = widgets::template_parts;
using Localization::L;
using PuzzleGame::MapStreaming::UserImageWidget;

// ---- Row

void StarTournamentLeaderboardItem::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    // The colours arrive as one nested value, so they are matched by name here. An entry that is
    // absent or does not parse as a colour leaves the member's default: a template giving only
    // "backgroundColor" changes that colour and keeps the other five.
    registry.RegisterSetter<StarTournamentLeaderboardItem, engine::AssetValue>(
        className, "textLabelColors", [](StarTournamentLeaderboardItem& item, const engine::AssetValue& value) {
            TextLabelColors& colors = item.textLabelColors;
            // The pointers refer to the item's own colours, so a parsed value is written straight
            // into the row. A colour added to TextLabelColors needs an entry here to be settable
            // from a template.
            const std::pair<const char*, engine::Color*> fields[] = {
                {"myNameLabelColor", &colors.myNameLabelColor}, {"myLevelLabelColor", &colors.myLevelLabelColor},
                {"myBackgroundColor", &colors.myBackgroundColor}, {"nameLabelColor", &colors.nameLabelColor},
                {"levelLabelColor", &colors.levelLabelColor}, {"backgroundColor", &colors.backgroundColor}};
            for (const auto& [name, color] : fields)
                if (const engine::AssetValue* entry = value.Find(name))
                    if (const auto parsed = engine::FieldValueAs<engine::Color>(*entry)) *color = *parsed;
        });
}

void StarTournamentLeaderboardItem::FillInParts() {
    tp::FillIn(userImageWidget, tp::ChildComponent<UserImageWidget>(*this, "UserImage"));
    tp::FillIn(positionLabel, tp::ChildComponent<OmbrelUI::UILabel>(*this, "Position"));
    tp::FillIn(nameLabel, tp::ChildComponent<OmbrelUI::UILabel>(*this, "Name"));
    tp::FillIn(scoreLabel, tp::ChildComponent<OmbrelUI::UILabel>(*this, "Score"));
    tp::FillIn(levelLabel, tp::ChildComponent<OmbrelUI::UILabel>(*this, "Level"));
    tp::FillIn(backgroundSprite, tp::ChildComponent<OmbrelUI::UISprite>(*this, "Background"));
    tp::FillIn(itemButton, gameObject()->GetComponent<OmbrelUI::UIButton>());
}

// Null when the row's object carries no UIElement; AddPlayerItem gives up in that case, since it
// needs the element's size.
OmbrelUI::UIElement* StarTournamentLeaderboardItem::Element() const { return gameObject()->GetComponent<OmbrelUI::UIElement>(); }

// Relies on itemButton having been filled in by Awake, because AddItem calls this before the row's
// Initialize. Button and collider are each optional.
void StarTournamentLeaderboardItem::DisableTouch() {
    if (OmbrelUI::UIButton* button = itemButton.Get()) button->SetEnabled(false);
    if (engine::Collider* collider = gameObject()->GetComponent<engine::Collider>()) collider->SetEnabled(false);
}

void StarTournamentLeaderboardItem::Initialize(std::shared_ptr<IRewards> rewardsValue, int farthestCompletedLevel, int position,
                                               const Participant& participant, bool isPlayer,
                                               std::shared_ptr<IRandomPortraitsAndNames> portraits) {
    // Awake does the same lookup; repeating it keeps Initialize from depending on Awake having run
    // first.
    FillInParts();
    rewards = std::move(rewardsValue);
    randomPortraitsAndNames = std::move(portraits);
    // The row passes its button's click on as its own event, so the view subscribes to the row and
    // needs no knowledge of the button. Assigning to buttonClick replaces the subscription of an
    // earlier Initialize.
    if (OmbrelUI::UIButton* button = itemButton.Get()) buttonClick = button->Clicked().Subscribe([this](OmbrelUI::UIButton*) { clicked.Invoke(); });

    const TextLabelColors& colors = textLabelColors;
    tp::SetText(levelLabel, WithNumber(L::Get("Level {0}"), farthestCompletedLevel));
    if (OmbrelUI::UILabel* level = levelLabel.Get()) level->SetColor(isPlayer ? colors.myLevelLabelColor : colors.levelLabelColor);
    if (OmbrelUI::UISprite* background = backgroundSprite.Get()) background->SetColor(isPlayer ? colors.myBackgroundColor : colors.backgroundColor);
    tp::SetText(scoreLabel, L::FormatNumber(participant.Stars));

    tp::SetText(positionLabel, std::to_string(position));
    IStarTournamentLeaderboardItemExtension* extension = Extension();
    // Without rewards the leader icon and the prize stay as the template has them, while the
    // portrait frame further down is still set.
    if (extension && rewards) {
        // Ranks count from 1 and the rewarded ones come first: with 3 rewards, position 3 gets the
        // icon (3 >= 3) and position 4 does not.
        extension->SetLeaderIcon(position, rewards->GetNumberOfRewards() >= position);
        extension->SetPrize(position, *rewards);
    }

    tp::SetText(nameLabel, participant.FirstName);
    if (OmbrelUI::UILabel* name = nameLabel.Get()) name->SetColor(isPlayer ? colors.myNameLabelColor : colors.nameLabelColor);

    if (extension) extension->SetPortraitFrame(isPlayer);
    UserImageWidget* widget = userImageWidget.Get();
    if (!widget) return;
    const std::shared_ptr<IStarTournamentUserImages> userImages = StarTournamentViewServices::Current().userImages;
    // Three sources, in this order: the current user's own picture, the picture of a participant
    // with a cloud user, and a placeholder for the rest. With no userImages service the first two
    // cases leave the widget untouched; they do not fall through to the placeholder.
    if (isPlayer) {
        if (userImages) userImages->SetCurrentUser(*widget);
    } else if (participant.CloudUser) {
        if (userImages) userImages->SetUser(*widget, participant.DeviceId, participant.CloudUser->AccountType.value_or(""), participant.UserId);
    } else if (randomPortraitsAndNames) {
        // The portrait is chosen by a hash of the device ID, not by position, so a change of rank
        // between two results does not change the number it is picked with.
        widget->ShowTexture(randomPortraitsAndNames->GetRandomPortrait(PuzzleCloud::StableTextHash(participant.DeviceId)));
    }
}

// ---- The game's row extension

void StarTournamentLeaderboardItemExtension::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterSetter<StarTournamentLeaderboardItemExtension, engine::AssetValue>(
        className, "prizeSpriteNames", [](StarTournamentLeaderboardItemExtension& e, const engine::AssetValue& v) { e.prizeSpriteNames = NamesOf(v); });
    registry.RegisterSetter<StarTournamentLeaderboardItemExtension, engine::AssetValue>(
        className, "leaderSpriteNames", [](StarTournamentLeaderboardItemExtension& e, const engine::AssetValue& v) { e.leaderSpriteNames = NamesOf(v); });
}

void StarTournamentLeaderboardItemExtension::Awake() {
    tp::FillIn(prizeSprite, tp::ChildComponent<OmbrelUI::UISprite>(*this, "Prize"));
    tp::FillIn(prizeLabel, tp::ChildComponent<OmbrelUI::UILabel>(*this, "PrizeLabel"));
    tp::FillIn(leaderIconSprite, tp::ChildComponent<OmbrelUI::UISprite>(*this, "LeaderIcon"));
}

namespace {
// The entry of rank r is r - 1; a rank past the list (a template short of entries) keeps the sprite.
void SetSpriteOfRank(OmbrelUI::UISprite& sprite, const std::vector<std::string>& names, int rank) {
    // The lower bound is tested first because rank 0 would pass the size test and then index with
    // -1 converted to a huge unsigned value. With 3 names, rank 3 reads entry 2 and rank 4 changes
    // nothing.
    if (rank >= 1 && static_cast<std::size_t>(rank) <= names.size()) sprite.SetSpriteName(names[static_cast<std::size_t>(rank - 1)]);
}
}  // namespace

void StarTournamentLeaderboardItemExtension::SetLeaderIcon(int rank, bool hasReward) {
    OmbrelUI::UISprite* icon = leaderIconSprite.Get();
    if (!icon) return;
    // Set in both directions, so an icon left active or inactive by the template ends up matching
    // the rank.
    icon->gameObject()->SetActive(hasReward);
    if (hasReward) SetSpriteOfRank(*icon, leaderSpriteNames, rank);
}

// Applies the same test as the row does for the leader icon, number of rewards >= rank, and
// switches sprite and label separately, since a template may have just one of them.
void StarTournamentLeaderboardItemExtension::SetPrize(int rank, IRewards& rewards) {
    const bool shown = rewards.GetNumberOfRewards() >= rank;
    if (OmbrelUI::UISprite* sprite = prizeSprite.Get()) {
        sprite->gameObject()->SetActive(shown);
        if (shown) SetSpriteOfRank(*sprite, prizeSpriteNames, rank);
    }
    if (OmbrelUI::UILabel* label = prizeLabel.Get()) {
        label->gameObject()->SetActive(shown);
        if (!shown) return;
        const std::vector<ItemAmount> items = rewards.GetItemsForRank(rank);
        // Shows the amount of the first item alone: items of 500 and 2 give "500" above "coins". A
        // rewarded rank with an empty item list reads 0.
        label->SetText(std::to_string(items.empty() ? 0 : items.front().Amount) + "\ncoins");
    }
}

// ---- View

void StarTournamentLeaderboardView::Awake() {
    UIView::Awake();
    FillInParts();
    // Receives the message that FillInParts binds to the close button; the name must be the same
    // in both places or the button does nothing.
    OnMessage<OmbrelUI::UIEvent>("OnCloseClicked", [this](const OmbrelUI::UIEvent&) { OnCloseClicked(); });
}

void StarTournamentLeaderboardView::FillInParts() {
    tp::FillIn(itemList, tp::ChildComponent<OmbrelUI::UIListPanel>(*this, "ItemList"));
    if (!loadingSpinner) loadingSpinner = tp::Child(*this, "LoadingSpinner");
    if (!pinnedItemAnchor) pinnedItemAnchor = tp::Child(*this, "PinnedItemAnchor");
    tp::FillIn(timerLabel, tp::ChildComponent<OmbrelUI::UILabel>(*this, "Timer"));
    tp::FillIn(groupRewardsWidget, tp::ChildComponent<StarTournamentGroupRewardsWidget>(*this, "GroupRewardsWidget"));
    tp::Bind(*this, "CloseButton", gameObject(), "OnCloseClicked");
}

// Call after Awake, which finds the list and the widget, and before SetResults. The factory is
// kept as a plain pointer and not owned, so it must outlive the last SetResults call.
void StarTournamentLeaderboardView::Initialize(std::shared_ptr<IRewards> rewardsValue, std::shared_ptr<IGroupRewards> groupRewardsValue,
                                               int farthestLevel, IStarTournamentViewFactory* factory,
                                               std::shared_ptr<IRandomPortraitsAndNames> portraits) {
    rewards = std::move(rewardsValue);
    groupRewards = std::move(groupRewardsValue);
    farthestCompletedLevel = farthestLevel;
    viewFactory = factory;
    randomPortraitsAndNames = std::move(portraits);
    if (OmbrelUI::UIListPanel* list = itemList.Get())
        cellVisibility = list->OnCellVisibilityChanged().Subscribe([this](OmbrelUI::UIElement* cell, bool visible) { CellVisibilityChanged(cell, visible); });
    // The widget gets the same groupRewards object that SetResults later updates, so both work on
    // one state.
    if (StarTournamentGroupRewardsWidget* widget = groupRewardsWidget.Get()) widget->Initialize(groupRewards);
}

void StarTournamentLeaderboardView::SetTimerText(const std::string& text) { tp::SetText(timerLabel, text); }

void StarTournamentLeaderboardView::SetResults(std::shared_ptr<IResults> results) {
    OmbrelUI::UIListPanel* list = itemList.Get();
    // Leaving here keeps the rows already shown, and the spinner keeps its state.
    if (!results || !list || !viewFactory) return;
    // The player's row may sit on the anchor, outside the list that is cleared.
    if (StarTournamentLeaderboardItem* previous = playerItem.Get()) engine::Object::Destroy(previous->gameObject());
    // Everything tied to the old player row is dropped before the list is emptied.
    // playerCellElement is a raw pointer, so leaving it set would let it dangle once the cell is
    // destroyed.
    playerItem = nullptr;
    playerClicked = {};
    playerCellElement = nullptr;
    dummyItemHolder = nullptr;
    list->DestroyAllContent();
    list->BeginAdding();
    const std::int32_t playerRank = results->GetRankForCurrentPlayer();
    const std::vector<Participant>& participants = results->GetParticipants();
    for (std::size_t i = 0; i < participants.size(); ++i) {
        const int position = static_cast<int>(i) + 1;
        // Participants are taken as already in rank order: index 2 becomes position 3, and is the
        // player's row if the player's rank is 3. A rank that matches no position yields a list
        // without a player row.
        if (position == playerRank)
            AddPlayerItem(position, participants[i]);
        else
            AddItem(position, participants[i]);
    }
    list->EndAdding();
    if (engine::GameObject* spinner = loadingSpinner.Get()) spinner->SetActive(false);
    if (StarTournamentGroupRewardsWidget* widget = groupRewardsWidget.Get(); widget && groupRewards) {
        // The results go in first, because ShowGroupRewards fills the bar and claims goals from
        // what groupRewards holds at that moment.
        groupRewards->SetResults(results);
        widget->ShowGroupRewards();
    }
}

void StarTournamentLeaderboardView::AddItem(int position, const Participant& participant) {
    StarTournamentLeaderboardItem* item = viewFactory->CreateLeaderboardViewItem();
    if (!item) return;
    item->DisableTouch();
    if (OmbrelUI::UIElement* element = item->Element()) itemList->AddToContent(element);
    item->Initialize(rewards, participant.MaxLevel, position, participant, false, randomPortraitsAndNames);
}

// Builds the player's row and a placeholder cell for it. Unlike AddItem it leaves touch enabled
// and subscribes to the row's click, which makes the row scroll the list to itself.
void StarTournamentLeaderboardView::AddPlayerItem(int position, const Participant& participant) {
    StarTournamentLeaderboardItem* item = viewFactory->CreateLeaderboardViewItem();
    OmbrelUI::UIElement* element = item ? item->Element() : nullptr;
    if (!element) return;
    // The player's level comes from the value given to Initialize, where other rows use the
    // participant's MaxLevel.
    item->Initialize(rewards, farthestCompletedLevel, position, participant, true, randomPortraitsAndNames);
    playerItem = item;
    playerClicked = item->Clicked().Subscribe([this] { ScrollToPlayer(); });
    const engine::Vector2 size = element->Size();
    // The offset of the row's cell from the top, assuming equal row heights: position 5 with rows
    // 100 high gives 100 * 4 = 400. It is stored now because the row's own position says nothing
    // about its cell once it is pinned.
    focusPosition = engine::Vector2(item->transform()->localPosition().x, size.y * static_cast<float>(position - 1));
    focusSize = size;

    // An empty cell of the row's size takes the row's place in the list. It stays there while the
    // row is on the anchor, so the list keeps its height and the cell can go on reporting its
    // visibility.
    engine::GameObject* holder = engine::Engine::Current().CreateGameObject("PlayerCell");
    holder->SetLayer(gameObject()->layer());
    auto* holderElement = holder->AddComponent<OmbrelUI::UIElement>();
    holderElement->SetSize(size);
    item->transform()->SetParent(holder->transform(), false);
    item->transform()->SetLocalPosition(engine::Vector3(0, 0, 0));
    dummyItemHolder = holder;
    // Set before the cell joins the list, so a visibility report raised from then on is recognised
    // as the player's.
    playerCellElement = holderElement;
    itemList->AddToContent(holderElement);
}

// Moves the one player row rather than showing a copy: into its cell when the cell is visible,
// onto the anchor when it is not. Reports for other cells are ignored by comparing pointers. If
// the target is gone or absent from the template, the row stays where it is.
void StarTournamentLeaderboardView::CellVisibilityChanged(OmbrelUI::UIElement* cell, bool visible) {
    StarTournamentLeaderboardItem* item = playerItem.Get();
    if (!item || !cell || cell != playerCellElement) return;
    engine::GameObject* target = visible ? dummyItemHolder.Get() : pinnedItemAnchor.Get();
    if (!target) return;
    item->transform()->SetParent(target->transform(), false);
    // The local position is reset because each parent places the row by its own origin.
    item->transform()->SetLocalPosition(engine::Vector3(0, 0, 0));
}

// Read from the row's actual parent, so there is no separate flag to keep in step with
// CellVisibilityChanged.
bool StarTournamentLeaderboardView::PlayerRowPinned() const {
    const StarTournamentLeaderboardItem* item = playerItem.Get();
    const engine::GameObject* anchor = pinnedItemAnchor.Get();
    return item && anchor && item->transform()->parent() == anchor->transform();
}

void StarTournamentLeaderboardView::ScrollToPlayer() {
    OmbrelUI::UIListPanel* list = itemList.Get();
    if (!list) return;
    const float contentHeight = list->TotalContentSize().y;
    // Uses the stored cell position, so it works the same while the row is pinned. With content
    // 1000 high, rows of 100 and position 5, the vertical offset is -(1000 - (400 - 50)) = -650.
    list->SetScrollAnimated(engine::Vector2(0, -(contentHeight - (focusPosition.y - focusSize.y / 2))), kScrollToPlayerSeconds);
}

void StarTournamentLeaderboardView::ViewWillDisappear() {
    // Ends the list's reports before the base class goes on, so cells going out of sight during
    // the closing no longer move the player's row. Initialize is the place that subscribes again.
    cellVisibility = {};
    UIView::ViewWillDisappear();
}

}  // namespace VantrelModules::StarTournament
