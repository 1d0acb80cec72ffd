// `bubbles level MAP INDEX`: a level of a map's database played through the real play flow, its
// start view, continue offers and analytics, headless. The player's taps are scripted from the
// options; the caller's context, lives, ads and store are small in-app stand-ins.
#include "apps/Commands.h"

#include "apps/BoosterPlay.h"
#include "apps/PlayStandIns.h"
#include "apps/TurnLines.h"

#include "core/bootstrap/ManagerRepository.h"
#include "core/fibers/Fiber.h"
#include "core/reflection/Registry.h"
#include "engine/device/Time.h"
#include "engine/scene/Engine.h"
#include "game/board/aim/ISessionCannon.h"
#include "game/board/grid/LevelContext.h"
#include "game/board/headless/AutoAimer.h"
#include "game/board/headless/PlaySupport.h"
#include "game/board/headless/ShotScript.h"
#include "game/board/pieces/PieceContext.h"
#include "game/board/pieces/PieceDatabase.h"
#include "game/board/session/DatabaseLevelProxy.h"
#include "game/board/session/GameBallQueue.h"
#include "game/board/session/LevelSession.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/setup/LevelVisuals.h"
#include "game/board/setup/TuningAssetsJson.h"
#include "game/board/turn/TurnLogic.h"
#include "game/boot/dialogs/OmbrelUIWrapper.h"
#include "game/flow/analytics/LevelEventsLogger.h"
#include "game/flow/continues/ContinueServices.h"
#include "game/flow/continues/OutOfMovesView.h"
#include "game/flow/continues/OutOfMovesViewController.h"
#include "game/flow/continues/PlayLevelControllersFactory.h"
#include "game/flow/continues/RegisterGameFlowContinuesTypes.h"
#include "game/flow/continues/SpecialContinueQuerier.h"
#include "game/flow/continues/UnusedBoostersQuerier.h"
#include "game/flow/core/ControllerFactory.h"
#include "game/flow/core/NormalLivesChecker.h"
#include "game/flow/core/PlayFlowFactory.h"
#include "game/flow/core/SessionIdSource.h"
#include "game/flow/level/CurrentLevelSession.h"
#include "game/flow/level/LevelContextContainer.h"
#include "game/flow/level/LevelSessionFactory.h"
#include "game/flow/level/ManagedGameViews.h"
#include "game/flow/level/PlayLevelImplementation.h"
#include "game/flow/level/RelevantQueuePiecesCalculator.h"
#include "game/flow/level/RunnerSessionId.h"
#include "game/flow/pause/LoseLiveConsequence.h"
#include "game/flow/pause/RegisterGameFlowPauseTypes.h"
#include "game/flow/start/FBWLevelStartView.h"
#include "game/flow/start/PreGameBoosters.h"
#include "game/flow/start/StartViewServices.h"
#include "game/levels/LevelDatabaseSystemBuilder.h"
#include "game/levels/MapLevelDatabase.h"
#include "game/levels/RegisterGameLevelsTypes.h"
#include "game/powers/boss/BossLevelController.h"
#include "game/powers/boosters/BoosterItems.h"
#include "game/powers/boosters/BoosterLogic.h"
#include "game/powers/endless/EndlessChallengeLevelDatabase.h"
#include "game/presentation/effects/EffectPool.h"
#include "game/presentation/effects/EffectPoolSettings.h"
#include "game/presentation/effects/RegisterEffectComponents.h"
#include "game/presentation/level/RegisterLevelPresentationTypes.h"
#include "game/presentation/level/view/GameView.h"
#include "game/presentation/pieces/PieceSprite.h"
#include "game/presentation/views/LevelStartDialog.h"
#include "game/presentation/views/LevelViewsPresenter.h"
#include "game/presentation/views/RegisterLevelDialogTypes.h"
#include "game/progression/quit/PlayLevelSystemBuilder.h"
#include "game/progression/quit/QuitConsequencesController.h"
#include "game/screens/flows/FullScreenManager.h"
#include "game/screens/widgets/RegisterGameWidgetsTypes.h"
#include "runtime/util/random/SeededRandom.h"
#include "runtime/util/time/DeviceClock.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "services/economy/ports/StandInShop.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <cmath>
#include <cstdio>
#include <deque>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace apps {

