// `bubbles map [--levels N] [--prefs DIR] [--seed N]`: the shipped main map shown headless by the
// main map flow, its farthest dot tapped, each level played through the real play flow by the
// aimer, the result view closed with NextLevel, and the post-level sequence walking the avatar and
// opening the next level (or the gate flow) by itself. The progression and the inventory are kept
// in the stored preferences of --prefs, so a second run continues where the first stopped. The
// game synchronises with the game web service, started in-process (its state kept in --prefs too),
// at boot and before every change to the map; the last line tells what the service holds.
#include "apps/Commands.h"
#include "apps/MapCloud.h"
#include "apps/MapRun.h"
#include "apps/PlayStandIns.h"
#include "apps/player/MapPlayer.h"
#include "game/powers/boss/BossLevelController.h"

#include "core/game/GameSessionConfig.h"
#include "core/reflection/Constants.h"
#include "core/game/GameSessionManager.h"
#include "game/boot/Boot.h"
#include "game/boot/glue/GlueSections.h"
#include "game/screens/placements/PopupConfig.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "game/boot/BootRegistration.h"
#include "game/boot/RegisterGameTypes.h"
#include "game/boot/RunReset.h"
#include "game/levels/LevelMetaData.h"
#include "game/map/core/LevelVictory.h"
#include "game/map/core/MainMapButtonsView.h"
#include "game/map/core/MainRoad.h"
#include "game/map/core/SagaMapView.h"
#include "game/map/features/mainmap/MainMapButtonsViewExtension.h"
#include "game/map/streaming/RegisterMapStreamingTypes.h"
#include "game/map/streaming/content/MapStreamerCollection.h"
#include "game/map/streaming/dots/MapDot.h"
#include "game/map/streaming/segments/MapSegment.h"
#include "engine/rendering/Camera.h"
#include "game/map/victory/VictoryViewsOnScreen.h"
#include "game/presentation/views/LevelResultView.h"
#include "ui/toolkit/elements/UICamera.h"
#include "game/progression/RegisterProgressionTypes.h"
#include "game/progression/gates/GateSystemBuilder.h"
#include "game/progression/mainlevels/MainLevelDatabase.h"
#include "game/progression/mainlevels/MainLevelsSystemBuilder.h"
#include "game/progression/mainlevels/MainProgressionPlayerState.h"
#include "game/screens/flows/FlowStack.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/content/bundles/StandInAssetBundleManager.h"
#include "services/sync/settings/RawJsonSettings.h"
#include "services/sync/settings/RegisterSyncSettingsTypes.h"
#include "services/sync/settings/SettingsRegistry.h"
#include "services/sync/settings/UserSettingsManager.h"
#include "services/web/records/RegisterWebRecordsTypes.h"

#include <filesystem>
#include <system_error>

namespace apps {

namespace {

using namespace play_stand_ins;
namespace Saga = VantrelModules::SagaCore;
namespace MainLevels = VantrelModules::PuzzleGame::MainLevels;
namespace Gates = VantrelModules::PuzzleGame::Gates;
namespace Streaming = VantrelModules::PuzzleGame::MapStreaming;
namespace JSON = VantrelModules::JSON;
using VantrelModules::Foundation::ManagerRepository;

const char* const kMapDataDir = ShippedDataDir();
constexpr float kMapFrame = 1.0f / 60.0f;
// A run that has not stopped after this many frames is taken for a hang (an hour of play).
constexpr int kMapMaxFrames = 60 * 60 * 60;
constexpr int kMapTapGap = 10;
// Frames the map stays idle before the scripted player taps its farthest dot.
constexpr int kIdleBeforeTap = 30;
constexpr int kMapLives = 99;

bool ReadNumber(const std::string& text, int low, int high, int& out) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
    out = value;
    return true;
}

bool ParseMapOptions(const Arguments& args, MapOptions& out) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a != "--levels" && a != "--prefs" && a != "--seed") {
            std::fprintf(stderr, "map: unknown option %s (bubbles help map lists the options)\n", board::QuoteForMessage(a).c_str());
            return false;
        }
        if (i + 1 >= args.size()) {
            std::fprintf(stderr, "map: %s needs a value\n", a.c_str());
            return false;
        }
        const std::string& text = args[++i];
        if (a == "--prefs") {
            if (text.empty()) {
                std::fprintf(stderr, "map: --prefs wants a folder\n");
                return false;
            }
            out.prefs = text;
        } else if (a == "--levels" ? !ReadNumber(text, 1, 1000, out.levels)
                                   : !ReadNumber(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), out.seed)) {
            std::fprintf(stderr, "map: %s wants %s, not %s\n", a.c_str(), a == "--levels" ? "a whole number from 1 to 1000" : "a whole number",
                         board::QuoteForMessage(text).c_str());
            return false;
        }
    }
    return true;
}

// The boot of a `bubbles game` run takes the map's lines; otherwise they are printed.
MapRunBoot* gLines = nullptr;

// The command a line on stderr speaks for.
const char* Who() { return gLines ? "game" : "map"; }

void Say(const std::string& line) {
    if (gLines)
        gLines->Line(line);
    else
        std::printf("%s\n", line.c_str());
}

