// A game view over a real session of a shipped level: recording stand-ins of the view's services,
// the engine with the toolkit, piece and effect classes, and frame stepping on fake time.
#pragma once

#include "game/board/grid/LevelContext.h"
#include "game/board/headless/AutoAimer.h"
#include "game/board/headless/PlaySupport.h"
#include "game/board/pieces/PieceKinds.h"
#include "game/board/pieces/PieceContext.h"
#include "game/board/pieces/PieceDatabase.h"
#include "game/board/session/GameBallQueue.h"
#include "game/board/session/LevelSession.h"
#include "game/board/setup/LevelCheck.h"
#include "game/board/setup/LevelVisuals.h"
#include "game/board/setup/TuningAssetsJson.h"
#include "game/board/turn/TurnLogic.h"
#include "game/board/tutorial/GameEventType.h"
#include "game/board/tutorial/ScriptedTutorialViews.h"
#include "game/board/tutorial/TutorialLogic.h"
#include "game/levels/assets/LevelAsset.h"
#include "game/powers/endless/EndlessChallengePorts.h"
#include "game/powers/endless/EndlessChallengeSessionStats.h"
#include "game/presentation/effects/EffectPool.h"
#include "game/presentation/effects/EffectPoolSettings.h"
#include "game/presentation/effects/RegisterEffectComponents.h"
#include "game/presentation/level/RegisterLevelPresentationTypes.h"
#include "game/presentation/level/cannon/CannonTracerDots.h"
#include "game/presentation/level/queue/CannonBallQueue.h"
#include "game/presentation/level/view/GameView.h"
#include "game/presentation/level/view/GameViewRules.h"
#include "game/presentation/pieces/PieceSprite.h"
#include "runtime/util/random/SeededRandom.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"

#include "engine/device/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "tests/support/headless/HeadlessCannon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gameview::testing {

constexpr float kFrame = 1.0f / 60.0f;

// Every call of every recording stand-in, in order, as "Port.Call(arguments)".
using CallLog = std::vector<std::string>;

// Keeps no log: it gives fixed answers, and mainDatabase can be switched by a test.
class RecordingLevelData final : public IGameViewLevelData {
public:
    bool IsMainLevelDatabase(const board::ILevelProxy&) const override { return mainDatabase; }
    std::string ContextWithFeatures(const board::ILevelProxy&) const override { return "Main/level"; }
    bool mainDatabase = true;
};

class RecordingAnalytics final : public IGameViewAnalytics {
public:
    // Like the other recorders taking a CallLog, it keeps a reference, so the log must outlive
    // every call made on it.
    explicit RecordingAnalytics(CallLog& log) : log_(log) {}
    void LogLevelCompletedExternal(const board::LevelSession&) override { log_.push_back("Analytics.LevelCompleted"); }
    void LogTapToSkipButtonClicked() override { log_.push_back("Analytics.TapToSkip"); }

private:
    CallLog& log_;
};

// beehiveEnabled is separate from the session's own configuration, whose defaults leave the
// beehive off.
class FakeFeatures final : public IGameViewFeatures {
public:
    bool BeehiveEnabled() const override { return beehiveEnabled; }
    std::vector<board::InventoryItem> HotStreakTierBonus() const override { return hotStreak; }
    bool beehiveEnabled = true;
    std::vector<board::InventoryItem> hotStreak;
};

class RecordingInventory final : public IGameViewInventory {
public:
    explicit RecordingInventory(CallLog& log) : log_(log) {}
    // Only records the call and keeps no stock. Consuming one "Bomb" with the tag "level" is
    // logged as "Inventory.Consume(Bomb,1,level)".
    void Consume(const board::InventoryItem& item, int amount, const std::string& tag) override {
        log_.push_back("Inventory.Consume(" + item + "," + std::to_string(amount) + "," + tag + ")");
    }
    bool ShouldUseSuperAimMonocular() const override { return superAimMonocular; }
    bool superAimMonocular = false;
    std::vector<std::string> UseScheduledBooster(ScheduledBoosterLocation, const board::ILevelProxy&, const std::string&,
                                                 const std::string& context) override {
        // With nothing scheduled the call leaves no trace in the log. Otherwise the list is
        // returned but not cleared, so a second call hands out the same boosters again.
        if (scheduled.empty()) return {};
        log_.push_back("Inventory.UseScheduledBooster(" + context + ")");
        return scheduled;
    }
    void StartBoosterCare() override { log_.push_back("Inventory.StartBoosterCare"); }
    void StopBoosterCare() override { log_.push_back("Inventory.StopBoosterCare"); }
    std::vector<std::string> scheduled;

private:
    CallLog& log_;
};

