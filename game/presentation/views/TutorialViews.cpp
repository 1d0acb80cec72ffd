// The tutorial's message and hint views, the finger and the views' adapter for the tutorial logic.
#include "game/presentation/views/TutorialViews.h"

#include "game/powers/boss/BossLevelController.h"

#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/text/labels/UILabel.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/device/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/aim/GameCannon.h"
#include "game/board/session/LevelSession.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/tutorial/TutorialStep.h"
#include "game/presentation/level/cannon/CannonOperator.h"
#include "game/presentation/level/cannon/CannonTracerDots.h"
#include "game/presentation/level/hud/BoosterBar.h"
#include "game/presentation/level/hud/PowerArea.h"
#include "game/presentation/level/queue/CannonBallQueue.h"
#include "game/presentation/level/screen/GameBoardMasker.h"
#include "game/presentation/level/screen/MaskOverlay.h"
#include "game/presentation/level/view/GameView.h"
#include "ui/toolkit/elements/UIUtility.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/IUIViewManager.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

#include <algorithm>

namespace leveldialogs {

namespace {

// A parameter that is absent or of another type gives null, which the views below treat as having
// no step to show.
board::LevelSession* SessionParameter(const OmbrelUI::ViewParameters& parameters) {
    return OmbrelUI::ViewParameter<board::LevelSession*>(parameters, 0).value_or(nullptr);
}

// Tutorial logic derived from TutorialLogicBase may word the step itself. With any other logic, or
// none, the cast gives null and the step's own message is used.
std::string StepMessage(const board::LevelSession& session, const board::TutorialStep& step) {
    const auto* logic = dynamic_cast<const board::TutorialLogicBase*>(session.Tutorial());
    return logic ? logic->Message(step) : step.message;
}

// Null when there is no view manager, or when the view it finds is not a GameView; callers test
// for it before each use.
gameview::GameView* ShownGameView() {
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    return manager ? dynamic_cast<gameview::GameView*>(manager->FindView(std::type_index(typeid(gameview::GameView)))) : nullptr;
}

// A board-local point in the world, through the board's root.
engine::Vector3 BoardToWorld(board::GameBoard& board, engine::Vector3 local) {
    // A board without a root has no transform to apply, so its local point is taken as the world
    // point.
    return board.Root() ? board.Root()->TransformPoint(local) : local;
}

engine::Vector3 TileWorldPosition(board::GameBoard& board, int index) { return BoardToWorld(board, board.GetTilePosition(index)); }

// The shared pointer to the environment is released on return, so the result does not keep the
// area alive: use it at once and do not store it.
hud::PowerArea* PowerAreaOf() {
    const std::shared_ptr<gameview::GameView::Environment> environment = gameview::GameView::CurrentEnvironment();
    return environment ? dynamic_cast<hud::PowerArea*>(environment->parts.powerArea.get()) : nullptr;
}

// Ends once the cat plays its charged loop: the slot shows its charged cat.
Fibers::Coroutine WaitForChargedLoop(hud::PowerSlot* slot, engine::Ref<TutorialFinger> finger) {
    while (finger.Get() && slot->IsInitialized() && slot->CatState() != powercats::PowerCat::State::Charged) co_yield nullptr;
}

// The tutorial's handle of a shown view.
class ShownTutorialView final : public board::ITutorialView {
public:
    // A null state is allowed and reads as a view that has already closed.
    explicit ShownTutorialView(std::shared_ptr<OmbrelUI::UIViewState> state) : state_(std::move(state)) {}
    bool IsClosed() const override {
        if (!state_ || state_->IsClosed()) return true;
        // A view that is gone or still closing counts as closed too, so the tutorial does not wait
        // on it and a second Close does nothing.
        const OmbrelUI::IUIView* view = state_->View();
        return !view || view->IsClosing();
    }
    void Close(int closeResult) override {
        if (IsClosed()) return;
        if (OmbrelUI::IUIView* view = state_->View()) view->Close(std::any(closeResult));
    }

private:
    std::shared_ptr<OmbrelUI::UIViewState> state_;
};

}  // namespace

// Null when the session has no tutorial or its logic is not a TutorialLogicBase; both views then
// show an empty bubble.
const board::TutorialStep* CurrentTutorialStep(const board::LevelSession& session) {
    const auto* logic = dynamic_cast<const board::TutorialLogicBase*>(session.Tutorial());
    return logic ? logic->CurrentTutorialStep() : nullptr;
}

// ---- TutorialSpeechBubble ----

void TutorialSpeechBubble::SetMessage(const std::string& text) {
    // An empty text hides the bubble, which is how a view without a step shows nothing.
    shown_ = !text.empty();
    message_ = text;
    if (engine::GameObject* shownObject = object.Get()) shownObject->SetActive(shown_);
    if (OmbrelUI::UILabel* typing = label.Get()) {
        // Typing is rewound before the new text goes in, so that it does not start at the progress
        // of the previous message.
        typing->SetTypingProgress(0.0f);
        typing->SetText(text);
    }
}

void TutorialSpeechBubble::MoveTo(float y) {
    // The height is recorded even when the template has no bubble object; when it has one, its x
    // and z stay as they are.
    position.y = y;
    if (engine::GameObject* moved = object.Get()) {
        engine::Vector3 at = moved->transform()->position();
        at.y = y;
        moved->transform()->SetPosition(at);
    }
}

void TutorialSpeechBubble::FillIn(const engine::Component& view) {
    namespace parts = widgets::template_parts;
    parts::FillIn(object, parts::Child(view, "Bubble"));
    parts::FillIn(label, parts::ChildComponent<OmbrelUI::UILabel>(view, "Bubble/Message"));
}

// ---- TutorialFinger ----

TutorialFinger::TutorialFinger() = default;
TutorialFinger::~TutorialFinger() {
    // The routine's exit action leaves the cannon alone while the finger goes.
    cannon = nullptr;
    fiber.Terminate();
}

void TutorialFinger::Begin(engine::Vector3 position, board::GameCannon* aimed, bool slow, Fibers::Coroutine customWaitCode) {
    // The target is stored before the routine starts because the routine reads these fields as it
    // runs, not as arguments. Calling Begin again replaces the current hint and starts its timing
    // over.
    worldPos = position;
    cannon = aimed;
    slowAiming = slow;
    gameObject()->SetActive(true);
    pingShown_ = false;
    UpdateFingerSprites(FingerState::Disabled);
    fiber.Terminate();
    fiber.Start(FingerRoutine(std::move(customWaitCode)));
}

void TutorialFinger::End() {
    // The routine is stopped while the cannon is still set, so that its exit action can end the
    // aiming. The destructor uses the opposite order to leave the cannon alone.
    fiber.Terminate();
    cannon = nullptr;
    gameObject()->SetActive(false);
}

void TutorialFinger::UpdateFingerSprites(FingerState state) {
    state_ = state;
    // The ping goes with the finger: Up and Down show it, Disabled hides it.
    pingShown_ = state != FingerState::Disabled;
}

void TutorialFinger::AimAt(engine::Vector3 world) {
    if (board::GameCannon* aimed = cannon.Get()) aimed->CalculateAim(engine::Vector2(world.x, world.y));
}

void TutorialFinger::ResetCannon() {
    board::GameCannon* aimed = cannon.Get();
    // While the button is held the player is the one aiming, and a reset here would cancel that
    // aim.
    if (!aimed || engine::Input::GetMouseButton(0)) return;
    aimed->CalculateAim(engine::Vector2(0.0f, -10000.0f));
    aimed->EndAiming();
}

Fibers::Coroutine TutorialFinger::FingerRoutine(Fibers::Coroutine customWaitCode) {
    if (customWaitCode) {
        UpdateFingerSprites(FingerState::Disabled);
        // The custom wait comes before the exit action is registered, so a finger stopped during
        // the wait does not touch the cannon. Update restarts the routine with an empty coroutine,
        // so a restart skips this wait.
        co_yield std::move(customWaitCode);
    }
    Fibers::OnExitHandler reset = [this] {
        UpdateFingerSprites(FingerState::Disabled);
        enableTracer = false;
        ResetCannon();
    };
    // From here on, however the routine ends, the finger is hidden, the tracing stops and the
    // cannon is reset.
    co_yield Fibers::Fiber::OnExit(std::move(reset));
    co_yield Fibers::Wait(0.5f);
    UpdateFingerSprites(FingerState::Up);
    transform()->SetPosition(worldPos);
    // The finger appears after 0.5 s, fades in over 0.2 s and rests another 0.5 s, so the first
    // press comes about 1.2 s after this part begins.
    std::function<void(float)> fade = [this](float t) { upAlpha_ = t; };
    co_yield Fibers::FiberAnimation::Animate(0.2f, std::move(fade));
    co_yield Fibers::Wait(0.5f);
    for (;;) {
        UpdateFingerSprites(FingerState::Down);
        enableTracer = true;
        if (board::GameCannon* aimed = cannon.Get()) {
            // The cannon is given its target before aiming starts, so that it does not begin from
            // an older aim.
            AimAt(transform()->position());
            aimed->StartAiming();
        }
        co_yield Fibers::Wait(0.5f);
        if (cannon.Get()) {
            const engine::Vector3 from = worldPos;
            std::function<void(float)> drag = [this, from](float t) {
                // The two ends lie one unit apart and the curve's value is not clamped, so that
                // value is the sideways distance in world units: 40 puts the finger 40 to the
                // right of its target, -40 as far to the left.
                transform()->SetPosition(Fibers::FiberAnimation::LerpNoClamp(from, from + engine::Vector3(1.0f, 0.0f, 0.0f), t));
            };
            Fibers::Coroutine wiggle =
                Fibers::FiberAnimation::Animate(0.0f, slowAiming ? bigWiggleCurve : wiggleCurve, std::move(drag), false);
            co_yield std::move(wiggle);
        } else {
            // Without a cannon the finger only presses in place: 1 s down and 1.5 s up, a cycle of
            // 2.5 s.
            co_yield Fibers::Wait(0.5f);
        }
        // Once the flag is down, Update stops aiming at the finger; otherwise it would overwrite
        // the aim set below during the pause that follows.
        enableTracer = false;
        if (board::GameCannon* aimed = cannon.Get()) {
            aimed->CalculateAim(engine::Vector2(0.0f, -10000.0f));
            aimed->EndAiming();
        }
        UpdateFingerSprites(FingerState::Up);
        co_yield Fibers::Wait(0.5f);
        co_yield Fibers::Wait(1.0f);
    }
}

void TutorialFinger::Update() {
    ++steps_;
    fiber.Step();
    // A touch gives the cannon back to the player; the release starts the cycle over.
    if (engine::Input::GetMouseButtonDown(0)) fiber.Terminate();
    if (!engine::Input::GetMouseButton(0)) {
        // The routine stays stopped while the button is held and starts again from its first pause
        // on release. This restarts a routine ended by End as well, so End relies on the inactive
        // object getting no Update.
        if (fiber.IsTerminated()) fiber.Start(FingerRoutine({}));
        // Aiming is repeated on each update because the drag moves the finger between the
        // routine's own aim calls.
        if (cannon.Get() && enableTracer) AimAt(transform()->position());
    }
    ++steps_;
    fiber.Step();
}

// ---- TutorialMessageView ----

void TutorialMessageView::Describe(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<TutorialMessageView>(registry, ClassName, "Ombrel.TutorialMessageView");
}

void TutorialMessageView::Awake() {
    UIView::Awake();
    bubble.FillIn(*this);
}

void TutorialMessageView::ViewLoad(const OmbrelUI::ViewParameters& parameters) { session = SessionParameter(parameters); }

void TutorialMessageView::ViewWillAppear() {
    // The session comes from ViewLoad, which therefore has to run before the view appears; without
    // it the bubble is hidden.
    const board::TutorialStep* step = session ? CurrentTutorialStep(*session) : nullptr;
    bubble.SetMessage(step ? StepMessage(*session, *step) : std::string());
}

void TutorialMessageView::ButtonDimiss() { Close(std::any(0)); }

// ---- TutorialHintArrowView ----

void TutorialHintArrowView::Describe(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<TutorialHintArrowView>(registry, ClassName, "Ombrel.TutorialHintArrowView");
}

TutorialFinger* TutorialHintArrowView::Finger() {
    // The finger is made on first use and made again if its object has gone. It starts inactive,
    // and Begin is what shows it.
    if (!finger_.Get()) {
        engine::GameObject* object = engine::Engine::Current().CreateGameObject("Finger");
        object->transform()->SetParent(transform(), false);
        object->SetActive(false);
        finger_ = object->AddComponent<TutorialFinger>();
    }
    return finger_.Get();
}

void TutorialHintArrowView::Awake() {
    UIView::Awake();
    bubble.FillIn(*this);
}

void TutorialHintArrowView::ViewLoad(const OmbrelUI::ViewParameters& parameters) { session = SessionParameter(parameters); }

engine::Vector2 TutorialHintArrowView::CalculateViewSizeForScreen(engine::Vector2 screenSize) const {
    const engine::Vector2 original = OriginalSize();
    // Written as negated comparisons, the checks also catch NaN, so neither the division nor the
    // aspect correction gets an unusable size.
    if (!(screenSize.y > 0.0f) || !(original.x > 0.0f) || !(original.y > 0.0f)) return UIView::CalculateViewSizeForScreen(screenSize);
    // The aspect is width over height: a screen of 1080 by 1920 gives 0.5625.
    return OmbrelUI::UIUtility::CorrectSizeToAspect(original, screenSize.x / screenSize.y, OmbrelUI::AspectCorrection::Fill);
}

void TutorialHintArrowView::MoveFrame(float y) {
    // Before layout has given the view a size, its original height stands in.
    const float viewHeight = GetElementSize().y > 0.0f ? GetElementSize().y : OriginalSize().y;
    // The bubble's centre may move only so far that its edges stay within the view: a view 2000
    // high and a bubble 400 high give 800 up or down. The lower bound of 0 centres a bubble taller
    // than the view and keeps the range valid for std::clamp.
    const float limit = std::max(0.0f, (viewHeight - bubble.height) / 2.0f);
    bubble.MoveTo(std::clamp(y + kFrameOffset, -limit, limit));
}

void TutorialHintArrowView::FingerAndHighlight(bool doHighlight, engine::Vector3 wp, float size, float frameMoveAmount,
                                               Fibers::Coroutine customWaitCode) {
    if (doHighlight) levelscreen::GameBoardMasker::HighlightPos(wp, size);
    // No cannon is passed, so the finger taps at the point without aiming. The frame is placed
    // even when no highlight is wanted.
    Finger()->Begin(wp, nullptr, false, std::move(customWaitCode));
    MoveFrame(wp.y + frameMoveAmount);
}

void TutorialHintArrowView::ViewWillAppear() {
    // What an earlier showing left behind is dropped first, so that the view does not react to a
    // power through an old subscription or keep old slots.
    powerListener_.Unsubscribe();
    activePowerSlots.clear();
    powerActivated = false;
    const board::TutorialStep* step = session ? CurrentTutorialStep(*session) : nullptr;
    board::GameBoard* board = session ? session->Board() : nullptr;
    gameView = ShownGameView();
    // With no step or no board the mask is not begun and the finger not started; only the bubble
    // is cleared.
    if (!step || !board) {
        bubble.SetMessage(std::string());
        return;
    }
    // The mask has to begin before the highlights below, which cut their holes into it.
    levelscreen::GameBoardMasker::Begin(*board);
    board::GameCannon* cannon = gameView ? gameView->gameObject()->GetComponentInChildren<board::GameCannon>(true) : nullptr;
    // The tracer dots lie above the hint's dark overlay while it shows.
    if (cannonview::CannonTracerDots* dots = gameView ? gameView->tracerDots.Get() : nullptr) {
        const engine::Ref<engine::GameObject> self(gameObject());
        // The callback holds a reference to the object rather than to this view, so it can still
        // be asked after the view has gone. It gives no layer while the object is gone or hidden,
        // and ViewWillDisappear removes it.
        dots->hintArrowLayer = [self]() -> std::optional<int> {
            if (engine::GameObject* go = self.Get(); go && go->activeInHierarchy()) return go->layer();
            return std::nullopt;
        };
    }

    // A negative index means the step points at no tile. The finger from an earlier showing ends
    // here, though the dismiss type below may start it again elsewhere.
    if (step->pointAtTile < 0) {
        Finger()->End();
    } else {
        const engine::Vector3 tile = TileWorldPosition(*board, step->pointAtTile);
        // The cannon goes to the finger only when the trace line is wanted; with one, the finger
        // aims and drags instead of just pressing.
        if (step->showTraceLine)
            Finger()->Begin(tile, cannon, step->slowAiming);
        else
            Finger()->Begin(tile, nullptr, false);
        MoveFrame(tile.y + 150.0f);
        if (step->highlightFinger) levelscreen::GameBoardMasker::HighlightTarget(*board, step->pointAtTile);
    }

    // The boss's figure stands at the character's board-local position.
    if (step->highlightBoss)
        if (const powers::BossCharacterController* boss = gameView && gameView->Boss() ? gameView->Boss()->Character() : nullptr) {
            // The last MoveFrame wins, so the boss takes the bubble from the tile, and the dismiss
            // type below can take it in turn.
            const engine::Vector3 at = BoardToWorld(*board, boss->Position());
            levelscreen::GameBoardMasker::HighlightPos(at, kBossHighlightSize);
            MoveFrame(at.y + kBossFrameOffset);
        }

    bubble.SetMessage(StepMessage(*session, *step));
    levelscreen::GameBoardMasker::HighlightTiles(step->activeTiles, *board);
    buttonShown_ = step->HintHasContinueButton();

    const bool hf = step->highlightFinger;
    ballqueue::CannonBallQueue* queue = gameView ? gameView->cannonBallQueue.Get() : nullptr;
    // Prefers the moves label and falls back to the queue's own position. Without a queue there is
    // no position, and the hints that ask for one are skipped.
    const auto movesLabelPosition = [queue]() -> std::optional<engine::Vector3> {
        if (!queue) return std::nullopt;
        auto* label = queue->movesLabel.Get(queue->transform());
        return label ? label->transform()->position() : queue->transform()->position();
    };
    // The way the step is dismissed decides what else is pointed at. This runs after the tile
    // hint, so a target found here moves the finger and the bubble away from the tile.
    switch (step->dismissType) {
        case board::DismissType::SwapQueue:
            if (const auto at = movesLabelPosition()) FingerAndHighlight(hf, *at, 300.0f, 0.0f);
            break;
        case board::DismissType::UsePower:
        case board::DismissType::WaitForFreePowerClaimed: {
            hud::PowerArea* area = PowerAreaOf();
            // Without a power area the list stays empty, as cleared above, and the loop does
            // nothing.
            if (area) activePowerSlots = area->GetEnabledPowers();
            // Each pass restarts the one finger, so with several slots it ends on the last of
            // them, while the highlights, if asked for, are requested for all.
            for (hud::PowerSlot* slot : activePowerSlots) {
                Fibers::Coroutine wait;
                // finger_ is already set here, because both branches of the tile hint call
                // Finger(). A power that is not charged gets an empty coroutine and so no wait.
                if (slot->Power() && slot->Power()->IsCharged()) wait = WaitForChargedLoop(slot, finger_);
                FingerAndHighlight(hf, slot->worldPosition, 400.0f, kFrameOffset, std::move(wait));
            }
            // With one slot there is nothing to move on to, so the listener is needed from two
            // upward: once the first power is used, the finger goes to a slot that remains.
            if (activePowerSlots.size() >= 2 && session->Powers())
                powerListener_ = session->Powers()->PowerActivated().Subscribe(
                    [this](powers::GamePowers::Power& power) { HandlePowerActivated(power.Color); });
            break;
        }
        case board::DismissType::UseBooster: {
            const std::shared_ptr<gameview::GameView::Environment> environment = gameview::GameView::CurrentEnvironment();
            auto* bar = environment ? dynamic_cast<hud::BoosterBar*>(environment->parts.boosterBar.get()) : nullptr;
            hud::BoosterButton* button = bar ? bar->FindButton(step->useBoosterType) : nullptr;
            // Without the button or the game view the finger stays where the tile hint left it.
            if (!button || !gameView) break;
            // The bar's button of the template, by the button's name; the view's origin without one.
            engine::Transform* placed = gameView->transform()->Find(button->Name());
            FingerAndHighlight(hf, placed ? placed->position() : gameView->transform()->position(), 200.0f, 0.0f);
            break;
        }
        default:
            // These highlights follow the step's own flags and can be combined; where several
            // place the bubble, the later one decides.
            if (step->highlightShooter) levelscreen::GameBoardMasker::HighlightShooter();
            if (step->highlightPowercats)
                if (hud::PowerArea* area = PowerAreaOf())
                    for (hud::PowerSlot* slot : area->GetEnabledPowers()) levelscreen::GameBoardMasker::HighlightPos(slot->worldPosition, 400.0f);
            if (step->highlightBeehive) {
                if (engine::Transform* hive = gameView ? levelscreen::GameBoardMasker::FindBeehive(*gameView) : nullptr) {
                    FingerAndHighlight(hf, hive->position(), 400.0f, 0.0f);
                    levelscreen::GameBoardMasker::HighlightBeehive();
                }
            }
            if (step->highlightBasket)
                if (const auto at = movesLabelPosition()) {
                    levelscreen::GameBoardMasker::HighlightPos(*at, 200.0f);
                    MoveFrame(at->y + 200.0f);
                }
            // No dark mask without a hole in it.
            if (levelscreen::GameBoardMasker::Overlay().Cutouts().empty()) levelscreen::GameBoardMasker::End();
            break;
    }
}

void TutorialHintArrowView::HandlePowerActivated(const board::MatchFlag& colour) {
    // The slots of the used colour leave the list, so what remains are the powers still to be
    // used.
    std::erase_if(activePowerSlots, [&colour](hud::PowerSlot* slot) { return slot->MatchFlag() == colour; });
    if (!activePowerSlots.empty())
        Finger()->Begin(activePowerSlots.front()->worldPosition, nullptr, false);
    else
        powerListener_.Unsubscribe();
    // The charge location is highlighted for the first power only; the flag is reset when the view
    // next appears.
    if (!powerActivated) {
        powerActivated = true;
        hud::PowerArea* area = PowerAreaOf();
        if (area && area->chargeLocation) levelscreen::GameBoardMasker::HighlightPos(area->chargeLocation->position(), kChargeLocationSize);
    }
}

void TutorialHintArrowView::ViewWillDisappear() {
    powerListener_.Unsubscribe();
    levelscreen::GameBoardMasker::End();
    // The reference is read directly because Finger() would create a finger just to end it.
    if (TutorialFinger* finger = finger_.Get()) finger->End();
    // The game view is still needed to reach the dots, so its pointer is cleared after this.
    if (cannonview::CannonTracerDots* dots = gameView ? gameView->tracerDots.Get() : nullptr) dots->hintArrowLayer = nullptr;
    // Slots and game view are plain pointers that do not keep their objects alive, so none is held
    // past the showing.
    activePowerSlots.clear();
    gameView = nullptr;
}

void TutorialHintArrowView::ButtonClicked() {
    buttonShown_ = false;
    Close(std::any(0));
}

// ---- ViewTutorialViews ----

std::shared_ptr<board::ITutorialView> ViewTutorialViews::Show(const std::string& viewName, board::LevelSession* session) {
    std::shared_ptr<OmbrelUI::UIViewState> state;
    if (manager_) state = manager_->ShowView(viewName, OmbrelUI::ViewParameters{session});
    // Without a manager the state is null, and the caller still gets a handle, one that reads as
    // closed.
    return std::make_shared<ShownTutorialView>(std::move(state));
}

}  // namespace leveldialogs