std::string ItemsText(const std::map<std::string, int>& items) {
    std::string out;
    for (const auto& [id, amount] : items) out += (out.empty() ? "" : ", ") + std::to_string(amount) + " " + id;
    return out.empty() ? "none" : out;
}

// "le" and "lePublic" of the run's store, keyed as the game keys them.
class StoredProgression final : public MainLevels::IMainProgressionDataProvider {
public:
    explicit StoredProgression(Vantrel::IUserSettings& store) : store_(store) {}
    std::shared_ptr<MainLevels::MainProgressionPersistableState> GetPersistableState() override {
        return store_.GetSettings<MainLevels::MainProgressionPersistableState>();
    }
    void HandleDeveloperCheated() override {}
    void SetPublicFarthestLevelId(int farthestLevelId) override {
        store_.GetSettings<MainLevels::MainProgressionPublicState>()->LatestUnlockedIndex = farthestLevelId;
    }
    void SaveUserSettings() override { store_.SaveLocalSettings(); }
    std::string GetPersistedKeyForLevelProxy(const levels::LevelProxy& level) override { return MainLevels::PersistedLevelKey(level); }

private:
    Vantrel::IUserSettings& store_;
};

// Every level of the database is released.
class AllLevelsReleased final : public MainLevels::ILevelAmountProvider {
public:
    int GetMaxAvailableHumanNumber() override { return 0; }
};

// The gate section of the built-in configuration document; the class defaults when it is missing.
class BuiltInGateSection final : public VantrelModules::Configuration::IConfigurationRepositoryGetter,
                                 public VantrelModules::Configuration::IConfigurationGetterFactory,
                                 public std::enable_shared_from_this<BuiltInGateSection> {
public:
    BuiltInGateSection() {
        const auto text = engine::Resources::LoadText("Configuration/configuration");
        const auto document = text ? JSON::MiniJsonExtensions::hashtableFromJson(text->text) : nullptr;
        const JSON::JsonValue* section = document ? document->find(Gates::GateConfig::SectionName) : nullptr;
        if (section && section->isHashtable())
            if (auto read = JsonSerializer::Decode<std::shared_ptr<Gates::GateConfig>>(JSON::MiniJsonExtensions::toJson(*section))) gate = read;
    }
    core::reflection::Value GetConfig(const core::reflection::TypeInfo* sectionClass) override {
        if (sectionClass == core::reflection::TypeOf<Gates::GateConfig>()) return core::reflection::Value::From(gate);
        return {};
    }
    std::shared_ptr<VantrelModules::Configuration::IConfigurationRepositoryGetter> RepositoryGetter() override { return shared_from_this(); }
    std::shared_ptr<Gates::GateConfig> gate = std::make_shared<Gates::GateConfig>();
};

// The leaderboards: nobody is signed in, so no friend has a score; a submission is kept.
class LocalLeaderboards final : public Saga::ILeaderboards {
public:
    void SubmitScore(int score, int leaderboard) override { best[leaderboard] = std::max(best[leaderboard], score); }
    std::vector<Vantrel::CloudScore> GetCachedCloudScores(int) override { return {}; }
    Fibers::Coroutine UpdateCachedCloudScoresCr(int) override { co_return; }
    std::map<int, int> best;
};

class SignedOut final : public Saga::ILoginState, public Saga::IAccount {
public:
    bool IsLoggedIn() override { return false; }
    std::optional<VantrelModules::VantrelCloud::Api::CloudUser> GetCloudUser() override { return std::nullopt; }
    bool HasValidCloudDevice() override { return false; }
    std::string GetCloudDeviceId() override { return ""; }
};

// The views after a level: the shipped result view on screen (the scripted player taps its next
// button); the gate's message box is closed with its button.
class ScriptedResultViews final : public Saga::IVictoryViews {
public:
    explicit ScriptedResultViews(OmbrelUI::UIViewManager& manager) : screen_(manager) {}
    bool IsGamePlay(const ILevelAttempt& attempt) override { return screen_.IsGamePlay(attempt); }
    bool SessionAskedToSkipLevelResult(const ILevelAttempt& attempt) override { return screen_.SessionAskedToSkipLevelResult(attempt); }
    Fibers::Coroutine FadeFrontFillIn(float seconds) override { return screen_.FadeFrontFillIn(seconds); }
    Fibers::Coroutine ShowLevelLeaderboard(levels::LevelProxy level, Saga::CloudScores scores) override {
        return screen_.ShowLevelLeaderboard(std::move(level), std::move(scores));
    }
    Fibers::Coroutine ShowLevelResult(std::shared_ptr<ILevelAttempt> attempt, Fibers::EnumeratorResult<PostLevelPlayedAction> result) override {
        return screen_.ShowLevelResult(std::move(attempt), std::move(result));
    }
    void ShowGateVictoryBackground() override {}
    Fibers::Coroutine ShowMessageBoxAndWait(std::string title, std::string, std::string button) override {
        Say("message box  " + title + "  closed " + button);
        co_return;
    }

private:
    Saga::VictoryViewsOnScreen screen_;
};

