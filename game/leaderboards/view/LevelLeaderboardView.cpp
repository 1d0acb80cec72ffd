/*
 * Shows a level's scores as a list and plays the player's rise as a coroutine. ViewLoad checks and
 * stores its parameter, turns input off and starts UpdateSequence on updateFiber. The sequence
 * compares the cached scores with the old ones and fills the list through SetScores, either as it
 * stands or in the order before the climb. SetScores also records each row's final place in
 * afterAnimationPositions, which the sequence applies once the move is over. Terminating the fiber
 * stops the sequence at whichever wait it has reached.
 */
#include "game/leaderboards/view/LevelLeaderboardView.h"

#include <algorithm>
#include <stdexcept>

#include "core/fibers/FiberHelper.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/leaderboards/scores/LeaderboardsAccount.h"
#include "game/leaderboards/view/LeaderboardItem.h"
#include "game/screens/widgets/frames/DialogFrame.h"
#include "game/screens/widgets/setup/CommonCurves.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/panels/UIListPanel.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace VantrelModules::PuzzleCloud {

namespace parts = widgets::template_parts;
using Vantrel::CloudScore;

namespace {

// Keeps the old order on screen for a moment before the player's row starts to move.
constexpr float kWaitBeforeClimb = 1.0f;
constexpr float kScaleSeconds = 0.5f;
constexpr float kTranslateSeconds = 0.5f;

// Gives a zero-based index, or -1 when no record carries the id; places shown to the player are
// this index plus one.
int IndexOf(const LevelLeaderboardView::CloudScores& scores, const std::string& me) {
    const auto found = std::find_if(scores.begin(), scores.end(), [&me](const CloudScore& s) { return s.UserId && *s.UserId == me; });
    return found == scores.end() ? -1 : static_cast<int>(found - scores.begin());
}

engine::AnimationCurve EaseInOut() {
    const auto curves = widgets::CommonCurves::Instance();
    return curves ? curves->easeInOut : engine::AnimationCurve();
}

}  // namespace

LevelLeaderboardView::LevelLeaderboardView() {
    // Receives the message that FillInParts binds to the close button; the two names must stay the
    // same.
    OnMessage<OmbrelUI::UIEvent>("DismissClicked", [this](const OmbrelUI::UIEvent&) { DismissClicked(); });
}

void LevelLeaderboardView::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "rowTemplate", &LevelLeaderboardView::rowTemplate);
}

void LevelLeaderboardView::Awake() {
    UIView::Awake();
    FillInParts();
}

void LevelLeaderboardView::OnDestroy() {
    // Ends the sequence, whose exit gives the input back.
    updateFiber.Terminate();
    LeaderboardView::OnDestroy();
}

void LevelLeaderboardView::FillInParts() {
    parts::FillIn(itemList, parts::ChildComponent<OmbrelUI::UIListPanel>(*this, "ItemList"));
    parts::FillIn(dialog, parts::ChildComponent<widgets::DialogFrame>(*this, "Dialog"));
    if (dialog) parts::FillIn(dialog->closeButton, parts::ChildComponent<OmbrelUI::UIButton>(*dialog, "CloseButton"));
    parts::Bind(*this, "Dialog/CloseButton", gameObject(), "DismissClicked");
    parts::FillIn(confetti, parts::Child(*this, "Confetti"));
}

void LevelLeaderboardView::ShowCloseButton(bool shown) {
    if (dialog) dialog->SetHasCloseButton(shown);
}

void LevelLeaderboardView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    // The pointer form of any_cast gives null for a value of another type, so a wrong type and a
    // wrong count both end in the same exception. It is thrown before input is turned off.
    const auto* data = parameters.size() == 1 ? std::any_cast<LevelLeaderboardData>(&parameters[0]) : nullptr;
    if (!data || !data->leaderboards || !data->account) throw std::invalid_argument(kWrongParameter);
    FillInParts();
    OmbrelUI::UICamera::DisableInput();
    level = data->Level;
    leaderboards = data->leaderboards;
    account = data->account;
    // The sequence never starts on this path, so its exit handler cannot restore input and it has
    // to be done here before closing.
    if (!data->OldScores) {
        OmbrelUI::UICamera::EnableInput();
        Close(0);
        return;
    }
    oldScores = *data->OldScores;
    // Stays hidden unless the sequence finds a climb.
    if (confetti) confetti->SetActive(false);
    updateFiber.Start(UpdateSequence(engine::Ref<LevelLeaderboardView>(this)));
}

