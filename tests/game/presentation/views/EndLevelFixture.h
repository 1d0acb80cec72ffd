// A headless engine with the end-of-level services set to recording stand-ins, a played session
// and the level visuals' star tuning, for the views at a level's start and end.
#pragma once

#include "tests/game/board/SessionFakes.h"
#include "tests/game/presentation/views/EndLevelFakes.h"

#include "game/board/pieces/PieceContext.h"
#include "game/board/setup/LevelVisuals.h"
#include "game/presentation/views/EndLevelServices.h"
#include "runtime/util/random/SeededRandom.h"
#include "services/economy/ports/StandInShop.h"
#include "ui/toolkit/views/UIView.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace leveldialogs::testing {

constexpr float kFrame = 1.0f / 60.0f;

class EndLevelTest : public ::testing::Test {
protected:
    EndLevelTest() : pieceScope_(pieces_) {
        auto visuals = std::make_shared<board::LevelVisuals>();
        visuals->levelResultVisuals.starHitDelay = 0.5f;
        visuals->levelResultVisuals.starAnimationDuration = 0.4f;
        visuals->kittenWalkStepLength = 10.0f;
        visuals->kittenWalkHeight = 8.0f;
        pieces_.levelVisuals = visuals;
        // This stream belongs to the piece context and is separate from the one the views'
        // services carry, so draws from one do not shift the other.
        pieces_.cosmeticRandom = std::make_shared<VantrelModules::Random::SeededRandom>(5);
        shop->AddItem("ShopItemFreebie", 50);
        shop->AddItem("ShopItemContinue", 90);
        shop->AddItem("ContinueAfterDeathWithBooster", 120);
        services->shop = shop;
        services->shopHelper = shop;
        // One object serves both roles, so requests, showings and displayed placements can be read
        // in one place.
        services->videos = videos;
        services->videoAnalytics = videos;
        services->extraMoves = claimer;
        services->account = account;
        services->seasonPass = pass;
        services->collections = collections;
        services->lives = lives;
        services->care = care;
        services->piggyBank = piggyBank;
        services->audio = audio;
        services->band = band;
        services->gameEvents = events;
        services->cosmetic = std::make_shared<VantrelModules::Random::SeededRandom>(11);
        services->openShop = [this] { ++shopsOpened; };
        // Tests may still change fields of the set afterwards, for example to swap the random
        // stream or script the quit dialog.
        EndLevelServices::Set(services);
        eventLog = events->Subscribe([this](const board::GameEvent& e) {
            emitted.push_back(static_cast<int>(e.type));
        });
    }
    // The slot is static and would otherwise carry this test's fakes into the next one.
    ~EndLevelTest() override { EndLevelServices::Set(nullptr); }

    // Stops short of loading, so a test can assign the view's scene references first. Load is the
    // shortcut when there are none to assign.
    template <class T>
    T& Make() {
        engine::GameObject* object = engine.CreateGameObject(T::ClassName);
        return *object->AddComponent<T>();
    }
    template <class T>
    T& Load(OmbrelUI::ViewParameters parameters) {
        T& view = Make<T>();
        view.LoadedFromPool(std::move(parameters));
        return view;
    }
    // Starts the session on first use and returns the same one afterwards, so several views in one
    // test share their level state.
    board::LevelSession& Session() {
        if (!sessions.session) sessions.Start();
        return *sessions.session;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    // Adding a half before the cut rounds to the nearest frame: 0.35 s becomes 21 frames. Meant
    // for times of zero or more, since the cast cuts towards zero.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    // For views that close with an enum; -1 marks a view without such a result.
    template <class R>
    static int ResultOf(const OmbrelUI::UIView& view) {
        return static_cast<int>(OmbrelUI::ViewResultOr<R>(view.ClosingResult(), static_cast<R>(-1)));
    }

    engine::Engine engine;
    board::PieceContext pieces_;
    // Must stay below the context it is built from, so that it is created after it and ends before
    // it.
    board::PieceContext::Scope pieceScope_;
    board::testing::SessionFixture sessions;
    std::shared_ptr<economy::InMemoryInventory> coins = std::make_shared<economy::InMemoryInventory>();
    // Pays from the inventory above, which therefore has to be declared first.
    std::shared_ptr<economy::StandInShop> shop = std::make_shared<economy::StandInShop>(coins);
    std::shared_ptr<ScriptedVideos> videos = std::make_shared<ScriptedVideos>();
    std::shared_ptr<ScriptedClaimer> claimer = std::make_shared<ScriptedClaimer>();
    std::shared_ptr<FakeAccount> account = std::make_shared<FakeAccount>();
    std::shared_ptr<FakeSeasonPass> pass = std::make_shared<FakeSeasonPass>();
    std::shared_ptr<FakeCollections> collections = std::make_shared<FakeCollections>();
    std::shared_ptr<FakeLives> lives = std::make_shared<FakeLives>();
    std::shared_ptr<RecordingCare> care = std::make_shared<RecordingCare>();
    std::shared_ptr<FakePiggyBank> piggyBank = std::make_shared<FakePiggyBank>();
    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
    std::shared_ptr<RecordingBand> band = std::make_shared<RecordingBand>();
    std::shared_ptr<board::GameEventBus> events = std::make_shared<board::GameEventBus>();
    std::shared_ptr<EndLevelServices> services = std::make_shared<EndLevelServices>();
    std::vector<int> emitted;
    // Declared after the list its handler writes to, so it is destroyed before that list.
    board::GameEventSubscription eventLog;
    int shopsOpened = 0;
};

}  // namespace leveldialogs::testing