// The inventory as the game stores it: "in" holds the count of every item by id under "it". A gift
// is granted and saved in its first step, then opened a frame later.
class StoredInventoryGifts final : public Saga::IGiftPresenter {
public:
    explicit StoredInventoryGifts(Vantrel::IUserSettings& store) : store_(store) {}
    Fibers::Coroutine GivePresent(std::vector<game::ItemAmount> items, std::string title, std::string, bool, std::string, std::string) override {
        return Give(this, std::move(items), std::move(title));
    }
    std::map<std::string, int> Inventory() {
        if (const auto typed = Typed()) return typed->items;
        std::map<std::string, int> counts;
        const JSON::JsonValue* items = Tree() ? (*Tree())->find("it") : nullptr;
        if (items && items->isHashtable())
            for (const auto& [id, amount] : *items->asHashtable()) counts[id] = amount.tryInt().value_or(0);
        return counts;
    }

private:
    // A booted game's store holds the inventory's object by its class; the map command's, raw.
    std::shared_ptr<Fablewick::InventoryPersistableState> Typed() {
        return std::dynamic_pointer_cast<Fablewick::InventoryPersistableState>(store_.GetSettingsForKey("in"));
    }
    const JSON::HashtablePtr* Tree() {
        auto raw = std::dynamic_pointer_cast<Vantrel::RawJsonSettings>(store_.GetSettingsForKey("in"));
        return raw ? &raw->Tree() : nullptr;
    }
    static Fibers::Coroutine Give(StoredInventoryGifts* self, std::vector<game::ItemAmount> items, std::string title) {
        std::map<std::string, int> given;
        for (const game::ItemAmount& item : items) given[item.ItemId] += item.Amount;
        if (const auto typed = self->Typed()) {
            for (const auto& [id, amount] : given) typed->items[id] += amount;
        } else {
            const JSON::HashtablePtr* tree = self->Tree();
            if (!tree) throw std::logic_error("the store holds no inventory");
            JSON::JsonValue* counts = (*tree)->find("it");
            if (!counts || !counts->isHashtable()) {
                (*tree)->set("it", JSON::JsonValue::NewHashtable());
                counts = (*tree)->find("it");
            }
            for (const auto& [id, amount] : given) {
                const JSON::JsonValue* held = counts->asHashtable()->find(id);
                counts->asHashtable()->set(id, JSON::JsonValue((held ? held->tryInt().value_or(0) : 0) + amount));
            }
        }
        self->store_.SaveLocalSettings();
        Say("gift " + title + "  " + ItemsText(given) + "  inventory " + ItemsText(self->Inventory()));
        co_yield nullptr;
    }
    Vantrel::IUserSettings& store_;
};

// The placements belong to features this build does not run: every placement passes at once.
class NoPlacements final : public placements::IPlacementRunner {
public:
    Fibers::Coroutine Run(const placements::BreakablePlacementIdentifier&, Fibers::EnumeratorResult<bool>) override { return {}; }
    Fibers::Coroutine Run(const placements::NonBreakablePlacementIdentifier&) override { return {}; }
    void SetOverrideCategoryViewLimit(placements::PlacementCategory, int) override {}
    void RemoveOverrideCategoryViewLimit(placements::PlacementCategory) override {}
    std::string RunningPlacementId() const override { return ""; }
};

class SessionsOnTheMap final : public game::GameSessionManager::IGameSessionManagerProvider {
public:
    explicit SessionsOnTheMap(std::shared_ptr<screens::FlowStack> flows) : flows_(std::move(flows)) {}
    std::shared_ptr<game::GameSessionConfig> Configuration() override { return config_; }
    bool IsOnAMap() override { return dynamic_cast<Saga::MapFlow*>(flows_->Top().get()) != nullptr; }

private:
    std::shared_ptr<screens::FlowStack> flows_;
    std::shared_ptr<game::GameSessionConfig> config_ = std::make_shared<game::GameSessionConfig>();
};

// Holds the full screen in place of the flows ended at shutdown, so none outlives the manager.
class NoScreenOwner final : public screens::IFullScreenOwner {
public:
    Fibers::Coroutine ScreenAcquired() override { return {}; }
    void ScreenLost() override {}
    void ScreenReady() override {}
};

class MapRun {
public:
    MapRun(const MapOptions& options, MapRunBoot* boot)
        : options_(options), boot_(boot), levelScope_(levelContext_), pieceScope_(pieceContext_) {
        gLines = boot;
    }
    ~MapRun() {
        gLines = nullptr;
        if (flows_) flows_->TerminateAll();
        if (play_.screens) play_.screens->PrepareStackWithoutNotifications({std::make_shared<NoScreenOwner>()});
        mapFlow_.reset();
        playFlow_.reset();
        // Leaves the screen changes and keeps the player's record before the store goes.
        if (cloud_) cloud_->Close();
        if (OmbrelUI::UIViewManager::Instance()) OmbrelUI::UIViewManager::Instance()->CloseAll();
        saga_.reset();
        play_.runnerIds.reset();
        placements::MapPopupManager::ResetInstance();
        game::GameSessionManager::ResetInstance();
        progression_.reset();
        gates_.reset();
        MainLevels::MainProgressionManager::ResetInstance();
        Gates::GateManager::ResetInstance();
        ManagerRepository::Reset();
        gameview::GameView::SetEnvironment(nullptr);
        effects::EffectPool::Instance.reset();
        effects::EffectPoolSettings::ResetInstance();
        engine::Time::SetTimeScale(1.0f);
        store_.reset();
        levels::ResetLevelData();
        ::JsonSerializer::Reset();
        Constants::ResetToDefaults();
        VantrelPrefStore::ResetForNewRun();
        // The boot's own statics, while the engine still runs, so another run in this process starts afresh.
        if (boot_) Fablewick::ResetGameForNewRun();
    }

