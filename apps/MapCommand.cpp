// `bubbles map [--levels N] [--prefs DIR] [--seed N] [--ad-server URL]`: the whole game booted headless (GameRun.h)
// and its main map played dot after dot by the scripted player: its farthest dot tapped, each
// level played through the play flow, the result view closed with NextLevel and the post-level
// sequence walking the avatar and opening the next level (or the gate flow) by itself. Everything
// is kept in --prefs, so a second run continues where the first stopped; the game synchronises
// with the game web service, started in-process, and with the cross-promotion ad server, started
// in-process unless a run names one; before the summary two lines tell the games hub's map button
// and whether the cross-promotion side button showed, and the last line tells what the service holds.
#include "apps/Commands.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "apps/GameRun.h"
#include "game/board/headless/ShotScript.h"
#include "engine/rendering/Material.h"
#include "engine/scene/Engine.h"
#include "game/ads/crosspromotion/hub/HubViews.h"
#include "game/ads/crosspromotion/sidebutton/InterstitialSideMapButton.h"
#include "game/boot/Boot.h"
#include "game/flow/api/ILivesManager.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/progression/mainlevels/MainLevelDatabase.h"
#include "game/rewards/flows/SagaRewardFlowsSystemBuilder.h"
#include "apps/player/LifeCharges.h"
#include "game/inventory/core/InventoryManager.h"
#include "core/bootstrap/ManagerRepository.h"
#include "game/store/piggybank/model/PiggyBankManager.h"
#include "services/economy/ports/IInventoryManager.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"

