// The boss level's controller and the screen's side of it over the game view.
#include "game/presentation/boss/BossLevelSetup.h"

#include "engine/rendering/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/setup/TuningAssetsJson.h"
#include "game/powers/boss/BossLevelBoard.h"
#include "game/presentation/level/cannon/CannonOperator.h"
#include "game/presentation/level/queue/CannonBallQueue.h"

namespace bosspresentation {

namespace {

// The figure under the board's root (the view's panning root for a board without one), on the
// view's layer, where the boss starts; none without a template that carries one.
BossVisuals* MakeFigure(engine::Transform* parent, int layer) {
    // An empty name or a failed Instantiate both end in no figure, and the rest of the screen
    // checks for that.
    const std::string& name = powers::BossLevelDatabase::Database().bossVisuals;
    engine::GameObject* object = name.empty() ? nullptr : engine::Engine::Current().Instantiate(name, parent, false);
    if (!object) return nullptr;
    auto* figure = object->GetComponent<BossVisuals>();
    if (!figure) {
        // The template was instantiated but has no BossVisuals, so the object is removed instead
        // of staying under the parent unused.
        engine::Object::Destroy(object);
        return nullptr;
    }
    object->SetLayerRecursively(layer);
    object->transform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, BossLevelScreen::kFigureDepth));
    return figure;
}

}  // namespace

// The figure is made here and not in Begin because ServicesOf hands it to the controller, which is
// constructed before the level begins.
BossLevelScreen::BossLevelScreen(gameview::GameView& view, powers::BossLevelGameBoard& board, std::shared_ptr<IBossLoopSounds> loops)
    : view_(view), board_(board), loops_(std::move(loops)) {
    // Kept as a reference because WalkStart later converts through the same transform that the
    // figure hangs under.
    boardRoot_ = board_.Root() ? board_.Root() : view_.PanningRoot();
    figure_ = MakeFigure(boardRoot_.Get(), view_.gameObject()->layer());
    if (BossVisuals* figure = figure_.Get()) figure->sound = [this](const std::string& name) { PlaySound(name); };
}

BossLevelScreen::~BossLevelScreen() {
    // The presentation holds raw pointers to the kittens, camera and cannon controllers, so it
    // goes before them. Its destructor also stops the noise loop.
    presentation_.reset();
    kittens_.reset();
    // A level that goes in the middle of its introduction leaves the pooled view as it found it.
    if (!introductionEnded_) {
        if (camera_) camera_->Restore();
        if (cannon_) cannon_->Restore();
    }
    // Runs whether or not the introduction ended, and after the kitten controller that worked on
    // these areas is gone.
    if (BossLevelAreas* areas = view_.bossLevelAreas.Get()) areas->ResetKittens();
    if (BossVisuals* figure = figure_.Get()) engine::Object::Destroy(figure->gameObject());
}

// Builds the kitten, camera and cannon controllers first, then hands their raw pointers to the
// presentation, which takes a missing one as null. The screen owns them all, so the pointers hold
// for as long as the presentation does.
void BossLevelScreen::Begin() {
    // The introduction is laid out on the board at its resting place.
    view_.SetPanningPosToTargetPosition();
    BossVisuals* figure = figure_.Get();
    BossLevelAreas* areas = view_.bossLevelAreas.Get();
    const SoundPlayer sound = [this](const std::string& name) { PlaySound(name); };
    if (figure && areas) kittens_ = std::make_unique<BossKittenController>(*figure, board_, *areas, sound);
    if (engine::Camera* camera = view_.ViewCamera()) {
        const engine::Transform* railing = view_.topOfShipRailing.Get();
        // Without a railing the controller gets a default-constructed point.
        camera_ = std::make_unique<BossCameraController>(*camera, railing ? railing->position() : engine::Vector3());
    }
    engine::Transform* cat = view_.cannonOperator ? view_.cannonOperator->transform() : nullptr;
    engine::Transform* queue = view_.cannonBallQueue ? view_.cannonBallQueue->transform() : nullptr;
    // One object that is both moves once.
    if (queue == cat) queue = nullptr;
    // One of the two is enough, so the controller may be handed a null for the other.
    if (cat || queue) cannon_ = std::make_unique<BossCannonController>(cat, queue);

    BossLevelPresentation::Parts parts;
    parts.visuals = figure;
    parts.areas = areas;
    parts.kittens = kittens_.get();
    parts.camera = camera_.get();
    parts.cannon = cannon_.get();
    parts.sound = sound;
    parts.music = [this](const std::string& name) { SetMusic(name); };
    parts.startLoop = [this](const std::string& name) { return StartLoop(name); };
    // The callback holds its own shared pointer to the loops. Without loops the default in Parts
    // stays, which reports the effects as on.
    if (loops_) parts.soundEffectsOn = [loops = loops_] { return loops->SoundEffectsOn(); };
    // Depends on SetController having run before Begin, as the BossLevelOnScreen constructor sees
    // to. Otherwise the flight ends at the areas' own end point.
    if (controller_) parts.introEnd = [this] { return WalkStart(); };
    presentation_ = std::make_unique<BossLevelPresentation>(std::move(parts));
}

Fibers::Coroutine BossLevelScreen::Introduction() {
    if (presentation_) co_yield presentation_->Introduction();
    // Reached only when the introduction ran to its end or there was none to run. If it is cut off
    // before, the flag stays false and the destructor restores the camera and cannon.
    introductionEnded_ = true;
}