    // 2 with one line printed when the data or the preferences folder cannot be had.
    int Open() {
        board::PrepareHeadlessEngine(engine_, kMapDataDir);
        if (options_.prefs) {
            std::error_code error;
            std::filesystem::create_directories(*options_.prefs, error);
            if (error || !std::filesystem::is_directory(*options_.prefs)) {
                std::fprintf(stderr, "%s: the preferences folder %s cannot be made\n", Who(), board::QuoteForMessage(*options_.prefs).c_str());
                return 2;
            }
            VantrelPrefStore::ResetForNewRun();
            engine_.application().persistentDataPath = *options_.prefs;
            VantrelPrefStore::EnsureConfigured();
        }
        auto& registry = engine_.registry();
        if (boot_) Fablewick::RegisterBootComponents(registry);
        RegisterHeadlessPlayComponents(registry);
        Streaming::RegisterMapStreamingComponents(registry);
        Saga::RegisterSagaMapViews(registry);
        Saga::RegisterMainMapButtonsView(registry);
        Saga::RegisterMainMapButtonsComponents(registry);

        ::JsonSerializer::Reset();
        if (boot_) {
            // The first scene's composers need every library's types.
            Fablewick::RegisterGameTypes(typeRegistry_.Get());
        } else {
            VantrelModules::VantrelCloud::Api::RegisterWebRecordsTypes(typeRegistry_.Get());
            Vantrel::RegisterSyncSettingsTypes(typeRegistry_.Get());
            game::ItemAmount::Describe(typeRegistry_.Get());
            VantrelModules::PuzzleGame::RegisterProgressionTypes(typeRegistry_.Get());
        }
        // The stored preferences are signed with the shared game secret of the build's constants.
        if (!boot_) Constants::Describe(typeRegistry_.Get());
        Constants::LoadSettings(kMapDataDir);
        sections_ = std::make_shared<BuiltInGateSection>();

        pieceContext_.levelVisuals = std::make_shared<board::LevelVisuals>(board::LoadTuningAsset<board::LevelVisuals>(kMapDataDir).asset);
        pieceContext_.cosmeticRandom = std::make_shared<VantrelModules::Random::SeededRandom>(options_.seed);
        std::vector<std::string> problems;
        pieces_ = board::LoadPieceDatabase(kMapDataDir, problems);
        if (!pieces_) {
            std::fprintf(stderr, "%s: %s\n", Who(), problems.empty() ? "the piece database could not be read" : problems.front().c_str());
            return 2;
        }
        effects::EffectPool::CreateInstance(false);

        // A booted game reads the level databases through the composed module.
        if (boot_) return 0;
        levels::LevelDatabaseClassRegistry classes;
        VantrelModules::PuzzleGame::RegisterProgressionLevelDatabases(classes);
        levels::RegisterStandInLevelDatabases(classes);
        databases_ = levels::LevelDatabaseSystemBuilder(nullptr, nullptr).Build(std::move(classes));
        return MainDatabaseRead() ? 0 : 2;
    }

    bool MainDatabaseRead() const {
        const auto collection = levels::ILevelDatabaseCollection::Current();
        if (collection && collection->GetLevelDatabase(kMain)) return true;
        std::fprintf(stderr, "%s: the main map's level database could not be read\n", Who());
        return false;
    }