namespace {

using namespace VantrelModules::PuzzleCore::LevelPlaying;
using VantrelModules::Foundation::ManagerRepository;

const char* const kDataDir = ShippedDataDir();
constexpr float kFrame = 1.0f / 60.0f;
// A flow that has not ended after this many frames is taken for a hang (20 minutes of play).
constexpr int kMaxFrames = 60 * 60 * 20;
// Frames between two scripted taps on a view, as a player's hand would leave them.
constexpr int kTapGap = 10;
// Frames an offer may stay open after its last scripted tap before it is declined.
constexpr int kAnswerWait = 120;
// The start view's booster buttons, in their order on the view.
constexpr const char* kStartBoosters[] = {"BoosterSuperAim", "BoosterSuperQueue", "BoosterShield"};

// What a continue offer is answered with, and the buttons tapped for it.
struct ContinueChoice {
    const char* name;
    std::vector<std::string> taps;
};
const ContinueChoice kContinueChoices[] = {
    {"coins", {"ContinueInfo/BuyButton"}},
    {"ad", {"AdsPivot/AdButton"}},
    // The decline, then the lose-a-life panel's own dismissal.
    {"no", {"DismissButton", "DismissButton"}},
};

struct VictoryChoice {
    const char* name;
    PostLevelPlayedAction action;
};
constexpr VictoryChoice kVictoryChoices[] = {
    {"next", PostLevelPlayedAction::NextLevel},
    {"retry", PostLevelPlayedAction::Retry},
    {"exit", PostLevelPlayedAction::Exit},
};

struct Options {
    std::string map;
    int number = -1;
    int seed = 1;
    std::optional<std::string> shots;
    std::vector<std::string> boosters;
    std::vector<const ContinueChoice*> continues;
    PostLevelPlayedAction victory = PostLevelPlayedAction::NextLevel;
    int lives = 5;
    int coins = 900;
    bool retries = false;
    bool json = false;
};

bool ReadWhole(const std::string& text, int low, int high, int& out) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
    out = value;
    return true;
}

std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts(1);
    for (const char c : text) {
        if (c == ',')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

bool ParseOptions(const Arguments& args, Options& out) {
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "level: %s needs a value\n", a.c_str());
                return nullptr;
            }
            return &args[++i];
        };
        const auto refuse = [&](const std::string& text, const char* wants) {
            std::fprintf(stderr, "level: %s wants %s, not %s\n", a.c_str(), wants, board::QuoteForMessage(text).c_str());
            return false;
        };
        if (a == "--seed" || a == "--lives" || a == "--coins") {
            const std::string* text = value();
            if (!text) return false;
            int& target = a == "--seed" ? out.seed : a == "--lives" ? out.lives : out.coins;
            if (!ReadWhole(*text, a == "--seed" ? std::numeric_limits<int>::min() : 0, a == "--seed" ? std::numeric_limits<int>::max() : 1000000, target))
                return refuse(*text, a == "--seed" ? "a whole number" : "a whole number from 0 to 1000000");
        } else if (a == "--shots") {
            const std::string* text = value();
            if (!text) return false;
            out.shots = *text;
        } else if (a == "--auto") {
            out.shots.reset();
        } else if (a == "--boosters") {
            const std::string* text = value();
            if (!text) return false;
            auto items = ParseBoosterList("level", *text);
            if (!items) return false;
            for (const std::string& item : *items)
                if (std::find(std::begin(kStartBoosters), std::end(kStartBoosters), item) == std::end(kStartBoosters))
                    return refuse(item, "start-view boosters (BoosterSuperAim, BoosterSuperQueue, BoosterShield)");
            out.boosters = std::move(*items);
        } else if (a == "--continues") {
            const std::string* text = value();
            if (!text) return false;
            out.continues.clear();
            for (const std::string& word : SplitCommas(*text)) {
                const ContinueChoice* found = nullptr;
                for (const ContinueChoice& c : kContinueChoices)
                    if (word == c.name) found = &c;
                if (!found) return refuse(word, "continue choices (coins, ad, no)");
                out.continues.push_back(found);
            }
        } else if (a == "--victory") {
            const std::string* text = value();
            if (!text) return false;
            const VictoryChoice* found = nullptr;
            for (const VictoryChoice& v : kVictoryChoices)
                if (*text == v.name) found = &v;
            if (!found) return refuse(*text, "next, retry or exit");
            out.victory = found->action;
        } else if (a == "--retries") {
            out.retries = true;
        } else if (a == "--json") {
            out.json = true;
        } else if (a.size() > 1 && a[0] == '-' && !(positional.size() == 1 && std::isdigit(static_cast<unsigned char>(a[1])))) {
            std::fprintf(stderr, "level: unknown option %s (bubbles help level lists the options)\n", board::QuoteForMessage(a).c_str());
            return false;
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() != 2) {
        std::fprintf(stderr, "level: name a map and a level number (bubbles level Main 3)\n");
        return false;
    }
    out.map = positional[0];
    if (!ReadWhole(positional[1], 1, std::numeric_limits<int>::max(), out.number)) {
        std::fprintf(stderr, "level: the level number wants a whole number from 1, not %s\n", board::QuoteForMessage(positional[1]).c_str());
        return false;
    }
    return true;
}