Fibers::Coroutine LevelLeaderboardView::UpdateSequence(engine::Ref<LevelLeaderboardView> self) {
    // However the sequence ends (done, closed, destroyed), input comes back once.
    Fibers::OnExitHandler enableInput = [] { OmbrelUI::UICamera::EnableInput(); };
    co_yield Fibers::OnExit(std::move(enableInput));
    self->ShowCloseButton(false);
    const CloudScores scores = self->leaderboards->GetCachedCloudScores(self->level.Index());
    const std::string me = self->account->HasValidCloudUser() ? self->account->CloudId() : std::string();
    const int newIdx = IndexOf(scores, me);
    const int known = IndexOf(self->oldScores, me);
    // A player who was not in the old scores starts from the last row. As the only record, that
    // makes both indices 0, which counts as no climb.
    const int oldIdx = known >= 0 ? known : static_cast<int>(scores.size()) - 1;
    // Not climbed, or not in the new list at all (nothing to move): the list as it stands.
    if (newIdx < 0 || newIdx >= oldIdx) {
        self->SetScores(scores);
        self->ShowCloseButton(true);
        co_return;
    }
    // Rebuilds the order before the climb from the new scores: the player's record goes back to
    // oldIdx and the rivals it passed each move up one. Each pair holds the final place, then the
    // record with the place shown first. With five records, newIdx 1 and oldIdx 3, the rows are
    // records 0, 2, 3, 1, 4, numbered 1 to 5 at first, with final places 1, 3, 4, 2, 5.
    std::vector<std::pair<int, Entry>> rows;
    rows.reserve(scores.size());
    for (int b = 0; b < static_cast<int>(scores.size()); ++b) {
        const std::size_t index = static_cast<std::size_t>(b);
        if (b < newIdx || b > oldIdx)
            rows.push_back({b + 1, Entry{scores[index], b + 1}});
        else if (b == oldIdx)
            rows.push_back({newIdx + 1, Entry{scores[static_cast<std::size_t>(newIdx)], b + 1}});
        else
            rows.push_back({b + 2, Entry{scores[index + 1], b + 1}});
    }
    self->SetScores(rows);
    co_yield Fibers::FiberHelper::Wait(kWaitBeforeClimb);
    // The view may have gone during the wait, so the reference is tested again after each one
    // before it is used.
    if (!self) co_return;
    if (self->confetti) self->confetti->SetActive(true);
    if (self->itemList) {
        auto climb = self->itemList->AnimateCellToPosition(oldIdx, newIdx, kScaleSeconds, kTranslateSeconds, EaseInOut(), EaseInOut());
        co_yield std::move(climb);
    }
    if (!self) co_return;
    // Numbers and leader icons change only now; during the move the rows keep their old places. In
    // the example above the player's row goes from 4 to 2.
    for (const auto& [item, place] : self->afterAnimationPositions) item->SetPosition(place);
    self->ShowCloseButton(true);
}

void LevelLeaderboardView::SetScores(const CloudScores& scores) {
    std::vector<std::pair<int, Entry>> rows;
    for (std::size_t i = 0; i < scores.size(); ++i) rows.push_back({static_cast<int>(i) + 1, Entry{scores[i], static_cast<int>(i) + 1}});
    SetScores(rows);
}

void LevelLeaderboardView::SetScores(const std::vector<std::pair<int, Entry>>& rows) {
    if (!itemList) return;
    itemList->BeginAdding();
    // The keys are plain pointers to row items, so entries from an earlier fill must not remain
    // for the sequence to use.
    afterAnimationPositions.clear();
    for (const auto& [place, entry] : rows) {
        engine::GameObject* row = engine::Engine::Current().Instantiate(rowTemplate);
        if (!row) throw std::logic_error(kRowWithoutItem);
        row->SetActive(true);
        auto* item = row->GetComponent<LeaderboardItem>();
        auto* element = row->GetComponent<OmbrelUI::UIElement>();
        if (!item || !element) {
            // The row is not in the list yet, so nothing there would remove it after the
            // exception.
            engine::Object::Destroy(row);
            throw std::logic_error(kRowWithoutItem);
        }
        afterAnimationPositions[item] = place;
        item->InitFacebookClient(entry.oldPosition, entry.score, *account);
        itemList->AddToContent(element);
    }
    itemList->EndAdding();
}

// Reads the children of the scroll root instead of afterAnimationPositions, whose order is by
// pointer. Children without an item are skipped.
std::vector<LeaderboardItem*> LevelLeaderboardView::Rows() const {
    std::vector<LeaderboardItem*> rows;
    if (!itemList || !itemList->ScrollRoot()) return rows;
    engine::Transform* root = itemList->ScrollRoot();
    for (int i = 0; i < root->childCount(); ++i)
        if (auto* item = root->GetChild(i)->gameObject()->GetComponent<LeaderboardItem>()) rows.push_back(item);
    return rows;
}

void RegisterLeaderboardsComponents(engine::ComponentRegistry& registry) {
    registry.Describe<LeaderboardItem>();
    OmbrelUI::RegisterView<LevelLeaderboardView>(registry, std::string(LevelLeaderboardView::ClassName),
                                                 "VantrelModules.PuzzleCloud.LevelLeaderboardView");
    LevelLeaderboardView::DescribeFields(registry, LevelLeaderboardView::ClassName);
}

}  // namespace VantrelModules::PuzzleCloud