    // The exit status: 0 when the scripted player played its levels or reached the map's end, 3
    // when the run stopped.
    int Play() {
        if (boot_) {
            if (!boot_->OpenFirstScene(MapRunParts{engine_, flows_, play_.screens, play_.current, clock_})) return 3;
            if (!MainDatabaseRead()) return 2;
        }
        ComposePlay();
        if (cloud_ && !cloud_->Compose(engine_, play_.screens, play_.viewManagerHandle, ProgressionSettings(), analytics_)) return 2;
        ComposeMap();
        const auto database = progression_->GetDatabase();
        int gates = 0;
        for (int i = 0; database && i < database->NumberOfAvailableLevels(); ++i) gates += database->GetGateIndex(i) >= 0 ? 1 : 0;
        const int dots = database ? database->NumberOfAvailableLevels() : 0;
        Say("map Main  dots " + std::to_string(dots) + "  gates " + std::to_string(gates) + "  farthest dot " +
            std::to_string(progression_->GetFarthestUnlockedLevelIndex()) + "  inventory " + ItemsText(gifts_->Inventory()) + "  seed " +
            std::to_string(options_.seed));
        if (boot_) {
            boot_->Composed(MapRunComposed{play_.levelSessions, progression_, mapFlow_, play_.flowEvents.get()});
            return PlayBooted();
        } else {
            // Start-up completes as the main map is asked for: the session's first synchronisation.
            cloud_->BootCompleted();
            flows_->Push(mapFlow_);
        }

        engine::Ref<engine::Component> seen;
        std::vector<std::string> pending;
        int wait = 0;
        int idle = 0;
        bool shown = false;
        bool buttonsShown = false;
        for (int frame = 0; frame < kMapMaxFrames; ++frame) {
            engine_.Step(kMapFrame);
            if (boot_ && !boot_->AfterFrame()) return 3;
            if (boot_ && !boot_->MapHandedOver()) continue;
            if (!buttonsShown && mapFlow_->ButtonsView() && mapFlow_->ButtonsView()->gameObject()->activeInHierarchy()) {
                buttonsShown = true;
                Say("buttons view shown");
            }
            if (!shown && mapFlow_->IsMapIdle()) {
                shown = true;
                ReportMapShown();
            }
            OmbrelUI::IUIView* top = play_.manager->GetTopLayerView();
            auto* start = dynamic_cast<FBWLevelStartView*>(top);
            const ShownOffer offer = OfferOnTop(top);
            engine::Component* view = start ? static_cast<engine::Component*>(start) : offer.view;
            if (view && (start ? !start->IsClosing() : !offer.view->IsClosing())) {
                idle = 0;
                if (seen.Get() != view) {
                    seen = engine::Ref<engine::Component>(view);
                    wait = kMapTapGap;
                    if (start) {
                        if (!StartViewShown()) return Stop();
                        pending = {"ButtonPlay"};
                    } else {
                        // Out of moves or a death piece: the scripted player never pays, and both
                        // offers name their decline button alike.
                        Say(offer.death ? "offer  death piece  declined" : "offer  declined");
                        ++declined_;
                        pending = {"DismissButton", "DismissButton"};
                    }
                }
                if (!pending.empty() && --wait <= 0) {
                    engine::Component& root = start ? static_cast<engine::Component&>(*start->Dialog()) : *offer.view;
                    if (!Click(root, pending.front())) {
                        std::fprintf(stderr, "%s: the view has no button %s\n", Who(), pending.front().c_str());
                        return 3;
                    }
                    pending.erase(pending.begin());
                    wait = kMapTapGap;
                }
                continue;
            }
            if (auto* result = dynamic_cast<leveldialogs::LevelResultView*>(top); result && !result->IsClosing()) {
                idle = 0;
                if (!TapNextWhenShown(*result)) return 3;
                continue;
            }
            if (playFlow_ && Shoot()) {
                idle = 0;
                continue;
            }
            if (shown && mapFlow_->IsMapIdle() && ++idle >= kIdleBeforeTap) {
                idle = 0;
                const int farthest = progression_->GetFarthestUnlockedLevelIndex();
                if (farthest > progression_->MaxAvailableLevel() || farthest >= dots) {
                    Say("map end  farthest dot " + std::to_string(farthest));
                    return Stop();
                }
                if (!TapDot(farthest)) return 3;
            }
        }
        std::fprintf(stderr, "%s: the run did not stop\n", Who());
        return 3;
    }

private:
    static inline const levels::MapIdentifier kMain{"Main"};

    // The boot's flows hand the screen to the map; the scripted player plays from there.
    class Lines final : public player::MapPlayerListener {
    public:
        explicit Lines(MapRunBoot& boot) : boot_(boot) {}
        void Line(const std::string& line) override { Say(line); }
        void LevelPlayed(const player::PlayedLevel& level) override { boot_.LevelPlayed(level); }

    private:
        MapRunBoot& boot_;
    };

    int PlayBooted() {
        Lines lines(*boot_);
        player::MapPlayer scripted(engine_, *flows_, *play_.manager, *play_.flowEvents, progression_, options_.levels, lines, Who());
        for (int frame = 0; frame < kMapMaxFrames; ++frame) {
            engine_.Step(kMapFrame);
            if (!boot_->AfterFrame()) return 3;
            switch (scripted.AfterFrame()) {
                case player::MapPlayer::State::Playing: continue;
                case player::MapPlayer::State::Done: return Stop();
                case player::MapPlayer::State::Stuck: return 3;
            }
        }
        std::fprintf(stderr, "%s: the run did not stop\n", Who());
        return 3;
    }

    void ComposePlay() {
        play_.Compose(pieces_, options_.seed, {}, 0, kMapLives, engine_, kMapFrame);
        // In a booted game the scripted player shoots by touching the level's own cannon.
        if (boot_) play_.environment->cannon = nullptr;
        if (!boot_) created_ = play_.flowEvents->PlayFlowCreated().Subscribe([this](const std::shared_ptr<ICorePlayFlow>& flow) { Watch(flow); });
    }