// Takes x and y from the boss but the depth from the figure, so the last flight ends in the plane
// where MakeFigure put it. A boss at (3, -4, 0) gives the local point (3, -4, -2); without a boss
// it is (0, 0, -2).
engine::Vector3 BossLevelScreen::WalkStart() const {
    const powers::BossCharacterController* boss = controller_ ? controller_->Character() : nullptr;
    const engine::Vector3 p = boss ? boss->Position() : engine::Vector3();
    const engine::Vector3 local(p.x, p.y, kFigureDepth);
    const engine::Transform* root = boardRoot_.Get();
    return root ? root->TransformPoint(local) : local;
}

// Null both for a view without a sound database and for a name the database does not find, so
// callers need just one check.
const board::SoundDefinitionRef* BossLevelScreen::Sound(const std::string& name) const {
    const std::shared_ptr<const board::SoundDatabase>& database = view_.Services().soundDatabase;
    return database ? database->Find(name) : nullptr;
}

void BossLevelScreen::PlaySound(const std::string& name) {
    const std::shared_ptr<gameview::IGameViewSounds>& sounds = view_.Services().sounds;
    const board::SoundDefinitionRef* sound = Sound(name);
    if (!sounds || !sound) return;
    // Can be dereferenced here because Sound returned an entry, which it does only when there is a
    // database.
    const board::SoundDatabase& database = *view_.Services().soundDatabase;
    // The entries are compared by address, which relies on Find returning the database's own
    // fields and not copies. For wind, bubble, bubble, wind, bubble, the sequence is reset before
    // the first and the third bubble.
    if (sound == &database.bossBlowingWind) sounds->ResetSequence(database.bossBlowingSingleBubble);
    if (sound == &database.bossBlowingSingleBubble) sounds->PlaySequential(*sound);
    else sounds->Play(*sound);
}

void BossLevelScreen::SetMusic(const std::string& name) {
    const std::shared_ptr<gameview::IGameViewSounds>& sounds = view_.Services().sounds;
    if (!sounds) return;
    // A name the database does not find also passes null, so it acts like an empty name.
    sounds->SetMusic(name.empty() ? nullptr : Sound(name), true);
}

std::shared_ptr<INoiseLoop> BossLevelScreen::StartLoop(const std::string& name) {
    const board::SoundDefinitionRef* sound = Sound(name);
    return loops_ && sound ? loops_->StartLoop(*sound) : nullptr;
}

void BossLevelScreen::ShowPiece(board::Piece& piece) {
    // There is no presentation before Begin, so the piece is then activated directly, with the
    // same result.
    if (presentation_) presentation_->ShowPiece(piece);
    else if (piece.gameObject()) piece.gameObject()->SetActive(true);
}

void BossLevelScreen::StopNoiseLoop() {
    // Nothing to stop before Begin, since the loop is started by the presentation's introduction.
    if (presentation_) presentation_->StopNoiseLoop();
}

namespace {

// Called while the controller base is being built, so it may use just what the screen's
// constructor has set up. The figure can be null.
powers::BossLevelController::Services ServicesOf(BossLevelScreen& screen, std::shared_ptr<board::GameEventBus> gameEvents) {
    powers::BossLevelController::Services boss;
    boss.presentation = &screen;
    boss.visuals = screen.Figure();
    boss.gameEvents = std::move(gameEvents);
    // The boss enters at the top centre of the board.
    boss.introStart = engine::Vector3(0.0f, 0.0f, 0.0f);
    return boss;
}

}  // namespace

// The parameter is named `made` so that `*screen` means the holder's member, already filled by the
// first base, and not the pointer that was moved from. The bases are destroyed in reverse order,
// so the screen's destructor runs after the controller is gone and must not use controller_.
BossLevelOnScreen::BossLevelOnScreen(std::unique_ptr<BossLevelScreen> made, board::LevelSession& session,
                                     powers::BossLevelGameBoard& board, board::TurnLogic* turn,
                                     std::shared_ptr<board::GameEventBus> gameEvents)
    : detail::BossLevelScreenHolder{std::move(made)},
      powers::BossLevelController(session, board, turn, ServicesOf(*screen, std::move(gameEvents))) {
    screen->SetController(this);
}

gameview::GameView::BossFactory MakeBossFactory(std::string dataDir, std::shared_ptr<board::GameEventBus> gameEvents,
                                                std::shared_ptr<IBossLoopSounds> loops) {
    return [dataDir = std::move(dataDir), gameEvents = std::move(gameEvents), loops = std::move(loops)](
               gameview::GameView& view, board::LevelSession& session, powers::BossLevelGameBoard& bossBoard,
               board::TurnLogic* turn) -> std::unique_ptr<powers::BossLevelController> {
        // Must come before the screen is made, because its constructor reads the figure's template
        // name from this database.
        powers::BossLevelDatabase::SetDatabase(board::LoadTuningAsset<powers::BossLevelDatabase>(dataDir).asset);
        // `loops` and `gameEvents` are copied and not moved, so the same factory can serve one
        // level after another.
        auto screen = std::make_unique<BossLevelScreen>(view, bossBoard, loops);
        return std::make_unique<BossLevelOnScreen>(std::move(screen), session, bossBoard, turn, gameEvents);
    };
}

}  // namespace bosspresentation