// Each resolution is logged and lasts `frames` frames; a negative count never ends.
class RecordingBoosterResolver final : public IGameViewBoosterResolver {
public:
    explicit RecordingBoosterResolver(CallLog& log) : log_(log) {}
    Fibers::Coroutine ResolveBooster(board::InventoryItem item, board::LevelSession&, powers::IBoosterGameView*) override {
        // The entry's text is built here and passed on by value, so the coroutine owns it for as
        // long as it runs.
        return Lasting("Boosters.Resolve(" + item + ")");
    }
    Fibers::Coroutine ResolveBoosterTemplate(std::string name, board::LevelSession&, powers::IBoosterGameView*) override {
        return Lasting("Boosters.ResolveTemplate(" + name + ")");
    }
    Fibers::Coroutine ResolveFreeGift(bool wasBought, board::LevelSession&, powers::IBoosterGameView*) override {
        return Lasting(std::string("Boosters.ResolveFreeGift(") + (wasBought ? "bought" : "not bought") + ")");
    }
    Fibers::Coroutine ResolveExtraMoves(board::InventoryItem item, board::LevelSession&, powers::IBoosterGameView*, int amount) override {
        return Lasting("Boosters.ResolveExtraMoves(" + item + "," + std::to_string(amount) + ")");
    }
    // With 0 the resolution finishes without yielding a frame; with 3 it yields three times.
    int frames = 0;

private:
    // The string is taken by value because a reference to the caller's temporary would dangle once
    // the coroutine is suspended.
    Fibers::Coroutine Lasting(std::string call) {
        log_.push_back(call);
        // The member is read again on each resume, so a test can end an endless resolution: after
        // five yields with -1, setting frames to 0 makes the condition false at the next resume.
        for (int i = 0; frames < 0 || i < frames; ++i) co_yield nullptr;
    }
    CallLog& log_;
};

// The in-level ad offer: logs its starts; Reward grants as the offer would.
class RecordingAdOffer final : public IInLevelAdOffer {
public:
    explicit RecordingAdOffer(CallLog& log) : log_(log) {}
    void StartSequenceIfPossible() override { log_.push_back("Ads.Start"); }
    // Goes straight to the receiver held by the base class and adds no log entry, so only what the
    // receiver does can be observed.
    void Reward(const board::InventoryItem& item, int amount) { boosterActivated_(item, amount); }

private:
    CallLog& log_;
};

// The objective view closes at once with the given raw result (none: closed without one).
class ScriptedDialogs final : public IGameViewDialogs {
public:
    explicit ScriptedDialogs(CallLog& log) : log_(log) {}
    Fibers::Coroutine ShowLevelObjective(board::LevelSession&, Fibers::EnumeratorResult<std::optional<int>> result) override {
        log_.push_back("Dialogs.Objective");
        // The result is set before the coroutine ends, so whoever waits for the dialog finds it
        // there. objectiveResult is read when the dialog runs, so a test has to change it before
        // then.
        result.Set(objectiveResult);
        co_return;
    }
    Fibers::Coroutine ShowLevelCompleteSlideIn() override {
        log_.push_back("Dialogs.SlideIn");
        co_return;
    }
    std::optional<int> objectiveResult = 0;

private:
    CallLog& log_;
};

// The shield and the sky as the view drives them: what each was handed, and its calls in order
// (kept by the stand-in, which a pooled view may still call when the engine goes).
class StandInShield final : public IShieldVisuals {
public:
    void UseTemplate(engine::Transform* object) override { umbrella = object; calls.push_back("UseTemplate"); }
    void UseQueueView(ballqueue::CannonBallQueue* view) override { queue = view; calls.push_back("UseQueueView"); }
    void Initialize(board::LevelSession&) override { calls.push_back("Initialize"); }
    void Release() override { calls.push_back("Release"); }
    engine::Transform* umbrella = nullptr;
    ballqueue::CannonBallQueue* queue = nullptr;
    // Separate from the fixture's log, which is declared after the engine and is therefore
    // destroyed before it. A view torn down with the engine can still reach this list. The order
    // between these calls and those in the shared log cannot be read from either.
    CallLog calls;
};