    void ComposeMap() {
        auto levelDatabases = levels::ILevelDatabaseCollection::Current();
        if (boot_) {
            // A booted game has its settings store, gates and main progression composed.
            const Fablewick::Boot& boot = boot_->ComposedBoot();
            store_ = std::dynamic_pointer_cast<Vantrel::UserSettingsManager>(boot.GetBuildResult<Vantrel::IUserSettings>());
            gates_ = boot.GetBuildResult<Gates::IGateManager>();
            progression_ = boot.GetBuildResult<MainLevels::IMainProgression>();
        } else {
            store_ = cloud_->Store();
            auto gateSystem = std::static_pointer_cast<Gates::GateSystem>(
                Gates::GateSystemBuilder(std::make_shared<MainLevels::MainProgressionPlayerState>(), levelDatabases, sections_, store_).Build());
            gates_ = gateSystem->GateManager;
            auto mainSystem = std::static_pointer_cast<MainLevels::MainLevelsSystem>(
                MainLevels::MainLevelsSystemBuilder(gates_, std::make_shared<StoredProgression>(*store_), nullptr, levelDatabases,
                                                    std::make_shared<AllLevelsReleased>())
                    .Build());
            progression_ = mainSystem->mainProgression;
        }
        gifts_ = std::make_shared<StoredInventoryGifts>(*store_);

        Saga::SagaCoreClientSystemBuilder::Services client;
        client.leaderboards = leaderboards_;
        client.playFlowEvents = play_.flowEvents.get();
        client.account = signedOut_;
        client.mainProgression = progression_;
        client.views = std::make_shared<ScriptedResultViews>(*play_.manager);
        client.gifts = gifts_;
        clientSystem_ = Saga::SagaCoreClientSystemBuilder(client).Build();

        Saga::SagaCoreDependencies dependencies;
        dependencies.flowStack = flows_;
        dependencies.fullScreenManager = play_.screens;
        dependencies.gateManager = gates_;
        dependencies.account = signedOut_;
        dependencies.analytics = analytics_;
        dependencies.leaderBoards = leaderboards_;
        dependencies.mapContent.mapStreamerCollection =
            Streaming::MapStreamerCollection::Make(std::make_shared<VantrelModules::Content::StandInAssetBundleManager>(), nullptr);
        dependencies.mapContent.farthestUnlockedLevel = [progression = progression_] { return progression->GetFarthestUnlockedLevelIndex(); };
        dependencies.setup = Saga::LoadMapSystemSetup();

        // A booted game made its session manager in composition.
        sessions_ = boot_ && game::GameSessionManager::Instance() ? game::GameSessionManager::Instance()
                                                                  : game::GameSessionManager::CreateInstance(std::make_shared<SessionsOnTheMap>(flows_));
        Saga::MainRoadServices road;
        road.playFlowFactory = play_.flowFactory;
        road.mainProgression = progression_;
        road.mainLevelVictory = clientSystem_.mainLevelVictory;
        road.gateVictory = clientSystem_.gateVictory;
        road.gateConfig = [sections = sections_] { return *sections->gate; };
        if (boot_ && placements::MapPopupManager::Instance())
            road.mainMap.mapPopupManager = placements::MapPopupManager::Instance();
        else
            road.mainMap.mapPopupManager = Saga::MapPopupsSystemBuilder(sessions_).Build().mapPopupManager;
        road.mainMap.gameSessionManager = sessions_;
        if (boot_)
            road.mainMap.popupConfig = [getter = boot_->ComposedBoot()
                                                     .GetBuildResult<VantrelModules::Configuration::IConfigurationGetterFactory>()
                                                     ->GetConfiguration<placements::PopupConfig>()] { return getter->Get(); };
        road.mainMap.placementRunner = std::make_shared<NoPlacements>();
        road.mainMap.viewPresenter = play_.manager;
        road.mainMap.levelDatabases = levelDatabases;
        Saga::UseMainRoad(dependencies, std::move(road));
        saga_ = Saga::SagaCoreSystemBuilder(dependencies).Build();
        mapFlow_ = std::dynamic_pointer_cast<Saga::MainMapFlow>(saga_->mainMapFlowFactory->CreateMainMapFlow());
        walked_ = mapFlow_->AvatarProgressedToDotIndex().Register(std::function<Fibers::Coroutine(int)>([](int dot) {
            Say("walk  to dot " + std::to_string(dot));
            return Fibers::Coroutine();
        }));
    }

    static Vantrel::SettingsRegistry ProgressionSettings() {
        Vantrel::SettingsRegistry registry = Vantrel::SettingsRegistry::Game();
        VantrelModules::PuzzleGame::RegisterProgressionSettings(registry);
        return registry;
    }

    std::string DotText(int dot) {
        const auto database = progression_->GetDatabase();
        if (database && database->GetGateIndex(dot) >= 0) return "gate " + std::to_string(database->GetGateIndex(dot) + 1);
        return "level " + (database ? database->GetLevel(dot).DisplayName() : std::to_string(dot + 1));
    }