using namespace play_stand_ins;

// The caller of the play: lives consumed, retries as asked, and the victory screen's choice.
class CommandContext final : public IPlayFlowContext {
public:
    CommandContext(bool retries, PostLevelPlayedAction victory, std::string description)
        : retries_(retries), victory_(victory), description_(std::move(description)) {}
    bool ConsumesNormalLives() const override { return true; }
    bool AllowRetries() const override { return retries_; }
    bool SkipLevelStartView() const override { return false; }
    Fibers::Coroutine ShowVictoryScreenAndChooseAction(std::shared_ptr<ILevelAttempt>, Fibers::EnumeratorResult<PostLevelPlayedAction> chosen) override {
        // Asked once: a retried level's next victory goes on to the next level.
        chosen.Set(victory_);
        victory_ = PostLevelPlayedAction::NextLevel;
        co_return;
    }
    std::string GetLevelDescriptionForEndUser() const override { return description_; }

private:
    bool retries_;
    PostLevelPlayedAction victory_;
    std::string description_;
};

std::string Names(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : ",") + item;
    return out.empty() ? "none" : out;
}

// The run: the engine with the level screen's classes, the maps' databases and the play flow
// composed over the stand-ins above.
class LevelRun {
public:
    explicit LevelRun(const Options& options) : options_(options), levelScope_(levelContext_), pieceScope_(pieceContext_) {}
    ~LevelRun() {
        if (OmbrelUI::UIViewManager::Instance()) OmbrelUI::UIViewManager::Instance()->CloseAll();
        flow_.reset();
        play_.runnerIds.reset();
        ManagerRepository::Reset();
        gameview::GameView::SetEnvironment(nullptr);
        effects::EffectPool::Instance.reset();
        effects::EffectPoolSettings::ResetInstance();
        engine::Time::SetTimeScale(1.0f);
        levels::ResetLevelData();
    }

    // 2 with one line printed when the engine, the map or the level cannot be had.
    int Open() {
        board::PrepareHeadlessEngine(engine_, kDataDir);
        auto& registry = engine_.registry();
        RegisterHeadlessPlayComponents(registry);
        pieceContext_.levelVisuals = std::make_shared<board::LevelVisuals>(board::LoadTuningAsset<board::LevelVisuals>(kDataDir).asset);
        pieceContext_.cosmeticRandom = std::make_shared<VantrelModules::Random::SeededRandom>(options_.seed);
        std::vector<std::string> problems;
        database_ = board::LoadPieceDatabase(kDataDir, problems);
        if (!database_) {
            std::fprintf(stderr, "level: %s\n", problems.empty() ? "the piece database could not be read" : problems.front().c_str());
            return 2;
        }
        effects::EffectPool::CreateInstance(false);

        levels::LevelDatabaseClassRegistry classes;
        powers::RegisterEndlessChallengeLevelDatabase(classes);
        levels::RegisterStandInLevelDatabases(classes);
        databases_ = levels::LevelDatabaseSystemBuilder(nullptr, nullptr).Build(std::move(classes));
        return FindLevel() ? 0 : 2;
    }