class StandInSky final : public ISkyBackground {
public:
    void UseTemplate(engine::Transform* instance) override { sky = instance; calls.push_back("UseTemplate"); }
    void Initialize(engine::Transform* railing) override { topOfShipRailing = railing; calls.push_back("Initialize"); }
    engine::Transform* sky = nullptr;
    engine::Transform* topOfShipRailing = nullptr;
    CallLog calls;
};

// The hive's pictures: what the view handed over, the tap it gave, and the calls in order; the
// screen it returns records nothing, so the hive and the count run as with real pictures.
class StandInBeehiveVisuals final : public IBeehiveVisuals {
public:
    void UseTemplate(engine::Transform* object, engine::Transform* root) override {
        hive = object;
        boardRoot = root;
        calls.push_back("UseTemplate");
    }
    BeehiveScreen Initialize(std::function<void()> tap) override {
        // Kept so that a test can call tapped() in place of a player's tap on the hive.
        tapped = std::move(tap);
        calls.push_back("Initialize");
        return screen;
    }
    void Release() override {
        // Drops the callback together with whatever it captured. Calling tapped() after this
        // throws std::bad_function_call, so check it first. The hive and boardRoot pointers stay
        // as last handed over.
        tapped = nullptr;
        calls.push_back("Release");
    }
    engine::Transform* hive = nullptr;
    engine::Transform* boardRoot = nullptr;
    std::function<void()> tapped;
    BeehiveScreen screen;
    CallLog calls;
};

// The endless challenge with the checkpoints and bonus infos a test sets; it never deactivates and
// shows no leaderboard.
class CheckpointHandler final : public powers::IEndlessChallengeHandler {
public:
    std::vector<powers::EndlessChallengeCheckpointData> GetCheckPointsData() const override { return checkpoints; }
    std::optional<powers::EndlessChallengeBonusInfo> GetBonusInfo(powers::EndlessChallengeBonusType type) const override {
        // The first match wins: with two infos of the same type the second is never returned. A
        // type that is not in the list gives no value.
        for (const powers::EndlessChallengeBonusInfo& info : bonusInfos)
            if (info.type == type) return info;
        return std::nullopt;
    }
    // The row is dropped, so a test cannot read it back from here.
    void TrySetHighestRow(int) override {}
    bool ShouldDeactivateFeature() const override { return false; }
    Fibers::Coroutine TryShowLeaderboard() override { co_return; }
    Fibers::Coroutine SubmitAndUpdateAfterPlayedLevel(std::string, powers::EndlessChallengeSessionStats, int,
                                                      powers::EndlessAttemptFigures) override {
        co_return;
    }
    std::vector<powers::EndlessChallengeCheckpointData> checkpoints;
    std::vector<powers::EndlessChallengeBonusInfo> bonusInfos;
};

class StandInEndlessChallenge final : public IGameViewEndlessChallenge {
public:
    // Returns the same object as the handler field, only as const, so checkpoints a test adds
    // through the field later are visible to the view as well.
    std::shared_ptr<const powers::IEndlessChallengeHandler> Handler() const override { return handler; }
    bool InEndlessChallengeDatabase(const board::ILevelProxy&) const override { return inDatabase; }
    // There is no endless inventory in these tests; callers get null.
    std::shared_ptr<powers::IEndlessInventory> Inventory() const override { return nullptr; }
    std::string CheckpointTemplate() const override { return checkpointTemplate; }
    std::shared_ptr<CheckpointHandler> handler = std::make_shared<CheckpointHandler>();
    bool inDatabase = true;
    std::string checkpointTemplate = "EndlessChallenge/EndlessCheckpoint";
};

class RecordingPiggyBank final : public IGameViewPiggyBank {
public:
    explicit RecordingPiggyBank(CallLog& log) : log_(log) {}
    // Fixed to true, so both collect calls can be expected in the log wherever the view makes
    // them.
    bool IsActive() const override { return true; }
    void CollectBoosterUsed() override { log_.push_back("PiggyBank.BoosterUsed"); }
    void CollectEndGame() override { log_.push_back("PiggyBank.EndGame"); }

private:
    CallLog& log_;
};