    void ReportMapShown() {
        Saga::SagaMapView* view = mapFlow_->GetMapContentController().MapView();
        Streaming::MapStreamer* streamer = view ? view->MapStreamer() : nullptr;
        int dots = 0;
        if (streamer)
            for (const auto& [index, spawner] : streamer->SpawnedObjects())
                if (spawner->SpawnedObject() && spawner->SpawnedObject()->gameObject()->GetComponent<Streaming::MapDotBase>()) ++dots;
        const int segments = view ? static_cast<int>(view->gameObject()->GetComponentsInChildren<Streaming::MapSegment>(true).size()) : 0;
        Say("map shown  segments " + std::to_string(segments) + "  dots placed " + std::to_string(dots) + "  avatar at dot " +
            std::to_string(mapFlow_->GetProgressMarkerDotIndex()));
    }

    // Taps the placed dot of `dot`; false when the map has none there.
    bool TapDot(int dot) {
        Streaming::MapStreamer* streamer = mapFlow_->GetMapContentController().MapView()->MapStreamer();
        for (const auto& [index, spawner] : streamer->SpawnedObjects()) {
            engine::Transform* object = spawner->SpawnedObject();
            auto* placed = object ? object->gameObject()->GetComponent<Streaming::MapDotBase>() : nullptr;
            if (!placed || placed->LevelId() != dot) continue;
            tapped_ = true;
            Say("tap  dot " + std::to_string(dot) + "  " + DotText(dot));
            streamer->DebugMapDotClick(placed);
            return true;
        }
        std::fprintf(stderr, "%s: dot %d is not placed on the map\n", Who(), dot);
        return false;
    }

    // Taps the result view's next button through the pointer once its count-up has ended; false
    // when the view has no next button or no camera sees it.
    bool TapNextWhenShown(leveldialogs::LevelResultView& view) {
        if (!view.FinalStepShown()) return true;
        if (tappedResult_.Get() == &view) {
            engine_.input().ReleaseMouseButton(0);
            if (++sinceResultTap_ <= kMapTapGap) return true;
            std::fprintf(stderr, "%s: the tap missed the result view's next button\n", Who());
            return false;
        }
        sinceResultTap_ = 0;
        engine::GameObject* next = view.buttonNext.Get();
        OmbrelUI::UICamera* camera = next ? play_.manager->FindCameraFromObjectLayer(next->layer()) : nullptr;
        engine::Camera* lens = camera ? camera->gameObject()->GetComponent<engine::Camera>() : nullptr;
        if (!lens) {
            std::fprintf(stderr, "%s: the result view's next button cannot be tapped\n", Who());
            return false;
        }
        tappedResult_ = engine::Ref<engine::Component>(&view);
        Say("result view  level " + (playFlow_ ? playFlow_->LevelProxy().DisplayName() : std::string("?")) + "  closed NextLevel");
        engine_.input().SetMousePosition(lens->WorldToScreenPoint(next->transform()->position()));
        engine_.input().PressMouseButton(0);
        return true;
    }

    // False once the scripted player has played its levels: the run stops at the start view that
    // opened by itself.
    bool StartViewShown() {
        const std::string level = playFlow_ ? playFlow_->LevelProxy().DisplayName() : "?";
        const char* how = tapped_ ? "" : failedLast_ ? "  retry" : "  opened by itself";
        tapped_ = false;
        failedLast_ = false;
        Say("start view  level " + level + how);
        return completed_ < options_.levels;
    }

    int Stop() {
        if (boot_) {
            // Gates are dots of their own, not levels.
            std::string farthest = "none";
            int stars = 0;
            if (const auto database = progression_->GetDatabase())
                for (int i = 0; i < database->NumberOfAvailableLevels(); ++i) {
                    if (!database->GetLevel(i).IsCompleted()) break;
                    if (database->GetGateIndex(i) >= 0) continue;
                    farthest = database->GetLevel(i).DisplayName();
                    stars += progression_->GetNumberOfStarsInLevel(i);
                }
            boot_->Finished(farthest, stars);
            return 0;
        }
        engine_.StepFrames(2);  // the deferred flush writes the preferences
        Say("final  levels played " + std::to_string(completed_) + "  farthest dot " + std::to_string(progression_->GetFarthestUnlockedLevelIndex()) +
            "  inventory " + ItemsText(gifts_->Inventory()) + "  lives " + std::to_string(play_.lives->lives));
        // What the service holds of the progression: each level's stars as the last change to the
        // map sent them.
        Say(cloud_->Summary());
        return 0;
    }