    // The exit status: 0 when the flow ran to its end, 3 when it stopped.
    int Play() {
        Compose();
        const std::string where = options_.map + " " + std::to_string(options_.number);
        Print("level " + where + "  asset " + level_->LevelAssetName() + "  seed " + std::to_string(options_.seed),
              "{\"level\":" + JsonString(where) + ",\"asset\":" + JsonString(level_->LevelAssetName()) + ",\"seed\":" +
                  std::to_string(options_.seed) + "}");
        flow_ = play_.flowFactory->CreateCorePlayFlow(*level_, context_);
        Watch();
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(std::static_pointer_cast<Fibers::IFiberRunnable>(flow_));
        engine::Ref<engine::Component> seen;
        std::vector<std::string> pending;
        int wait = 0;
        for (int frame = 0; frame < kMaxFrames; ++frame) {
            engine_.Step(kFrame);
            // Before the flow's step: a turn that ended the level is printed ahead of the attempt's end.
            FinishTurn();
            fiber.Step();
            PrintNewEvents();
            if (fiber.IsTerminated()) break;
            OmbrelUI::IUIView* top = play_.manager->GetTopLayerView();
            auto* start = dynamic_cast<FBWLevelStartView*>(top);
            const ShownOffer offer = OfferOnTop(top);
            engine::Component* shown = start ? static_cast<engine::Component*>(start) : offer.view;
            const bool open = start ? !start->IsClosing() : offer && !offer.view->IsClosing();
            if (shown && open) {
                if (seen.Get() != shown) {
                    seen = engine::Ref<engine::Component>(shown);
                    wait = kTapGap;
                    pending = start ? StartTaps() : OfferTaps(offer.death);
                    consequenceShown_ = false;
                }
                if (offer && !consequenceShown_ && offer.view->GetComponentInChildren<LoseLiveConsequenceDisplay>(false)) {
                    consequenceShown_ = true;
                    Print("offer " + std::to_string(offers_) + "  lose-a-life shown", "{\"offer\":" + std::to_string(offers_) + ",\"loseALifeShown\":true}");
                }
                // An answer that left the offer open (coins too few for the continue) is
                // followed by a decline, as a player would back out.
                if (offer && pending.empty() && --wait <= -kAnswerWait) {
                    pending = kContinueChoices[2].taps;
                    wait = kTapGap;
                    Print("offer " + std::to_string(offers_) + "  still open, declined",
                          "{\"offer\":" + std::to_string(offers_) + ",\"stillOpen\":true,\"choice\":\"no\"}");
                }
                if (!pending.empty() && --wait <= 0) {
                    engine::Component& root = start ? static_cast<engine::Component&>(*start->Dialog()) : *offer.view;
                    if (!Click(root, pending.front())) {
                        std::fprintf(stderr, "level: the view has no button %s\n", pending.front().c_str());
                        return 3;
                    }
                    pending.erase(pending.begin());
                    wait = kTapGap;
                }
                continue;
            }
            if (!shown && !turnPending_ && !Shoot()) return 3;
        }
        if (!fiber.IsTerminated()) {
            std::fprintf(stderr, "level: the play flow did not end\n");
            return 3;
        }
        PrintFinal();
        return 0;
    }

private:
    bool FindLevel() {
        const auto collection = levels::ILevelDatabaseCollection::Current();
        const auto database = collection ? collection->GetLevelDatabase(levels::MapIdentifier(options_.map)) : nullptr;
        if (!database) {
            std::string maps;
            for (const levels::MapDatabaseClass& map : levels::kMapDatabaseClasses)
                if (collection && collection->GetLevelDatabase(levels::MapIdentifier(std::string(map.mapId))))
                    maps += (maps.empty() ? "" : ", ") + std::string(map.mapId);
            std::fprintf(stderr, "level: no map named %s (maps: %s)\n", board::QuoteForMessage(options_.map).c_str(), maps.c_str());
            return false;
        }
        // The level the map shows with that number; a gate sharing it is no level to play.
        int highest = 0;
        std::string why;
        for (int i = 0; i < database->NumberOfAvailableLevels(); ++i) {
            levels::LevelProxy proxy = database->GetLevel(i);
            highest = std::max(highest, proxy.HumanNumber());
            if (proxy.HumanNumber() != options_.number) continue;
            try {
                board::DatabaseLevelProxy loaded(proxy);
            } catch (const std::exception& error) {
                why = error.what();
                continue;
            }
            level_ = proxy;
            return true;
        }
        if (!why.empty())
            std::fprintf(stderr, "level: %s %d: %s\n", options_.map.c_str(), options_.number, why.c_str());
        else
            std::fprintf(stderr, "level: map %s has levels 1 to %d, not %d\n", options_.map.c_str(), highest, options_.number);
        return false;
    }