// Reports index 1, not completed, normal difficulty and main level whatever the asset is, endless
// levels included. It shares ownership of the asset, so the raw pointer from LevelAsset stays
// valid as long as the proxy lives.
class TestProxy final : public board::ILevelProxy {
public:
    explicit TestProxy(std::shared_ptr<const levels::LevelAssetBase> asset) : asset_(std::move(asset)) {}
    const levels::LevelAssetBase* LevelAsset() const override { return asset_.get(); }
    int Index() const override { return 1; }
    bool IsCompleted() const override { return false; }
    board::LevelDifficulty Difficulty() const override { return board::LevelDifficulty::Normal; }
    bool IsMainLevel() const override { return true; }
    std::vector<int> StarThresholds() const override { return {0}; }

private:
    std::shared_ptr<const levels::LevelAssetBase> asset_;
};

// Values live in memory only. NewSession makes a fresh one each time, so nothing saved in one
// session reaches the next.
class MemoryPrefs final : public board::ISessionPrefs {
public:
    // A missing name gives the fallback and is not inserted by the lookup.
    int GetInt(const std::string& name, int fallback) override {
        const auto found = values_.find(name);
        return found == values_.end() ? fallback : found->second;
    }
    void SetInt(const std::string& name, int value) override { values_[name] = value; }

private:
    std::map<std::string, int> values_;
};

class GameViewTest : public ::testing::Test {
protected:
    GameViewTest() : levelScope_(level_), pieceScope_(pieces_) {
        board::PrepareHeadlessEngine(engine, BUBBLES_DATA_DIR);
        auto& registry = engine.registry();
        piecepresentation::RegisterPiecePictureComponents(registry);
        effects::RegisterEffectComponents(registry);
        OmbrelUI::RegisterUIToolkitComponents(registry);
        leveleffects::RegisterLevelPresentationTypes(registry);
        GameView::Describe(registry);
        pieces_.levelVisuals =
            std::make_shared<board::LevelVisuals>(board::LoadTuningAsset<board::LevelVisuals>(BUBBLES_DATA_DIR).asset);
        // A fixed seed makes runs repeatable. Cosmetic draws have their own generator, apart from
        // the one NewSession gives the game logic, so an extra visual draw does not shift the
        // logic's sequence.
        pieces_.cosmeticRandom = std::make_shared<VantrelModules::Random::SeededRandom>(5);
        std::vector<std::string> problems;
        database_ = board::LoadPieceDatabase(BUBBLES_DATA_DIR, problems);
        // The pool is a process-wide instance, which the destructor resets for the next test.
        effects::EffectPool::CreateInstance(false);

        environment = std::make_shared<GameView::Environment>();
        auto& services = environment->services;
        services.levelData = levelData;
        services.analytics = std::make_shared<RecordingAnalytics>(log);
        services.features = features;
        services.inventory = inventory;
        services.boosters = boosters;
        services.piggyBank = std::make_shared<RecordingPiggyBank>(log);
        services.pieceDatabase = database_;
        environment->parts.dialogs = dialogs;
        // A plain pointer to a fixture member; the destructor takes the environment away from
        // GameView while the cannon still exists.
        environment->cannon = &cannon;
        GameView::SetEnvironment(environment);
    }
    ~GameViewTest() override {
        // A view still showing lets go of its session before the sessions go: the engine, which
        // outlives them, tears the view down last.
        if (shownState_)
            if (auto* shown = dynamic_cast<GameView*>(shownState_->View())) shown->ViewDidDisappear();
        // Released only after ViewDidDisappear, because the view is reached through this state.
        shownState_.reset();
        if (view) view->ViewDidDisappear();
        // The sessions go while the level and piece contexts are still in scope, as those members
        // are destroyed only after this body.
        sessions_.clear();
        // From here on the statics are cleared, since they would otherwise carry this test's
        // objects into the next one.
        GameView::SetEnvironment(nullptr);
        effects::EffectPool::Instance.reset();
        effects::EffectPoolSettings::ResetInstance();
        // The time scale is global too; a test that slowed or stopped time must not affect the
        // following tests.
        engine::Time::SetTimeScale(1.0f);
    }

    std::shared_ptr<levels::LevelAsset> Level(const std::string& name) {
        // rfind with position 0 matches only at the front, so it is a prefix test: "endless-2" is
        // read from /EndlessLevels/endless-2.json and "12" from /Levels/12.json.
        const std::string folder = name.rfind("endless-", 0) == 0 ? "/EndlessLevels/" : "/Levels/";
        board::CheckedLevel checked = board::LoadCheckedLevel(std::string(BUBBLES_DATA_DIR) + folder + name + ".json", *database_);
        // Not fatal: a level that fails to load marks the test as failed and the caller gets null.
        // Null also results when the asset is not a LevelAsset.
        EXPECT_TRUE(checked.asset) << name;
        return std::dynamic_pointer_cast<levels::LevelAsset>(checked.asset);
    }

