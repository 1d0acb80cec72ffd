// The jars' pindle counts, placement and hand-out, the bought cat's fill and the instant feed.
#include "game/powers/boosters/PindleJarBoosters.h"

#include "core/fibers/FiberHelper.h"
#include "game/board/session/LevelSession.h"
#include "runtime/util/collections/CollectionExtensions.h"

#include <algorithm>
#include <cmath>

namespace powers {

using Fibers::FiberHelper;

// Charges the power cats, either pindle by pindle or at once. A jar's Logic turns its choice of
// cats into one flat list with an entry per unit of charge, and HandOut places those entries and
// empties them into the cats from the back, one per time step. The list is a member shared by both
// steps, so it is cleared at the start and again by JarCleanup on the way out. The instant feed
// uses no pindles: it picks a cat, waits and activates it.
engine::Vector3 PindlePosition(int index, const engine::Rect& area) {
    // Index 5 is column 1 of row 1: 0.25 + 0.125 = 0.375 of the width and 0.11 of the height.
    const float c = std::clamp(static_cast<float>(index % 4) * 0.25f + 0.125f, 0.0f, 1.0f);
    // Row 9 sits at 0.99; from index 40 on the clamp holds the rows at 1, so later pindles share
    // the top edge.
    const float r = std::clamp(static_cast<float>(index / 4) * 0.11f, 0.0f, 1.0f);
    return {area.xMin() + c * area.width, area.yMin() + r * area.height, 0.0f};
}

std::vector<std::pair<board::MatchFlag, int>> PindleJarBoosterLogic::PindlesToGive(
    const std::vector<GamePowers::Power*>& availablePowers) {
    std::vector<std::pair<board::MatchFlag, int>> out;
    if (availablePowers.empty()) return out;
    // Only the first cat's MaxValue counts, so the order of the list decides the shares. With a
    // MaxValue of 20 the counts run 11, 5, 2, 1, then 0.
    int amount = availablePowers.front()->MaxValue / 2 + 1;
    for (GamePowers::Power* p : availablePowers) {
        out.emplace_back(p->Color, amount);
        amount /= 2;
    }
    return out;
}

std::vector<std::pair<board::MatchFlag, int>> PindleJarFillUpBoosterLogic::PindlesToGive(
    const std::vector<GamePowers::Power*>& availablePowers) {
    std::vector<std::pair<board::MatchFlag, int>> out;
    // Counts what each cat still lacks, so here the shuffle in Logic changes the order of the
    // hand-out but not the amounts.
    for (GamePowers::Power* p : availablePowers) out.emplace_back(p->Color, p->MaxValue - p->value);
    return out;
}

IPindleJarView* JarViewOf(IBoosterGameView* gameView) {
    auto* jarView = dynamic_cast<IPindleJarGameView*>(gameView);
    return jarView ? jarView->PindleJarView() : nullptr;
}

namespace {
// However the jar ends, its pindles go and the movement hook is removed.
struct JarCleanup {
    std::vector<Pindle>* pindles;
    IPindleJarView* view;
    // As a local of the coroutine this also runs when the coroutine is destroyed while suspended,
    // not just at co_return. The view lets go of its pindles before the list is emptied.
    ~JarCleanup() {
        if (view) {
            view->DestroyPindles();
            view->SetPindleMovementHook(false);
        }
        pindles->clear();
    }
};
}  // namespace

Fibers::Coroutine PindleJarBoosterLogic::Logic(board::LevelSession& session) {
    IPindleJarView* view = JarViewOf(gameView);
    pindles.clear();
    if (view) view->SetPindleMovementHook(true);
    JarCleanup cleanup{&pindles, view};
    GamePowers* powers = session.Powers();
    std::vector<GamePowers::Power*> available = powers ? powers->AvailablePowers() : std::vector<GamePowers::Power*>{};
    if (available.empty()) co_return;
    // Which cat gets most is a rule of the level: the logic stream decides.
    runtime::util::CollectionExtensions::Shuffle(available, session.LogicRandom());
    // Must follow the shuffle, since the base rule gives the largest share to whichever cat comes
    // first.
    const auto toGive = PindlesToGive(available);
    for (GamePowers::Power* p : available)
        for (const auto& [color, count] : toGive)
            if (color == p->Color) {
                for (int i = 0; i < count; ++i) pindles.push_back(Pindle{{}, p, false});
                break;
            }
    // HandOut divides by the number of pindles, so it must not be started with an empty list.
    if (pindles.empty()) co_return;
    co_yield HandOut(view, false);
}

Fibers::Coroutine PindleJarParts::HandOut(IPindleJarView* view, bool showPindles) {
    const engine::Rect area = view ? view->PindleArea() : engine::Rect(0.0f, 0.0f, 1.0f, 1.0f);
    for (std::size_t i = 0; i < pindles.size(); ++i) {
        pindles[i].localPosition = PindlePosition(static_cast<int>(i), area);
        // Each pindle gets its own depth, 0.01 apart, so overlapping ones have a definite order.
        pindles[i].localPosition.z = -0.01f * static_cast<float>(i);
        pindles[i].visible = showPindles;
        pindles[i].index = static_cast<int>(i);
        if (view) view->PindleCreated(pindles[i]);
    }
    if (view) {
        co_yield view->ShowJar();
        co_yield view->MoveGlass();
    }
    // Spreads the whole hand-out over givePindlesDuration: 10 pindles in 1 s leave 0.1 s after
    // each.
    const float step = givePindlesDuration / static_cast<float>(pindles.size());
    // Last-created first; the list's own pindles, so that what the view and the list say agrees.
    for (auto it = pindles.rbegin(); it != pindles.rend(); ++it) {
        // The reference and the iterators live across the wait below, so nothing may add to or
        // clear pindles while this loop runs.
        Pindle& pindle = *it;
        const engine::Vector3 at = view ? view->PindleWorldPosition(pindle) : pindle.localPosition;
        pindle.power->AddValue(1, pindle.power->Color, at);
        pindle.visible = false;
        if (view) view->PindleHidden(pindle);
        co_yield FiberHelper::Wait(step);
    }
    if (view) {
        view->GlassShown(false);
        co_yield view->HideJar();
    }
}

Fibers::Coroutine TutorialFreeInstaFillBoosterLogic::Logic(board::LevelSession& session) {
    IPindleJarView* view = JarViewOf(gameView);
    pindles.clear();
    if (view) {
        view->SetPindleMovementHook(true);
        view->GlassShown(true);
    }
    JarCleanup cleanup{&pindles, view};
    GamePowers* powers = session.Powers();
    GamePowers::Power* bought = session.PurchasedPower;
    if (!powers || !bought) co_return;
    const auto available = powers->AvailablePowers();
    // Compares pointers only, so the bought cat is not dereferenced until it is known to be among
    // the available ones.
    if (std::find(available.begin(), available.end(), bought) == available.end()) co_return;
    // The charge is not touched until HandOut, so the bound stays fixed here: a cat at 14 of 20
    // gets 6 pindles.
    for (int i = 0; i < bought->MaxValue - bought->value; ++i) pindles.push_back(Pindle{{}, bought, false});
    if (pindles.empty()) co_return;
    co_yield HandOut(view, true);
    bought->Activate();
    session.PurchasedPower = nullptr;
}

const std::map<std::string, std::string>& FreebieFeedCatInstantlyLogic::shopItemMap() {
    static const std::map<std::string, std::string> map{{"Blue", "ShopItemFillBlue"},
                                                        {"Green", "ShopItemFillGreen"},
                                                        {"Red", "ShopItemFillRed"},
                                                        {"Yellow", "ShopItemFillYellow"}};
    return map;
}

Fibers::Coroutine FreebieFeedCatInstantlyLogic::Logic(board::LevelSession& session) {
    std::vector<board::MatchFlag> colors = session.AdjustedEnabledPowerupColors();
    GamePowers* powers = session.Powers();
    // A level without power colours has no cat to feed: nothing happens.
    if (colors.empty() || !powers) co_return;
    runtime::util::CollectionExtensions::Shuffle(colors, session.LogicRandom());
    GamePowers::Power* power = (*powers)[colors.front()];
    title = titleKey;
    // Looked up by the colour's text; a colour without an entry leaves iconShopItem as it was.
    // Title and icon are set before the wait, so they can be read during it.
    const auto icon = shopItemMap().find(colors.front().ToString());
    if (icon != shopItemMap().end()) iconShopItem = icon->second;
    co_yield FiberHelper::Wait(kFeedDelay);
    if (power) power->Activate();
}

}  // namespace powers
