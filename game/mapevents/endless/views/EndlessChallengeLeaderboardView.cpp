/*
 * Turns the computed leaderboard table into row objects and fits the list and the frame around
 * them. UpdateTable drives the work: it drops the old rows, computes a new table, makes and fills
 * an item for each entry, and then sizes the panel. ViewLoad only wires the buttons, so a view has
 * no rows until UpdateTable is called on it. The source of user images is one static slot shared
 * by every view and read again on each rebuild. The template's heights are recorded at the first
 * sizing and reused, so repeated rebuilds do not add up.
 */
#include "game/mapevents/endless/views/EndlessChallengeLeaderboardView.h"

#include <algorithm>

#include "engine/rendering/Collider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/mapevents/endless/EndlessChallengeHandler.h"
#include "game/mapevents/endless/ui/EndlessChallengeMapButton.h"
#include "game/map/streaming/avatars/UserImagePorts.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace VantrelModules::PuzzleGames::EndlessChallenge {

namespace parts = widgets::template_parts;

namespace {

// The slot is built on first use and starts out null, so it can be filled before any view exists
// and each reader has to check it.
std::shared_ptr<IEndlessChallengeUserImages>& UserImages() {
    static std::shared_ptr<IEndlessChallengeUserImages> userImages;
    return userImages;
}

// A row without the named child is left as it is, so an item template may omit a label.
void SetLabel(const engine::Component& row, std::string_view path, const std::string& text) {
    if (auto* label = parts::ChildComponent<OmbrelUI::UILabel>(row, path)) label->SetText(text);
}

}  // namespace

void EndlessChallengeLeaderboardView::SetUserImages(std::shared_ptr<IEndlessChallengeUserImages> userImages) {
    UserImages() = std::move(userImages);
}

EndlessChallengeLeaderboardView::EndlessChallengeLeaderboardView() {
    // The message names here must match those bound in ViewLoad, or a button's click finds no
    // handler.
    OnMessage<OmbrelUI::UIEvent>("OnPlayClicked", [this](const OmbrelUI::UIEvent&) { OnPlayClicked(); });
    OnMessage<OmbrelUI::UIEvent>("OnCloseClicked", [this](const OmbrelUI::UIEvent&) { OnCloseClicked(); });
}

void EndlessChallengeLeaderboardView::ViewLoad(const OmbrelUI::ViewParameters&) {
    parts::Bind(*this, "Play", gameObject(), "OnPlayClicked");
    parts::Bind(*this, "Close", gameObject(), "OnCloseClicked");
}

void EndlessChallengeLeaderboardView::ClearRows() {
    // An object that is already gone gives null and is skipped. The others are destroyed at once,
    // so old rows do not sit in the list beside the new ones.
    for (const auto& row : rows_)
        if (engine::GameObject* object = row.Get()) engine::Engine::Current().DestroyImmediate(object);
    rows_.clear();
}

// The parts are looked up and the note is switched before the handler is needed. Without a handler
// the view is therefore left with no rows and the right note, and table_ is not touched.
void EndlessChallengeLeaderboardView::UpdateTable(bool showOthers) {
    parts::FillIn(frame, parts::ChildComponent<OmbrelUI::UIElement>(*this, "Frame"));
    parts::FillIn(itemList, parts::ChildComponent<OmbrelUI::UIElement>(*this, "List"));
    parts::FillIn(notConnectedPivot, parts::ChildComponent<OmbrelUI::UIElement>(*this, "NotConnected"));
    ClearRows();
    if (notConnectedPivot) notConnectedPivot->gameObject()->SetActive(!showOthers);
    const auto handler = FindEndlessChallenge();
    if (!handler) return;
    const auto& userImages = UserImages();
    // Read before the table is built, because the table's placeholder picks are indexes into this
    // list. It has to stay unchanged until the last SetPortrait of the rebuild.
    randomPortraitTextures = userImages ? userImages->PlaceholderPortraits() : std::vector<std::shared_ptr<engine::Texture>>{};
    // The pick needs a list of at least one; with none, placeholder rows show no picture.
    const std::size_t portraitCount = std::max<std::size_t>(1, randomPortraitTextures.size());
    table_ = EndlessChallengeLeaderboard::UpdateTable(*handler, showOthers, leaderSpriteNames, portraitCount, std::nullopt);
    // Rows are stacked downwards by their own heights: with items 80 high they sit at 0, -80 and
    // -160.
    float y = 0.0f;
    for (const LeaderboardRow& entry : table_.rows) {
        engine::GameObject* object =
            engine::Engine::Current().Instantiate(ItemTemplatePath, itemList ? itemList->transform() : transform(), false);
        auto* element = object ? object->GetComponent<OmbrelUI::UIElement>() : nullptr;
        // An item without a UIElement has no height to stack by, so it is destroyed and leaves no
        // gap, as y has not moved yet.
        if (!element) {
            if (object) engine::Engine::Current().DestroyImmediate(object);
            continue;
        }
        object->SetActive(true);
        rows_.emplace_back(object);
        // A row takes no touches: the list scrolls under them.
        if (auto* collider = object->GetComponent<engine::BoxCollider>()) collider->SetEnabled(false);
        object->transform()->SetLocalPosition(engine::Vector3(0.0f, y, entry.localZ));
        y -= element->Size().y;
        SetLabel(*element, "Position", std::to_string(entry.position));
        SetLabel(*element, "BestRow", entry.bestRow);
        SetLabel(*element, "FirstName", entry.firstName);
        // Switched both ways, so the result does not depend on how the item template was saved: on
        // for the player's own row, off for the others.
        if (engine::GameObject* best = parts::Child(*element, "AllTimeBest")) best->SetActive(entry.isMe);
        if (entry.allTimeBestRow) SetLabel(*element, "AllTimeBest/AllTimeBestRow", *entry.allTimeBestRow);
        if (auto* icon = parts::ChildComponent<OmbrelUI::UISprite>(*element, "LeaderIcon")) {
            // Without a sprite the icon is hidden instead of showing the template's own.
            icon->gameObject()->SetActive(entry.leaderSprite.has_value());
            if (entry.leaderSprite) icon->SetSpriteName(*entry.leaderSprite);
        }
        SetPortrait(*handler, *element, entry);
        // Only the player's own row is recoloured. Its score and background change regardless, its
        // name only when the table asks for it.
        if (entry.isMe) {
            if (auto* label = parts::ChildComponent<OmbrelUI::UILabel>(*element, "BestRow")) label->SetColor(myNameLabelColor);
            if (auto* background = parts::ChildComponent<OmbrelUI::UISprite>(*element, "Background")) background->SetColor(myBackgroundColor);
            if (entry.nameInOwnColour)
                if (auto* label = parts::ChildComponent<OmbrelUI::UILabel>(*element, "FirstName")) label->SetColor(myNameLabelColor);
        }
    }
    // Has to follow the loop, since the sizing measures the first row made.
    HandleViewSize(table_.scoreEntries);
}