    // A new session of the level, owned by the fixture (as the play flow owns it).
    board::LevelSession& NewSession(std::shared_ptr<levels::LevelAsset> asset, std::vector<board::BoosterInfo> pregame = {}) {
        board::LevelSessionServices services;
        services.prefs = std::make_shared<MemoryPrefs>();
        services.logicRandom = std::make_shared<VantrelModules::Random::SeededRandom>(3);
        // The session reads the engine's clock, so its time advances only as frames are stepped.
        services.gameTime = [] { return engine::Time::time(); };
        services.makeSessionId = [] { return std::string("session"); };
        // Read once per session, so a test must set sessionConfiguration before calling
        // NewSession.
        services.configuration = sessionConfiguration;
        board::TutorialServices tutorial;
        tutorial.events = std::make_shared<board::GameEventBus>();
        tutorial.views = std::make_shared<board::ScriptedTutorialViews>(true);
        services.makeTutorial = board::MakeTutorialFactory(tutorial);
        services.makeTurnLogic = [](board::LevelSession& s) {
            return std::unique_ptr<board::ITurnLogic>(std::make_unique<board::TurnLogic>(s));
        };
        auto session = std::make_unique<board::LevelSession>(std::make_shared<TestProxy>(asset), nullptr, nullptr, nullptr, services);
        // Boosters go in before the session is returned, and so before any view can show it.
        session->SetPreGameBoosters(pregame);
        sessions_.push_back(std::move(session));
        // Sessions are held through unique_ptr, so this reference stays valid when further
        // sessions make the vector grow.
        return *sessions_.back();
    }

    // The shipped template as the view manager shows it, with the session as its parameter; the
    // fixture holds the view's state until the test ends.
    GameView* ShowThroughViewManager(board::LevelSession& session) {
        OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::CreateInstance(nullptr, true, 10, 0.75f);
        engine.Step(kFrame);
        // The view receives a pointer to the session rather than owning it, which is why the
        // destructor makes the view disappear before the sessions are cleared.
        shownState_ = manager->ShowView<GameView>(OmbrelUI::ViewParameters{&session});
        // Null means that no view was shown or that the one shown is not a GameView.
        return shownState_ ? dynamic_cast<GameView*>(shownState_->View()) : nullptr;
    }
    // The same, stepped past the start-up sequence (the objective view has closed); none when the
    // view did not show or never got there.
    GameView* ShowShippedPastStartUp(board::LevelSession& session) {
        GameView* shown = ShowThroughViewManager(session);
        if (!shown) return nullptr;
        bool started = false;
        // Subscribed before any further frame is stepped. The sequence gets past the objective
        // view because ScriptedDialogs closes it at once.
        auto startup = shown->OnLevelObjectiveViewFinishedOverride().Subscribe([&] { started = true; });
        // Gives up after 3600 frames, 60 s of game time; started then stays false and the caller
        // gets null instead of a view stuck in its start-up.
        FramesUntil([&] { return started; });
        return started ? shown : nullptr;
    }

    // The view on an object of its own, as the view manager's pool would hold it.
    // With the ball-queue view on a child of its own, as a template would place it.
    GameView& MakeView(bool withBallQueue = false) {
        // Call this at most once per test: view remembers a single GameView, and the destructor
        // dismisses only that one.
        engine::GameObject* object = engine.CreateGameObject("GameView");
        auto* element = object->AddComponent<OmbrelUI::UIElement>();
        element->SetSize(engine::Vector2(640.0f, 960.0f));
        if (withBallQueue) {
            engine::GameObject* queue = engine.CreateGameObject("BallQueue");
            queue->transform()->SetParent(object->transform(), false);
            queue->AddComponent<ballqueue::CannonBallQueue>();
        }
        // Added last, so that the sized element and the optional queue child are already in place
        // when the view joins the object.
        view = object->AddComponent<GameView>();
        return *view;
    }