    void Compose() {
        play_.Compose(database_, options_.seed, options_.boosters, options_.coins, options_.lives, engine_, kFrame);
        // The game view starts the level-completed sequence as the session gets ready for its
        // aftermath, and its first step may send a ball out at once: the balls left are read just
        // before, by a listener subscribed ahead of the view's.
        *play_.sessionCreated = [this](board::LevelSession& created) {
            aftermathBalls_ = -1;
            aftermath_ = created.StateChanged().Subscribe([this](board::LevelSession& s) {
                if (s.IsReadyForAftermath() && aftermathBalls_ < 0) aftermathBalls_ = s.BallQueue() ? s.BallQueue()->BallsLeft() : 0;
            });
        };
        levelAnalytics_ = BuildLevelAnalytics(analytics_, nullptr, *play_.flowEvents, nullptr, play_.coins);
    }

    void Print(const std::string& text, const std::string& json) const {
        std::printf("%s\n", options_.json ? json.c_str() : text.c_str());
    }

    // One line per flow event, from the flow's own hooks.
    void Watch() {
        (void)flow_->StartViewInitializedHook().Register([this](levels::LevelProxy, bool retrying) {
            retrying_ = retrying;
            return Fibers::Coroutine();
        });
        (void)flow_->LevelStartedHook().Register([this](AttemptPtr attempt) {
            ++attempts_;
            const std::string id = attempt->LevelSession()->SessionId();
            std::vector<std::string> ids;
            if (const auto chosen = play_.preGameBoosters->GetPreGameSelectedBoosters())
                for (const BoosterInfo& b : *chosen) ids.push_back(b.id);
            Print("session " + std::to_string(attempts_) + "  id " + id + "  retry " + (retrying_ ? "yes" : "no") + "  boosters " + Names(ids),
                  "{\"session\":" + std::to_string(attempts_) + ",\"id\":" + JsonString(id) + ",\"retry\":" + (retrying_ ? "true" : "false") +
                      ",\"boosters\":" + JsonString(Names(ids)) + "}");
            return Fibers::Coroutine();
        });
        (void)flow_->LevelContinuedHook().Register([this](AttemptPtr, KeepPlayingResult k) {
            Print("continued  type " + k.continueType + "  moves " + std::to_string(k.moves),
                  "{\"continued\":" + JsonString(k.continueType) + ",\"moves\":" + std::to_string(k.moves) + "}");
            return Fibers::Coroutine();
        });
        (void)flow_->LevelEndedHook().Register([this](AttemptPtr a) {
            const board::LevelSession* session = play_.current->GetCurrentLevelSession().get();
            const int points = session ? session->Points : 0;
            Print(std::string("attempt ") + ToString(a->FinalEndState()) + "  points " + std::to_string(points),
                  std::string("{\"attempt\":\"") + ToString(a->FinalEndState()) + "\",\"points\":" + std::to_string(points) + "}");
            return Fibers::Coroutine();
        });
        (void)flow_->ResultsShownHook().Register([this](std::shared_ptr<ICorePlayFlow>, PostLevelPlayedAction action) {
            Print(std::string("victory ") + ToString(action), std::string("{\"victory\":\"") + ToString(action) + "\"}");
            return Fibers::Coroutine();
        });
    }

    std::vector<std::string> StartTaps() const {
        std::vector<std::string> taps;
        for (std::size_t i = 0; i < std::size(kStartBoosters); ++i)
            if (std::find(options_.boosters.begin(), options_.boosters.end(), kStartBoosters[i]) != options_.boosters.end())
                taps.push_back("BoosterButtons/Button" + std::to_string(i));
        taps.push_back("ButtonPlay");
        Print("start view  boosters " + Names(options_.boosters), "{\"startView\":" + JsonString(Names(options_.boosters)) + "}");
        return taps;
    }

    // The next scripted answer; declined once the script runs out. The death-triggered offer has
    // no video: coins buy the shield, anything else declines.
    std::vector<std::string> OfferTaps(bool death) {
        const ContinueChoice* choice = &kContinueChoices[2];
        if (offers_ < options_.continues.size()) choice = options_.continues[offers_];
        ++offers_;
        const bool buys = choice == &kContinueChoices[0];
        if (death && !buys && choice != &kContinueChoices[2]) choice = &kContinueChoices[2];
        Print("offer " + std::to_string(offers_) + (death ? "  death piece" : "") + "  choice " + choice->name,
              "{\"offer\":" + std::to_string(offers_) + (death ? ",\"deathPiece\":true" : "") + ",\"choice\":\"" + choice->name + "\"}");
        if (!death) return choice->taps;
        if (buys) return {kDeathOfferBuy};
        return {kDeathOfferDecline, kDeathOfferDecline};
    }