namespace apps {

namespace {

struct MapOptions {
    int levels = 3;
    std::optional<std::string> prefs;
    int seed = 1;
    std::optional<std::string> adServer;
    FrameOptions frames;
};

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
        if (const FrameOption frame = TakeFrameOption("map", args, i, out.frames); frame != FrameOption::NotOne) {
            if (frame == FrameOption::Refused) return false;
            continue;
        }
        if (a != "--levels" && a != "--prefs" && a != "--seed" && a != "--ad-server") {
            std::fprintf(stderr, "map: unknown option %s (bubbles help map lists the options)\n", board::QuoteForMessage(a).c_str());
            return false;
        }
        if (i + 1 >= args.size()) {
            std::fprintf(stderr, "map: %s needs a value\n", a.c_str());
            return false;
        }
        const std::string& text = args[++i];
        if (a == "--ad-server") {
            // The game signs its requests to this origin and sends the player's data there: an https origin only.
            if (text.rfind("https://", 0) != 0 || text.size() <= 8 || text.find_first_of("/?#", 8) != std::string::npos) {
                std::fprintf(stderr, "map: --ad-server wants an https:// origin, not %s\n", board::QuoteForMessage(text).c_str());
                return false;
            }
            out.adServer = text;
        } else if (a == "--prefs") {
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

std::string ItemsText(const std::map<std::string, int>& items) {
    std::string out;
    for (const auto& [id, amount] : items) out += (out.empty() ? "" : ", ") + std::to_string(amount) + " " + id;
    return out.empty() ? "none" : out;
}


// Prints the map's lines as they come: the map's own once the game is composed, the scripted
// player's, each life used and each present given.
class MapLines final : public GameRunListener {
public:
    explicit MapLines(int seed) : seed_(seed) {}

    void Composed(const Fablewick::Boot& boot, const player::BootScreensPlayer&) override {
        namespace MainLevels = VantrelModules::PuzzleGame::MainLevels;
        const auto progression = boot.GetBuildResult<MainLevels::IMainProgression>();
        inventory_ = std::dynamic_pointer_cast<VantrelModules::Inventory::InventoryManager>(boot.GetBuildResult<economy::IInventoryManager>());
        const auto database = progression->GetDatabase();
        int gates = 0;
        for (int i = 0; database && i < database->NumberOfAvailableLevels(); ++i) gates += database->GetGateIndex(i) >= 0 ? 1 : 0;
        const int dots = database ? database->NumberOfAvailableLevels() : 0;
        Line("map Main  dots " + std::to_string(dots) + "  gates " + std::to_string(gates) + "  farthest dot " +
             std::to_string(progression->GetFarthestUnlockedLevelIndex()) + "  inventory " + ItemsText(Inventory()) + "  seed " +
             std::to_string(seed_));
        lifeCharges_ = std::make_unique<player::LifeCharges>(boot.GetBuildResult<economy::IInventoryManager>(),
                                                             boot.GetBuildResult<Fablewick::Lives::ILivesManager>(),
                                                             [this](const player::LifeCharges::Charge& charge) { Line(player::LifeCharges::Line(charge)); });
        // The piggy bank's free opening gives its coins straight to the inventory.
        if (inventory_)
            piggyGift_ = inventory_->InventoryChanged().Subscribe([this](const economy::ItemChangeInfo* change) {
                if (!change || change->ProductOrCause != std::optional<std::string>(VantrelModules::PiggyBank::PiggyBankManager::kCoinTag)) return;
                Line("gift piggy bank  " + std::to_string(change->ChangeByAmount) + " " + change->Item.ToString() + "  inventory " +
                     ItemsText(Inventory()));
            });
        // The manager granted the items before the view appears, so the inventory holds them.
        if (auto views = boot.GetBuildResult<VantrelModules::Rewards::SagaRewardViewFactory>())
            presentGiven_ = views->ViewShown().Subscribe([this](VantrelModules::Rewards::ISagaRewardView&, const rewards::SagaRewardData& record) {
                Line("gift " + record.Title + "  " + ItemsText(ItemsOf(record)) + "  inventory " + ItemsText(Inventory()));
            });
    }
    void Line(const std::string& line) override {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
    // Once the piggy bank has started, its state and coins after each level.
    void LevelPlayed(const player::PlayedLevel&) override {
        namespace PB = VantrelModules::PiggyBank;
        const auto piggy = VantrelModules::Foundation::ManagerRepository::TryGet<PB::PiggyBankManager>();
        if (!piggy || !piggy->IsFeatureStarted()) return;
        static constexpr const char* kStates[] = {"Inactive", "Tutorial", "Locked", "FreeOpening", "PaidOpening"};
        Line(std::string("piggy bank  ") + kStates[static_cast<int>(piggy->GetCurrentState())] + "  coins " + std::to_string(piggy->CollectedCoins()) +
             " / " + std::to_string(piggy->Capacity()) + "  next free opening at level " + std::to_string(piggy->GetNextFreeOpenLevelHumanNumber()));
    }

    // Looks at the games hub's map button and cross promotion's side button on the map's screen,
    // told after the run so that the map's own lines stay together.
    void WatchCrossPromotion() {
        engine::Engine& engine = engine::Engine::Current();
        namespace Hub = VantrelModules::CrossPromotion::Hub;
        if (auto* hub = Shown<Hub::VantrelHubMapButton>(engine)) {
            std::string games;
            for (const auto& game : hub->HubGames()) games += (games.empty() ? "" : ", ") + game->GetGameTitle();
            hubLine_ = hub->gameObject()->activeSelf() ? "hub  map button  " + std::to_string(hub->HubGames().size()) + " games: " + games
                                                       : std::string("hub  map button off");
        }
        namespace Side = VantrelModules::SideButtonsAreaForCrossPromotion;
        if (auto* side = Shown<Side::InterstitialSideMapButton>(engine); side && side->gameObject()->activeInHierarchy()) {
            const auto texture = side->textureQuad && side->textureQuad->Material() ? side->textureQuad->Material()->mainTexture() : nullptr;
            sideLine_ = "side button  cross promotion  shown  image " +
                        (texture ? std::to_string(texture->width()) + "x" + std::to_string(texture->height()) : std::string("none"));
        }
    }
    void TellCrossPromotion() {
        Line(hubLine_.empty() ? std::string("hub  map button not seen") : hubLine_);
        Line(sideLine_.empty() ? std::string("side button  cross promotion  not shown") : sideLine_);
    }
    // The first T on the screen's objects, not on a template.
    template <class T>
    static T* Shown(engine::Engine& engine) {
        for (T* found : engine.FindObjectsOfType<T>(true))
            if (found->transform()->root()->gameObject()->name() != "[Templates]") return found;
        return nullptr;
    }
private:
    static std::map<std::string, int> ItemsOf(const rewards::SagaRewardData& record) {
        std::map<std::string, int> items;
        if (const auto* transaction = dynamic_cast<const rewards::IInventoryItemTransaction*>(record.Transaction().get()))
            for (const economy::ItemAmount& item : transaction->GetItems()) items[item.ItemId] += item.Amount;
        return items;
    }
    std::map<std::string, int> Inventory() const {
        return inventory_ ? inventory_->GetStoredItems() : std::map<std::string, int>{};
    }

    int seed_;
    std::shared_ptr<VantrelModules::Inventory::InventoryManager> inventory_;
    std::unique_ptr<player::LifeCharges> lifeCharges_;
    engine::Subscription presentGiven_;
    engine::Subscription piggyGift_;
    std::string hubLine_;

    std::string sideLine_;
};

}  // namespace

int RunMap(const Arguments& args) {
    MapOptions options;
    if (!ParseMapOptions(args, options)) return 2;
    GameRunOptions run;
    run.command = "map";
    run.seed = options.seed;
    run.levels = options.levels;
    run.data = options.prefs;
    run.adServer = options.adServer;
    run.frames = options.frames;
    MapLines lines(options.seed);
    // The map's cross-promotion buttons, looked at twice a second of the map's frames.
    int frame = 0;
    run.afterFrame = [&lines, &frame](bool inLevel) {
        if (!inLevel && ++frame % 30 == 0) lines.WatchCrossPromotion();
    };
    const GameRunEnd end = PlayGameRun(run, lines);
    if (end.status == 2 || end.status == 3) {
        if (!end.fault.empty()) std::fprintf(stderr, "map: crash report\n%s\n", end.fault.c_str());
        return end.status;
    }
    lines.TellCrossPromotion();
    lines.Line("final  levels played " + std::to_string(end.levelsCompleted) + "  farthest dot " + std::to_string(end.farthestDot) +
               "  inventory " + ItemsText(end.inventory) + "  lives " + std::to_string(end.lives));
    // What the service holds of the progression: each level's stars as the last change to the map sent them.
    lines.Line(end.serviceProgression);
    return end.status;
}

}  // namespace apps
