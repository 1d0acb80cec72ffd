// The HUD's widgets, refreshed from the game view's HUD and session.
#include "game/presentation/level/hud/HudDisplay.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectCast.h"
#include "engine/scene/Transform.h"
#include "game/board/session/GameBallQueue.h"
#include "game/board/session/LevelSession.h"
#include "game/presentation/level/hud/GameHud.h"
#include "game/presentation/level/view/GameView.h"
#include "ui/toolkit/text/UIFilledSprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace hud {

std::string HudDisplay::Grouped(int value) {
    // Widened first, so the lowest int keeps its magnitude; built forwards, with no insertions into
    // the middle of the text.
    const long long wide = value;
    const std::string digits = std::to_string(wide < 0 ? -wide : wide);
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3 + 1);
    if (wide < 0) grouped += '-';
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

namespace {
// The widget is looked up by name only when the one kept is gone: the HUD reads its seven widgets
// on every frame of a level.
template <class T>
[[gnu::noinline]] T* FindKept(engine::Ref<T>& kept, const engine::Component& hud, std::string_view child) {
    engine::Transform* found = hud.transform()->Find(child);
    kept = engine::Ref<T>(found ? found->gameObject()->GetComponent<T>() : nullptr);
    return kept.Get();
}

// The kept widget, in line: the look-up (rare) stays out of the per-frame path.
template <class T>
T* Kept(engine::Ref<T>& kept, const engine::Component& hud, std::string_view child) {
    if (T* widget = kept.Get()) return widget;
    return FindKept(kept, hud, child);
}

// A label's text, built only when the value it shows has changed since it was last set there.
template <class Text>
void ShowValue(OmbrelUI::UILabel* label, HudDisplay::Shown& shown, long long value, Text text) {
    if (!label) return;
    if (shown.label == label->GetInstanceID() && shown.value == value) return;
    label->SetText(text());
    shown = {label->GetInstanceID(), value};
}
}  // namespace

OmbrelUI::UILabel* HudDisplay::Label(Widget widget) {
    static constexpr std::string_view kNames[] = {"Score", "Moves", "Goal"};
    const auto index = static_cast<std::size_t>(widget);
    return Kept(labels_[index], *this, kNames[index]);
}

OmbrelUI::UIFilledSprite* HudDisplay::Star(int index) {
    static constexpr std::string_view kNames[] = {"Star0", "Star1", "Star2"};
    return Kept(stars_[static_cast<std::size_t>(index)], *this, kNames[index]);
}

void HudDisplay::LateUpdate() {
    const gameview::GameView::Environment* environment = gameview::GameView::PeekEnvironment();
    auto* shown = environment ? engine::ObjectCast<GameHud>(environment->parts.hud.get()) : nullptr;
    board::LevelSession* session = shown ? shown->Session() : nullptr;
    if (!session) return;
    // Labels rebuild their meshes only when their text changes.
    const int points = session->Points;
    ShowValue(Label(Widget::Score), shownScore_, points, [points] { return Grouped(points); });
    // No queue shows as empty, a value no count of balls takes.
    const long long balls = session->BallQueue() ? std::max(0, session->BallQueue()->BallsLeft()) : -1;
    ShowValue(Label(Widget::Moves), shownMoves_, balls, [balls] { return balls < 0 ? std::string() : std::to_string(balls); });
    // Set only when it differs: the same text would leave the label as it is, after a copy.
    if (OmbrelUI::UILabel* goal = Label(Widget::Goal); goal && goal->Text() != shown->GoalText()) goal->SetText(shown->GoalText());
    // A star's amount is kept within 0..1 by its setter: one equal to the fill is what setting it
    // would leave.
    for (int i = 0; i < 3; ++i)
        if (OmbrelUI::UIFilledSprite* star = Star(i)) {
            const float fill = shown->StarFills()[static_cast<std::size_t>(i)];
            if (star->fillAmount() != fill) star->SetFillAmount(fill);
        }
}

}  // namespace hud
