// Resolving booster ids and templates into running logic objects, and the run around each logic.
#include "game/powers/boosters/BoosterLogic.h"

#include "engine/console/Debug.h"
#include "game/powers/boosters/SimpleBoosters.h"

#include <typeinfo>

namespace powers {

const FWBoosterMetaData* BoosterCatalog::MetaData(const board::InventoryItem& item) const {
    const auto found = metaData_.find(item);
    return found == metaData_.end() ? nullptr : &found->second;
}

// Each call runs the factory again, so no two activations share a logic object.
std::unique_ptr<BoosterLogic> BoosterCatalog::Instantiate(const std::string& name) const {
    const auto found = templates_.find(name);
    return found == templates_.end() ? nullptr : found->second.make();
}

// The test was built from the class when the template was added, so a name alone is enough here. A
// logic derived from the template's class passes too, but a base object does not pass for a
// derived template.
bool BoosterCatalog::IsInstanceOf(const BoosterLogic& logic, const std::string& templateName) const {
    const auto found = templates_.find(templateName);
    return found != templates_.end() && found->second.isInstance(logic);
}

std::vector<std::string> BoosterCatalog::Check() const {
    std::vector<std::string> problems;
    for (const auto& [item, data] : metaData_) {
        if (data.logicPrefab.empty())
            problems.push_back(item + ": no booster template");
        else if (!HasTemplate(data.logicPrefab))
            problems.push_back(item + ": booster template \"" + data.logicPrefab + "\" does not exist");
    }
    return problems;
}

// The fiber is a member of this object, so the object has to stay alive until whenDone has been
// called.
void BoosterLogic::RunAndDestroy(board::LevelSession& session, std::function<void()> whenDone) {
    logicFiber.Start(RunInternal(session, std::move(whenDone)));
}

// The view is held in a local so that Push and Pop reach the same counter even if the gameView
// member changes meanwhile. Input stays disabled for the whole of Logic and is given back before
// whenDone lets the resolver go on.
Fibers::Coroutine BoosterLogic::RunInternal(board::LevelSession& session, std::function<void()> whenDone) {
    IBoosterGameView* view = gameView;
    if (view) view->UiInput().Push();
    co_yield Logic(session);
    if (view) view->UiInput().Pop();
    // The owner drops the object once it sees the callback; the fiber ends with this step.
    if (whenDone) whenDone();
}

namespace {

// The template of an item, or empty after logging, giving the item back and skipping.
std::unique_ptr<BoosterLogic> InstantiateForItem(const board::InventoryItem& id, const BoosterEnvironment& env) {
    // Without a catalog the item counts as one without metadata. A found entry implies a catalog,
    // which is why the second branch can use env.catalog unchecked.
    const FWBoosterMetaData* meta = env.catalog ? env.catalog->MetaData(id) : nullptr;
    std::unique_ptr<BoosterLogic> logic;
    if (!meta)
        engine::Debug::LogError("Booster " + id + " has no booster metadata; item given back");
    else if (!(logic = env.catalog->Instantiate(meta->logicPrefab)))
        engine::Debug::LogError("Booster " + id + ": template \"" + meta->logicPrefab + "\" is missing; item given back");
    if (!logic && env.refund) env.refund->GiveBack(id, "BoosterBar");
    return logic;
}

}  // namespace

// Id and environment are taken by value because the body runs on after the call has returned.
Fibers::Coroutine BoosterLogic::ResolveBooster(board::InventoryItem boosterId, board::LevelSession& session,
                                               IBoosterGameView* gameView, BoosterEnvironment env) {
    std::unique_ptr<BoosterLogic> logic = InstantiateForItem(boosterId, env);
    if (!logic) co_return;
    co_yield ResolveBooster(std::move(logic), session, gameView);
}

Fibers::Coroutine BoosterLogic::ResolveBoosterTemplate(std::string templateName, board::LevelSession& session,
                                               IBoosterGameView* gameView, BoosterEnvironment env) {
    // A template name has no inventory item behind it, so a failure here is logged and nothing is
    // given back.
    std::unique_ptr<BoosterLogic> logic = env.catalog ? env.catalog->Instantiate(templateName) : nullptr;
    if (!logic) {
        engine::Debug::LogError("Booster template \"" + templateName + "\" is missing; booster skipped");
        co_return;
    }
    co_yield ResolveBooster(std::move(logic), session, gameView);
}

Fibers::Coroutine BoosterLogic::ResolveBooster(std::unique_ptr<BoosterLogic> logic, board::LevelSession& session,
                                               IBoosterGameView* gameView) {
    if (!logic) co_return;
    logic->gameView = gameView;
    // The view is set and the element placed before the start, since RunAndDestroy takes the first
    // step at once and RunInternal reads gameView there.
    if (gameView) gameView->PlaceBooster(*logic);
    // The flag is shared because the callback lives in the logic's own fiber, and this frame
    // destroys its locals before the logic it received as a parameter. The loop below polls it
    // once per step and is skipped when the logic finished within the call.
    auto done = std::make_shared<bool>(false);
    logic->RunAndDestroy(session, [done] { *done = true; });
    while (!*done) co_yield nullptr;
}

Fibers::Coroutine BoosterLogic::ResolveExtraMoves(board::InventoryItem boosterId, board::LevelSession& session,
                                                  IBoosterGameView* gameView, BoosterEnvironment env, int extraMoves) {
    // This check precedes the lookup, so without a view nothing is logged and no item is given
    // back.
    if (!gameView) co_return;
    std::unique_ptr<BoosterLogic> logic = InstantiateForItem(boosterId, env);
    if (!logic) co_return;
    auto* variable = dynamic_cast<VariableExtraMovesLogic*>(logic.get());
    if (!variable) throw std::bad_cast();
    // Must be set before ResolveBooster, which starts Logic.
    variable->variableExtraMoves = extraMoves;
    co_yield ResolveBooster(std::move(logic), session, gameView);
}

}  // namespace powers