    void Watch(const std::shared_ptr<ICorePlayFlow>& flow) {
        playFlow_ = flow;
        (void)flow->LevelEndedHook().Register([this](AttemptPtr attempt) {
            const board::LevelSession* session = play_.current->GetCurrentLevelSession().get();
            const int points = session ? session->Points : 0;
            const bool won = attempt && attempt->Completed();
            failedLast_ = !won;
            if (won) ++completed_;
            // Registered before the main level flow's own hook: the result is saved after this line.
            Say(std::string("attempt ") + (attempt ? ToString(attempt->FinalEndState()) : "none") + "  level " +
                (attempt ? attempt->LevelProxy().DisplayName() : "?") + "  points " + std::to_string(points));
            if (won) {
                auto attemptLevel = attempt->LevelProxy();
                attempt_ = attemptLevel.Index();
            }
            played_ = PlayedLevel{"Main", attempt ? attempt->LevelProxy().DisplayName() : "?",
                                  attempt ? ToString(attempt->FinalEndState()) : "none", 0, points, turns_, declined_};
            turns_ = 0;
            declined_ = 0;
            return Fibers::Coroutine();
        });
        (void)flow->ResultsShownHook().Register([this](std::shared_ptr<ICorePlayFlow>, PostLevelPlayedAction action) {
            if (attempt_ >= 0)
                Say("stored le  dot " + std::to_string(attempt_) + "  stars " + std::to_string(progression_->GetNumberOfStarsInLevel(attempt_)));
            if (boot_) {
                played_.stars = attempt_ >= 0 ? progression_->GetNumberOfStarsInLevel(attempt_) : 0;
                boot_->LevelPlayed(played_);
            }
            attempt_ = -1;
            Say(std::string("final action ") + ToString(action));
            return Fibers::Coroutine();
        });
    }

    gameview::GameView* ReadyView() { return readyView_.Of(*playFlow_); }

    // Fires the aimer's shot when one may go; true while a level is being played.
    bool Shoot() {
        gameview::GameView* view = ReadyView();
        if (!view) return false;
        auto game = std::dynamic_pointer_cast<PlayLevelImplementation>(playFlow_->GameImplementation());
        board::LevelSession& session = *game->Session();
        auto* turn = dynamic_cast<board::TurnLogic*>(session.TurnLogic());
        if (!turn || !session.IsPlaying()) return false;
        if (session.IsTurnResolving || turn->FloatersAreAnimating()) return true;
        // A boss between its stages, or on its way after a hit: the next shot waits for it.
        if (const powers::BossLevelController* boss = view->Boss(); boss && boss->IsBusy()) return true;
        const engine::Vector2 muzzle = board::MuzzleBelowLowestPiece(*view->Board());
        play_.cannon.Fire(muzzle, board::AutoAimer(session, *view->Board(), *turn).ChooseAngle(muzzle));
        ++turns_;
        return true;
    }

    const MapOptions& options_;
    MapRunBoot* boot_;
    engine::Engine engine_;
    board::LevelContext levelContext_;
    board::LevelContext::Scope levelScope_;
    board::PieceContext pieceContext_;
    board::PieceContext::Scope pieceScope_;
    core::reflection::ScopedRegistry typeRegistry_;
    std::shared_ptr<const board::PieceDatabase> pieces_;
    std::shared_ptr<levels::LevelDatabaseSystem> databases_;

    // Under `bubbles game` the summary speaks for the run: a charged life is not printed among it.
    HeadlessPlay play_{kMapLives, false, boot_ == nullptr};
    std::shared_ptr<runtime::util::ManualDeviceClock> clock_ = std::make_shared<runtime::util::ManualDeviceClock>();
    runtime::util::ScopedDeviceClock scopedClock_{clock_};
    std::shared_ptr<screens::FlowStack> flows_ = std::make_shared<screens::FlowStack>();
    engine::Subscription created_;

    // A booted game synchronises through its composed cloud; the map command composes one of its own.
    std::unique_ptr<MapCloud> cloud_ = boot_ ? nullptr : std::make_unique<MapCloud>(options_.prefs, std::nullopt, "map");
    std::shared_ptr<BuiltInGateSection> sections_;
    std::shared_ptr<Vantrel::UserSettingsManager> store_;
    std::shared_ptr<StoredInventoryGifts> gifts_;
    std::shared_ptr<Gates::IGateManager> gates_;
    std::shared_ptr<MainLevels::IMainProgression> progression_;
    std::shared_ptr<LocalLeaderboards> leaderboards_ = std::make_shared<LocalLeaderboards>();
    std::shared_ptr<SignedOut> signedOut_ = std::make_shared<SignedOut>();
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics_ = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<game::GameSessionManager> sessions_;
    Saga::SagaCoreClientSystem clientSystem_;
    std::shared_ptr<Saga::SagaCoreSystem> saga_;
    std::shared_ptr<Saga::MainMapFlow> mapFlow_;
    std::shared_ptr<ICorePlayFlow> playFlow_;
    screens::HookToken walked_;

    ReadyGameView readyView_;
    bool tapped_ = false;
    engine::Ref<engine::Component> tappedResult_;
    int sinceResultTap_ = 0;
    bool failedLast_ = false;
    int completed_ = 0;
    int attempt_ = -1;
    // This attempt's shots and declined offers, and its end, for the boot's summary.
    int turns_ = 0;
    int declined_ = 0;
    PlayedLevel played_;
};

}  // namespace

int PlayMainMap(const MapOptions& options, MapRunBoot* boot) {
    MapRun run(options, boot);
    if (const int code = run.Open(); code != 0) return code;
    return run.Play();
}

int RunMap(const Arguments& args) {
    MapOptions options;
    if (!ParseMapOptions(args, options)) return 2;
    try {
        MapRun run(options, nullptr);
        if (const int code = run.Open(); code != 0) return code;
        return run.Play();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "map: %s\n", e.what());
        return 3;
    }
}

}  // namespace apps