    // Loads and shows the session in the view, then steps the first frame.
    void Show(board::LevelSession& session) {
        // The default view has no ball queue. A test that needs one calls MakeView(true) before
        // Show.
        if (!view) MakeView();
        // Calls the view's own hooks directly, without a view manager and without stepping the
        // engine, so work done per frame waits for Frames or FramesUntil.
        view->LoadedFromPool({&session});
        view->ViewWillAppear();
        view->ViewDidAppear();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    // Steps until `done` holds, at most `limit` frames; the frames stepped.
    template <class Done>
    int FramesUntil(Done done, int limit = 60 * 60) {
        int n = 0;
        // The condition is tested before each step, so 0 comes back when it already holds. A
        // return equal to the limit can mean a timeout or success on the last frame; the caller
        // has to look at the condition itself to tell them apart.
        while (!done() && n < limit) {
            engine.Step(kFrame);
            ++n;
        }
        return n;
    }
    // Compares whole entries, arguments included: "Inventory.Consume" does not match
    // "Inventory.Consume(Bomb,1,level)".
    int Count(const std::string& call) const { return static_cast<int>(std::count(log.begin(), log.end(), call)); }
    bool Logged(const std::string& call) const { return Count(call) > 0; }
    void Tap() {
        // The button is down for exactly one frame. The release is only noted here and is seen in
        // the next step, so step a frame before tapping again or checking what the release caused.
        engine.input().PressMouseButton(0);
        engine.Step(kFrame);
        engine.input().ReleaseMouseButton(0);
    }

    engine::Engine engine;
    // Must stay above the recorders, whose initialisers below take a reference to it.
    CallLog log;
    board::HeadlessCannon cannon;
    // These are kept under their concrete types so that a test can change their fields; the
    // environment holds the same objects. Analytics and the piggy bank have no field to set and
    // are seen only through the log.
    std::shared_ptr<RecordingLevelData> levelData = std::make_shared<RecordingLevelData>();
    std::shared_ptr<FakeFeatures> features = std::make_shared<FakeFeatures>();
    std::shared_ptr<RecordingInventory> inventory = std::make_shared<RecordingInventory>(log);
    std::shared_ptr<RecordingBoosterResolver> boosters = std::make_shared<RecordingBoosterResolver>(log);
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>(log);
    std::shared_ptr<GameView::Environment> environment;
    // The sessions' configuration; none reads as the defaults (the beehive off among them).
    std::shared_ptr<board::ISessionConfiguration> sessionConfiguration;
    // Not owned: the component belongs to its game object. It stays null when the view is shown
    // through the view manager.
    GameView* view = nullptr;

private:
    // Each context is declared before its scope, so the scope ends first when the members are
    // destroyed.
    board::LevelContext level_;
    board::LevelContext::Scope levelScope_;
    board::PieceContext pieces_;
    board::PieceContext::Scope pieceScope_;
    std::shared_ptr<const board::PieceDatabase> database_;
    std::vector<std::unique_ptr<board::LevelSession>> sessions_;
    std::shared_ptr<OmbrelUI::UIViewState> shownState_;
};

}  // namespace gameview::testing

namespace gameview::testing {

// Records plays, sequential plays, resets and music by the definition's asset name.
class RecordingSounds final : public IGameViewSounds {
public:
    explicit RecordingSounds(CallLog& log) : log_(log) {}
    void Play(const board::SoundDefinitionRef& sound) override { log_.push_back("Sounds.Play(" + sound.asset + ")"); }
    void ResetSequence(const board::SoundDefinitionRef& sound) override { log_.push_back("Sounds.Reset(" + sound.asset + ")"); }
    void PlaySequential(const board::SoundDefinitionRef& sound) override { log_.push_back("Sounds.Next(" + sound.asset + ")"); }
    void SetMusic(const board::SoundDefinitionRef* music, bool loop) override {
        // No music is logged as "Sounds.Music(none)", and a looping track whose asset is "theme"
        // as "Sounds.Music(theme,loop)".
        log_.push_back("Sounds.Music(" + (music ? music->asset : std::string("none")) + (loop ? ",loop" : "") + ")");
    }

private:
    CallLog& log_;
};

// A sound database whose every definition is named after its field.
inline std::shared_ptr<board::SoundDatabase> NamedSoundDatabase() {
    auto database = std::make_shared<board::SoundDatabase>();
// The two lists apply this macro to each of their field names: an entry foo becomes
// database->foo.asset = "foo", so RecordingSounds then logs "Sounds.Play(foo)". Fields outside
// both lists keep their default asset. The macro is undefined again below so that it does not leak
// into files including this header.
#define NAME_SOUND(name) database->name.asset = #name;
    BOARD_SOUND_EVENTS_BEFORE_POWERS(NAME_SOUND)
    BOARD_SOUND_EVENTS_AFTER_POWERS(NAME_SOUND)
#undef NAME_SOUND
    return database;
}

}  // namespace gameview::testing