    // The analytics events logged since the last frame, each with its session id.
    void PrintNewEvents() {
        for (; eventsPrinted_ < analytics_->events.size(); ++eventsPrinted_) {
            const auto& record = analytics_->events[eventsPrinted_];
            const std::string id = record.Param("LevelSessionId").value_or("-");
            Print("event " + record.EventName + "  session " + id,
                  "{\"event\":" + JsonString(record.EventName) + ",\"session\":" + JsonString(id) + "}");
        }
    }

    gameview::GameView* ReadyView() { return readyView_.Of(*flow_); }

    // Fires the next shot when one may go; false when the shot script cannot be read.
    bool Shoot() {
        gameview::GameView* view = ReadyView();
        if (!view) return true;
        auto game = std::dynamic_pointer_cast<PlayLevelImplementation>(flow_->GameImplementation());
        board::LevelSession& session = *game->Session();
        auto* turn = dynamic_cast<board::TurnLogic*>(session.TurnLogic());
        if (!turn || !session.IsPlaying() || session.IsTurnResolving || turn->FloatersAreAnimating() || BossBusy(*view, session)) return true;
        if (turn != tallied_) {
            tallied_ = turn;
            tallySubscriptions_ = engine::Subscriptions();
            tally_.Watch(*turn, tallySubscriptions_);
        }
        const engine::Vector2 muzzle = board::MuzzleBelowLowestPiece(*view->Board());
        float angle = 0.0f;
        if (shotIndex_ < shots_.size()) {
            angle = shots_[shotIndex_++].angle;
        } else {
            angle = board::AutoAimer(session, *view->Board(), *turn).ChooseAngle(muzzle);
        }
        tally_.StartTurn();
        turnSession_ = &session;
        turnBoard_ = view->Board();
        pointsBefore_ = session.Points;
        ball_ = session.GetNextPieceToShoot();
        angle_ = angle;
        turnPending_ = true;
        play_.cannon.Fire(muzzle, angle);
        return true;
    }

    // A boss between its stages, or on its way after a hit: the next shot waits for it.
    static bool BossBusy(gameview::GameView& view, const board::LevelSession& session) {
        const powers::BossLevelController* boss = view.Boss();
        return boss && boss->IsBusy() && !session.IsLevelFailed();
    }

    // Prints the turn once it has settled, or drops it when its session went away. A turn that won
    // the level waits for the bonus round, the view's level-completed sequence, and prints it
    // with the balls the session had left as it got ready for its aftermath, as `play` does.
    void FinishTurn() {
        if (!turnPending_) return;
        auto game = std::dynamic_pointer_cast<PlayLevelImplementation>(flow_->GameImplementation());
        board::LevelSession* session = game ? game->Session().get() : nullptr;
        if (session != turnSession_) {
            turnPending_ = false;
            bonusPending_ = false;
            return;
        }
        if (bonusPending_) {
            if (!session->IsLevelEnded()) return;
            turnPending_ = false;
            bonusPending_ = false;
            if (session->IsLevelCompleted()) {
                board::CountBonusRound(bonus_, tally_, session->Points - pointsBeforeBonus_);
                report_.bonus = bonus_;
            }
            PrintTurn(report_, options_.json);
            return;
        }
        auto* turn = dynamic_cast<board::TurnLogic*>(session->TurnLogic());
        gameview::GameView* view = ReadyView();
        if (!turn || session->IsTurnResolving || turn->FloatersAreAnimating() || (view && BossBusy(*view, *session))) return;
        report_ = board::ReportTurn(*session, *turn, *turnBoard_, tally_, ball_, angle_, ++turns_, pointsBefore_);
        const bool won = aftermathBalls_ >= 0 && (session->IsReadyForAftermath() || session->IsLevelCompleted());
        if (!won) {
            turnPending_ = false;
            PrintTurn(report_, options_.json);
            return;
        }
        report_.movesLeft = aftermathBalls_;
        bonus_ = board::BonusReport{};
        bonus_.balls = std::max(0, aftermathBalls_);
        bonus_.inked = session->IsDeathTriggered && !session->ShieldActive;
        pointsBeforeBonus_ = session->Points;
        tally_.StartBonusRound();
        bonusPending_ = true;
    }

