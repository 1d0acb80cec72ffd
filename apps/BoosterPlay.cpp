// Running boosters through the booster framework inside a headless level, frame by frame.
#include "apps/BoosterPlay.h"

#include "core/fibers/Fiber.h"
#include "engine/scene/Engine.h"
#include "apps/ScreenLevel.h"
#include "game/board/session/GameBallQueue.h"
#include "game/board/session/LevelSession.h"
#include "game/powers/boosters/BoosterItems.h"
#include "game/powers/boosters/BoosterLogic.h"
#include "game/presentation/level/hud/BoosterBar.h"
#include "game/presentation/level/view/GameView.h"
#include "game/presentation/views/BoosterViews.h"
#include "ui/toolkit/views/UIViewManager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace apps {

namespace {

// A booster that takes longer than this is taken for a hang (the longest sweep is seconds).
constexpr int kMaxBoosterFrames = 60 * 60;

// The templates a play may start by name though no item names them: the jars that charge the cats.
const std::string kItemlessTemplates[] = {"PindleJarBoosterLogic", "PindleJarFillUpBoosterLogic"};

bool IsItemlessTemplate(const std::string& name) {
    return std::find(std::begin(kItemlessTemplates), std::end(kItemlessTemplates), name) != std::end(kItemlessTemplates);
}

const powers::BoosterCatalog& Catalog() {
    static const powers::BoosterCatalog catalog = [] {
        powers::BoosterCatalog c;
        powers::RegisterBoosterTemplates(c);
        // Bad content shows at load, before any item could be spent on it.
        for (const std::string& problem : c.Check()) std::fprintf(stderr, "play: %s\n", problem.c_str());
        return c;
    }();
    return catalog;
}

// The item is given back in a headless play by noting it: there is no inventory to return it to.
class PrintingRefund : public powers::IBoosterRefund {
public:
    void GiveBack(const board::InventoryItem& item, const std::string& source) override {
        std::fprintf(stderr, "play: booster %s given back (%s)\n", item.c_str(), source.c_str());
    }
};

// The line a used booster prints, with the points it scored itself so that the lines add up to
// the result.
void PrintBoosterUsed(ScreenLevel& level, const std::string& item, int pointsBefore, bool json) {
    board::LevelSession& session = level.Session();
    const int points = session.Points - pointsBefore;
    const std::string scored = points == 0 ? "" : json ? ",\"points\":" + std::to_string(points) : "  points " + std::to_string(points);
    if (json)
        std::printf("{\"booster\":\"%s\",\"movesLeft\":%d%s}\n", item.c_str(), session.BallQueue()->BallsLeft(), scored.c_str());
    else
        std::printf("booster %s used  moves %d%s\n", item.c_str(), session.BallQueue()->BallsLeft(), scored.c_str());
}

// `where` starts the one line printed when the booster cannot run ("play: line 3: ").
bool RunBooster(ScreenLevel& level, const std::string& item, bool json, const std::string& where) {
    if (const std::string why = CheckBoosterItem(item); !why.empty()) {
        std::fprintf(stderr, "%s%s\n", where.c_str(), why.c_str());
        return false;
    }
    board::LevelSession& session = level.Session();
    const int pointsBefore = session.Points;
    PrintingRefund refund;
    powers::BoosterEnvironment env{&Catalog(), &refund};
    Fibers::Fiber runner{Fibers::FiberBucket::Manual};
    // The game view holds the UI input while the booster runs and gives the cannon its super aim.
    // A template without an item (the jars) starts by its name, as a continue or a freebie does.
    runner.Start(Catalog().MetaData(item) ? powers::BoosterLogic::ResolveBooster(item, session, &level.View(), env)
                                          : powers::BoosterLogic::ResolveBoosterTemplate(item, session, &level.View(), env));
    runner.Step();
    engine::Engine& engine = engine::Engine::Current();
    for (int frames = 0; !runner.IsTerminated(); ++frames) {
        if (frames > kMaxBoosterFrames) {
            std::fprintf(stderr, "%sbooster %s did not end\n", where.c_str(), item.c_str());
            return false;
        }
        engine.Step(ScreenLevel::kFrameTime);
        runner.Step();
    }
    PrintBoosterUsed(level, item, pointsBefore, json);
    return true;
}

// The player's tap on the booster bar's button of the item (the toolkit button's ButtonClicked
// with the item as payload), then on the confirmation's use button through the pointer; the game
// view runs the booster the bar announces.
bool TapBarButton(ScreenLevel& level, const std::string& item, bool json, const std::string& where) {
    if (!level.WaitUntilCannonIsReady()) {
        std::fprintf(stderr, "%sthe booster bar did not take taps\n", where.c_str());
        return false;
    }
    const int pointsBefore = level.Session().Points;
    hud::BoosterBar& bar = level.BoosterBar();
    bar.ButtonClicked(item);
    engine::Engine& engine = engine::Engine::Current();
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    const auto confirmation = [manager]() -> leveldialogs::BoosterConfirmUseView* {
        return manager ? dynamic_cast<leveldialogs::BoosterConfirmUseView*>(manager->GetTopLayerView()) : nullptr;
    };
    int frames = 0;
    for (; bar.FlowRunning() && !confirmation() && frames <= kMaxBoosterFrames; ++frames) engine.Step(ScreenLevel::kFrameTime);
    leveldialogs::BoosterConfirmUseView* view = confirmation();
    engine::Transform* use = view ? view->transform()->Find("Buttons/Use") : nullptr;
    if (!use) {
        std::fprintf(stderr, "%sthe tap on the %s button asked for no confirmation\n", where.c_str(), item.c_str());
        return false;
    }
    engine::Ref<leveldialogs::BoosterConfirmUseView> shown(view);
    if (!level.TapThroughPointer(*use->gameObject(), [&shown] { return !shown || shown->IsClosing(); })) {
        std::fprintf(stderr, "%sthe tap missed the confirmation's use button\n", where.c_str());
        return false;
    }
    for (frames = 0; bar.FlowRunning() || level.BoosterRunning(); ++frames) {
        if (frames > kMaxBoosterFrames) {
            std::fprintf(stderr, "%sbooster %s did not end\n", where.c_str(), item.c_str());
            return false;
        }
        engine.Step(ScreenLevel::kFrameTime);
    }
    PrintBoosterUsed(level, item, pointsBefore, json);
    return true;
}

}  // namespace

