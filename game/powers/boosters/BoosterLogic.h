// The in-level booster framework: booster metadata, the catalog of booster templates and the logic base.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "game/board/session/LevelSessionPorts.h"
#include "game/board/session/NestedEnabler.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace board {
class LevelSession;
}

namespace powers {

class BoosterLogic;

// Declares a logic class's template name: the name the catalog and the booster metadata know it by.
#define BOOSTER_TEMPLATE(Name)                       \
public:                                              \
    static constexpr std::string_view TemplateName = #Name; \
    std::string_view TypeName() const override { return TemplateName; }

// The game's metadata of a booster item, over the inventory's: the template that carries its
// logic, two flags, and the picture that stands for it.
struct FWBoosterMetaData : board::BoosterMetaData {
    FWBoosterMetaData() = default;
    explicit FWBoosterMetaData(std::string logic, bool isPregame = false, bool thrownAsBall = false)
        : logicPrefab(std::move(logic)), pregame(isPregame), isThrownAsBall(thrownAsBall) {}

    std::string logicPrefab;
    bool pregame = false;
    // Shot from the cannon, so the booster bar refuses it while a special piece is loaded.
    bool isThrownAsBall = false;
    std::string iconSpriteName;

    const std::string& LogicTemplate() const { return logicPrefab; }
    bool IsThrownAsBall() const { return isThrownAsBall; }
};

// The UI's input-disable counter as boosters use it: each Push is matched by one Pop.
class IUiInput {
public:
    virtual ~IUiInput() = default;
    virtual void Push() = 0;
    virtual void Pop() = 0;
};

// A counter of its own, for a headless play and tests that read how many disables are held.
class CountedUiInput : public IUiInput {
public:
    void Push() override { counter_.Push(); }
    void Pop() override { counter_.Pop(); }
    int Disables() const { return counter_.Disables(); }

private:
    board::NestedEnabler counter_;
};

// The game view as boosters use it. The level screen implements it; tests record.
// Port: filled by game/presentation/level/view/GameView; stand-ins: tests/game/powers/BoosterFakes.h, apps/BoosterPlay.cpp.
class IBoosterGameView {
public:
    virtual ~IBoosterGameView() = default;
    // The UI toolkit's input-disable counter.
    virtual IUiInput& UiInput() = 0;
    // Lays the booster's element out over the game view and parents it there.
    virtual void PlaceBooster(BoosterLogic&) {}
    // The cannon's super aim; the view owns the cannon.
    virtual void ActivateSuperAim() = 0;
};

// Gives back an item that was consumed for a booster that could not run.
// Port: filled by game/boot/economy/InventoryAdapters.h (InventoryGrants, a give-back an Add of one with the source as cause; the game view's boosters hand it to the framework); stand-ins: tests/game/powers/BoosterFakes.h, apps/BoosterPlay.cpp.
class IBoosterRefund {
public:
    virtual ~IBoosterRefund() = default;
    virtual void GiveBack(const board::InventoryItem& item, const std::string& source) = 0;
};

// Item ids to booster metadata and template names to logic factories. Content loads it once;
// Check() lists every metadata entry whose template is missing, so a bad entry shows at load and
// not after the bar has taken the item.
class BoosterCatalog {
public:
    using Factory = std::function<std::unique_ptr<BoosterLogic>()>;

    void AddMetaData(const board::InventoryItem& item, FWBoosterMetaData data) { metaData_[item] = std::move(data); }
    template <class T>
    void AddTemplate(const std::string& name, std::function<std::unique_ptr<T>()> make = nullptr) {
        Entry e;
        e.make = make ? Factory([make] { return std::unique_ptr<BoosterLogic>(make()); })
                      : Factory([] { return std::unique_ptr<BoosterLogic>(std::make_unique<T>()); });
        e.isInstance = [](const BoosterLogic& l) { return dynamic_cast<const T*>(&l) != nullptr; };
        templates_[name] = std::move(e);
    }
    // T under its own T::TemplateName. A class that inherited the name instead of declaring its
    // own would replace its base: std::logic_error.
    template <class T>
    void AddTemplate() {
        const std::string name(T::TemplateName);
        if (const auto found = templates_.find(name); found != templates_.end() && found->second.type && *found->second.type != typeid(T))
            throw std::logic_error("Booster template " + name + " belongs to another class; a logic class declares its own TemplateName");
        AddTemplate<T>(name);
        templates_[name].type = &typeid(T);
    }