    void PrintFinal() const {
        const AttemptPtr attempt = flow_->FinalLevelAttempt();
        const char* state = attempt ? ToString(attempt->FinalEndState()) : "none";
        const char* action = ToString(flow_->FinalPostLevelAction());
        Print(std::string("final ") + action + "  attempt " + state + "  sessions " + std::to_string(attempts_) + "  offers " +
                  std::to_string(offers_) + "  lives " + std::to_string(play_.lives->lives) + "  coins " + std::to_string(play_.coins->Coins()) +
                  "  level " + options_.map + " " + std::to_string(options_.number) + "  seed " + std::to_string(options_.seed),
              std::string("{\"final\":\"") + action + "\",\"attempt\":\"" + state + "\",\"sessions\":" + std::to_string(attempts_) +
                  ",\"offers\":" + std::to_string(offers_) + ",\"lives\":" + std::to_string(play_.lives->lives) + ",\"coins\":" +
                  std::to_string(play_.coins->Coins()) + ",\"map\":" + JsonString(options_.map) + ",\"index\":" + std::to_string(options_.number) +
                  ",\"seed\":" + std::to_string(options_.seed) + "}");
    }

public:
    std::vector<board::ShotCommand> shots_;

private:
    const Options& options_;
    engine::Engine engine_;
    board::LevelContext levelContext_;
    board::LevelContext::Scope levelScope_;
    board::PieceContext pieceContext_;
    board::PieceContext::Scope pieceScope_;
    core::reflection::ScopedRegistry typeRegistry_;
    std::shared_ptr<const board::PieceDatabase> database_;
    std::shared_ptr<levels::LevelDatabaseSystem> databases_;
    std::optional<levels::LevelProxy> level_;

    HeadlessPlay play_{options_.lives, options_.json};
    std::shared_ptr<runtime::util::ManualDeviceClock> clock_ = std::make_shared<runtime::util::ManualDeviceClock>();
    runtime::util::ScopedDeviceClock scopedClock_{clock_};
    std::shared_ptr<CommandContext> context_ =
        std::make_shared<CommandContext>(options_.retries, options_.victory, "Level " + std::to_string(options_.number));
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics_ = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<LevelAnalytics> levelAnalytics_;
    std::shared_ptr<ICorePlayFlow> flow_;

    ReadyGameView readyView_;
    std::size_t shotIndex_ = 0;
    board::ShotTally tally_;
    board::TurnLogic* tallied_ = nullptr;
    engine::Subscriptions tallySubscriptions_;
    bool turnPending_ = false;
    // The winning turn, waiting for its bonus round.
    bool bonusPending_ = false;
    board::TurnReport report_;
    board::BonusReport bonus_;
    int pointsBeforeBonus_ = 0;
    // The balls left as the session got ready for its aftermath; -1 before.
    int aftermathBalls_ = -1;
    engine::Subscription aftermath_;
    board::LevelSession* turnSession_ = nullptr;
    board::GameBoard* turnBoard_ = nullptr;
    int pointsBefore_ = 0;
    board::PieceId ball_{};
    float angle_ = 0.0f;
    int turns_ = 0;
    int attempts_ = 0;
    std::size_t offers_ = 0;
    std::size_t eventsPrinted_ = 0;
    bool consequenceShown_ = false;
    bool retrying_ = false;
};

}  // namespace

int RunLevel(const Arguments& args) {
    Options options;
    if (!ParseOptions(args, options)) return 2;
    try {
        std::vector<board::ShotCommand> shots;
        if (options.shots) {
            board::ShotScriptParse script = board::ShotScript::Load(*options.shots);
            std::vector<std::string> problems = std::move(script.errors);
            for (const board::ShotCommand& command : script.commands)
                if (command.kind != "aim") problems.push_back("line " + std::to_string(command.line) + ": only angles are played here, not '" + command.kind + "'");
            if (!problems.empty()) {
                std::fprintf(stderr, "level: %s\n", problems.front().c_str());
                return 2;
            }
            shots = std::move(script.commands);
        }
        LevelRun run(options);
        if (const int code = run.Open(); code != 0) return code;
        run.shots_ = std::move(shots);
        return run.Play();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "level: %s\n", e.what());
        return 3;
    }
}

}  // namespace apps
