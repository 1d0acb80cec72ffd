// Choosing the freebie: fixed first entries, then a weighted draw that leaves out boosters the level already has.
#include "game/powers/boosters/FreebieLogic.h"

#include "engine/console/Debug.h"

#include "game/board/session/LevelSession.h"
#include "game/levels/assets/LevelAsset.h"
#include "runtime/util/random/IRandom.h"

#include <algorithm>

namespace powers {

namespace {

// Endless is tested first, so an endless level that is also hard uses the endless list. The result
// refers into the sources, which must outlive its use.
const std::vector<board::LevelVisuals::FreebieEntry>& PickList(board::LevelSession& session, const FreebieSources& s) {
    if (levels::KindOf(session.Asset()) == levels::LevelKind::Endless) return s.endlessChallenge;
    if (session.IsHard()) return s.hardMode;
    return s.normal;
}

}  // namespace

// With chances 1, 2, 1 and the second entry excluded, the total is 2; r = 0.6 gives the target
// 1.2, the first entry reaches 1, the third reaches 2 and is chosen. The chances act as relative
// weights and need not add up to 1. The excluded list needs a flag for each entry, and the result
// points into entries.
const board::LevelVisuals::FreebieEntry* FreebieLogic::Draw(const std::vector<board::LevelVisuals::FreebieEntry>& entries,
                                                            const std::vector<bool>& excluded, float r) {
    float total = 0.0f;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!excluded[i]) total += entries[i].chance;
    const float target = r * total;
    float running = 0.0f;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (excluded[i]) continue;
        running += entries[i].chance;
        if (running >= target) return &entries[i];
    }
    return nullptr;
}

std::string FreebieLogic::ChooseFreebie(board::LevelSession& session, const FreebieSources& sources,
                                        const BoosterEnvironment& env) {
    // The count serves as a list index below, so a negative one is raised to 0.
    const int used = std::max(0, sources.counter ? sources.counter->NumFreebieUsed() : 0);
    const auto& list = PickList(session, sources);
    // With three entries, counts 0, 1 and 2 give those entries in order and count 3 is the first
    // to draw. Boosters the level already has are not considered here, and an unknown template
    // ends the choice instead of falling through to the draw.
    if (sources.fixedFirstFreebies && used < static_cast<int>(list.size())) {
        const std::string& name = list[static_cast<std::size_t>(used)].logicPrefab;
        return env.catalog && env.catalog->HasTemplate(name) ? name : std::string();
    }
    // The templates of what the level already has: its pre-game boosters and the hot-streak bonus.
    std::vector<std::string> owned;
    auto addOwned = [&](const board::InventoryItem& item) {
        const FWBoosterMetaData* meta = env.catalog ? env.catalog->MetaData(item) : nullptr;
        if (meta && !meta->logicPrefab.empty()) owned.push_back(meta->logicPrefab);
    };
    for (const board::BoosterInfo& b : session.PregameBoosters) addOwned(b.id);
    for (const board::InventoryItem& item : sources.hotStreakBonus) addOwned(item);

    std::vector<bool> excluded(list.size(), false);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The object is made only to learn its class and is dropped at once. An entry is left out
        // when its class is that of an owned template or derived from it.
        const auto prototype = env.catalog ? env.catalog->Instantiate(list[i].logicPrefab) : nullptr;
        if (!prototype) {
            excluded[i] = true;
            continue;
        }
        for (const std::string& t : owned)
            if (env.catalog->IsInstanceOf(*prototype, t)) excluded[i] = true;
    }
    // One number is taken even when every entry is excluded, while a fixed freebie takes none;
    // changing either shifts later draws from the same stream.
    VantrelModules::Random::IRandom& random = sources.random ? *sources.random : session.LogicRandom();
    const auto* chosen = Draw(list, excluded, random.GetNextFloat());
    return chosen ? chosen->logicPrefab : std::string();
}

Fibers::Coroutine FreebieLogic::ResolveFreeGift(bool wasBought, board::LevelSession& session, IBoosterGameView* gameView,
                                                FreebieSources sources, BoosterEnvironment env) {
    // This disable spans the whole gift. The booster run adds its own on top, so its Pop does not
    // yet give input back.
    if (gameView) gameView->UiInput().Push();
    const int used = std::max(0, sources.counter ? sources.counter->NumFreebieUsed() : 0);
    const std::string chosen = ChooseFreebie(session, sources, env);
    if (!chosen.empty()) {
        // Made before the event, which hands the listeners the logic itself.
        std::unique_ptr<BoosterLogic> logic = env.catalog ? env.catalog->Instantiate(chosen) : nullptr;
        if (logic) {
            // Emitted before the move below, while logic still holds the object. The value is 0
            // for a bought gift and 1 for one that was not.
            if (sources.events) sources.events->Emit(FreeBeeUsed, *logic, wasBought ? 0 : 1);
            co_yield BoosterLogic::ResolveBooster(std::move(logic), session, gameView);
        } else {
            engine::Debug::LogError("Booster template \"" + chosen + "\" is missing; booster skipped");
        }
        // Written only after the booster has run to its end, from the count read before the
        // choice.
        if (sources.counter) sources.counter->SetNumFreebieUsed(used + 1);
    }
    if (gameView) gameView->UiInput().Pop();
}

}  // namespace powers