std::string CheckBoosterItem(const std::string& item) {
    if (Catalog().MetaData(item) || IsItemlessTemplate(item)) return "";
    std::string known;
    for (const std::string& name : Catalog().Items()) known += (known.empty() ? "" : ", ") + name;
    for (const std::string& name : kItemlessTemplates) known += ", " + name;
    return "no booster named " + board::QuoteForMessage(item) + " (boosters: " + known + ")";
}

std::optional<std::vector<std::string>> ParseBoosterList(const char* command, const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, comma - start);
        const bool plain = !item.empty() && std::all_of(item.begin(), item.end(), [](unsigned char c) { return std::isalnum(c); });
        if (!plain) {
            std::fprintf(stderr, "%s: --boosters wants item names separated by commas, not %s\n", command,
                         board::QuoteForMessage(text).c_str());
            return std::nullopt;
        }
        items.push_back(item);
        start = comma + 1;
    }
    return items;
}

bool UseLevelStartBoosters(ScreenLevel& level, const std::vector<std::string>& items, bool json) {
    // Known to the level from its start, as the pre-game selection (a freebie leaves these out);
    // a jar started by name is no item of the selection.
    for (const std::string& item : items) {
        if (IsItemlessTemplate(item)) continue;
        board::BoosterInfo info;
        info.id = item;
        info.isPregame = info.isSelected = true;
        level.Session().PregameBoosters.push_back(info);
    }
    for (const std::string& item : items)
        if (!RunBooster(level, item, json, "play: --boosters: ")) return false;
    return true;
}

bool UseBooster(ScreenLevel& level, const board::ShotCommand& command, bool json) {
    const std::string& item = command.words.at(0);
    const std::string where = "play: line " + std::to_string(command.line) + ": ";
    // The level-start boosters and the extra moves have no button on the bar: they run as the
    // level start runs them.
    if (level.BoosterBar().FindButton(item)) return TapBarButton(level, item, json, where);
    return RunBooster(level, item, json, where);
}

}  // namespace apps