    const FWBoosterMetaData* MetaData(const board::InventoryItem& item) const;
    // The items that have metadata, in name order.
    std::vector<board::InventoryItem> Items() const {
        std::vector<board::InventoryItem> items;
        for (const auto& [item, data] : metaData_) items.push_back(item);
        return items;
    }
    bool HasTemplate(const std::string& name) const { return templates_.count(name) != 0; }
    // None for an unknown template.
    std::unique_ptr<BoosterLogic> Instantiate(const std::string& name) const;
    // Whether a logic object is of the template's class or of a class derived from it; false
    // for an unknown template.
    bool IsInstanceOf(const BoosterLogic& logic, const std::string& templateName) const;
    // One line per metadata entry without template or with a template that does not exist.
    std::vector<std::string> Check() const;

private:
    struct Entry {
        Factory make;
        std::function<bool(const BoosterLogic&)> isInstance;
        // The class added under its own name, if one was.
        const std::type_info* type = nullptr;
    };
    std::map<board::InventoryItem, FWBoosterMetaData> metaData_;
    std::map<std::string, Entry> templates_;
};

// Where boosters find the catalog, the game view's services and the give-back port.
struct BoosterEnvironment {
    const BoosterCatalog* catalog = nullptr;
    IBoosterRefund* refund = nullptr;
};

// One activation of a booster: created from its template, runs its logic on its own fiber of the
// update bucket, then is dropped by the coroutine that resolved it.
// Lifetime of the references: the session (and the game view, when given) belong to the level
// screen, which ends the fibers running these coroutines before it destroys either; so both
// outlive every coroutine here, and the logic fiber, which the resolving coroutine's frame owns.
class BoosterLogic {
public:
    BoosterLogic() = default;
    BoosterLogic(const BoosterLogic&) = delete;
    BoosterLogic& operator=(const BoosterLogic&) = delete;
    virtual ~BoosterLogic() = default;

    // `session` outlives the coroutine (see Lifetime above); so for every override.
    virtual Fibers::Coroutine Logic(board::LevelSession& session) = 0;
    // The class's template name (BOOSTER_TEMPLATE), which listeners of the freebie event read.
    virtual std::string_view TypeName() const { return "BoosterLogic"; }

    // Starts RunInternal on the logic fiber; the first step happens within this call.
    void RunAndDestroy(board::LevelSession& session, std::function<void()> whenDone);

    // The four Resolve coroutines take the session and the game view from the level screen, which
    // keeps both alive while they run (see Lifetime above).
    // By item id: the metadata names the template. A missing entry or template is logged, the
    // item given back with the source "BoosterBar" and the booster skipped.
    static Fibers::Coroutine ResolveBooster(board::InventoryItem boosterId, board::LevelSession& session,
                                            IBoosterGameView* gameView, BoosterEnvironment env);
    // By template name (freebies, continues, scheduled boosters); a missing template is logged and skipped.
    static Fibers::Coroutine ResolveBoosterTemplate(std::string templateName, board::LevelSession& session,
                                            IBoosterGameView* gameView, BoosterEnvironment env);
    // The same through an already made logic object (the template instance).
    static Fibers::Coroutine ResolveBooster(std::unique_ptr<BoosterLogic> logic, board::LevelSession& session,
                                            IBoosterGameView* gameView);
    // The template must make a VariableExtraMovesLogic (else std::bad_cast); without a game view
    // nothing happens.
    static Fibers::Coroutine ResolveExtraMoves(board::InventoryItem boosterId, board::LevelSession& session,
                                               IBoosterGameView* gameView, BoosterEnvironment env, int extraMoves);

    Fibers::Fiber logicFiber{Fibers::FiberBucket::Update};
    // Set while the booster runs; the view and the logics reach the UI through it.
    IBoosterGameView* gameView = nullptr;

protected:
    // Runs on logicFiber, which this object owns; `session` outlives it (see Lifetime above).
    Fibers::Coroutine RunInternal(board::LevelSession& session, std::function<void()> whenDone);
};

// The wait every simple booster makes before it acts.
inline constexpr float kBoosterActDelay = 0.6f;

}  // namespace powers