void EndlessChallengeLeaderboardView::SetPortrait(EndlessChallengeHandler& handler, engine::Component& row, const LeaderboardRow& entry) {
    auto* widget = parts::ChildComponent<PuzzleGame::MapStreaming::UserImageWidget>(row, "Portrait");
    const auto& userImages = UserImages();
    if (!widget || !userImages) return;
    switch (entry.portrait) {
        case PortraitSource::CurrentUser:
            userImages->SetCurrentUser(*widget);
            break;
        case PortraitSource::Profile: {
            // The user may be unknown, or known without an account type; both give an empty
            // account type, while the device and user ids come from the entry either way.
            const Data::CloudUser* user = handler.GetCloudUser(entry.entry.UserId);
            userImages->SetUser(*widget, entry.entry.DeviceId, user ? user->AccountType.value_or(std::string()) : std::string(), entry.entry.UserId);
            break;
        }
        case PortraitSource::Placeholder:
            // The table was promised at least one portrait, so index 0 can arrive with an empty
            // list. This check then leaves the widget alone.
            if (entry.placeholderPortrait < randomPortraitTextures.size()) widget->ShowTexture(randomPortraitTextures[entry.placeholderPortrait]);
            break;
    }
}

// Does nothing without a list, an element of its own or a row; the row check also guards the
// front() below.
void EndlessChallengeLeaderboardView::HandleViewSize(int scoreEntries) {
    OmbrelUI::UIElement* list = itemList.Get();
    auto* own = GetComponent<OmbrelUI::UIElement>();
    if (!list || !own || rows_.empty()) return;
    const auto* row = rows_.front()->GetComponent<OmbrelUI::UIElement>();
    if (!row) return;
    // A negative height means not recorded yet. It is taken once, before the first resize, as
    // later the list's size already includes growth.
    if (listHeight_ < 0) listHeight_ = list->Size().y;
    if (frameHeight_ < 0 && frame) frameHeight_ = frame->Size().y;
    // Without a frame the height goes in as 0, and the frame height that comes back is not
    // applied.
    const auto size = EndlessChallengeLeaderboard::HandleViewSize(scoreEntries, row->Size().y, own->Size().y, frameHeight_ < 0 ? 0 : frameHeight_);
    // Grows from the recorded height, not the present one: with 400 recorded and a growth of 160,
    // each rebuild gives 560, where adding to the current size would give 720 the second time.
    list->SetSize(engine::Vector2(list->Size().x, listHeight_ + size.listHeightGrowth));
    const engine::Vector3 at = list->transform()->localPosition();
    list->transform()->SetLocalPosition(engine::Vector3(at.x, size.listYOffset, at.z));
    if (frame) frame->SetSize(engine::Vector2(frame->Size().x, size.frameHeight));
}

void EndlessChallengeLeaderboardView::OnPlayClicked() {
    // Without a handler the tap only closes the view.
    if (const auto handler = FindEndlessChallenge()) handler->StartFlow();
    Close(std::any(0));
}

void EndlessChallengeLeaderboardView::OnCloseClicked() {
    // The view's template stays in the pool for later showings, so the rows are removed here and
    // not left to go with the view.
    ClearRows();
    Close(std::any(0));
}

}  // namespace VantrelModules::PuzzleGames::EndlessChallenge
