// Entities, systems and worlds: the component registry's errors, detached entities, and the
// deferred way in which components reach the systems.
#include "core/ecs/world/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/core/ecs/EcsTestComponents.h"

namespace ecs_world_test {

using namespace ecs_test;
using ECS::ComponentHelper;
using ECS::Entity;
using ECS::World;

// Left out of every registration on purpose, so that looking it up has to fail.
class Unregistered : public ECS::Component<Unregistered> {
public:
    static constexpr std::string_view QualifiedName = "ECS.Tests.Unregistered";
};

// Writes every call it gets into a shared log, entities by their names.
class Recorder : public ECS::System {
public:
    // The log and the names are kept by reference, so a name the test records after making the
    // system is still found when the entity joins or leaves.
    Recorder(std::string name, std::vector<int> types, std::vector<std::string>& log,
             std::map<const Entity*, std::string>& names)
        : name_(std::move(name)), types_(std::move(types)), log_(log), names_(names) {}

    void Initialize(World&) override { log_.push_back(name_ + ".Init"); }
    void Update(float) override { log_.push_back(name_ + ".Update"); }
    void WorldCleared() override { log_.push_back(name_ + ".Cleared"); }

protected:
    // The filter comes from ids handed to the constructor, which lets one class stand for a system
    // over any set of types, including none.
    void SetComponentTypes(ECS::ComponentList& list) override {
        for (int id : types_) list.Add(id);
    }
    // Indexing the map adds an empty name for an entity the test did not name, so such an entity
    // shows up in the log as "H+" with nothing after it.
    void EntityAdded(Entity& entity) override { log_.push_back(name_ + "+" + names_[&entity]); }
    void EntityRemoved(Entity& entity) override { log_.push_back(name_ + "-" + names_[&entity]); }

private:
    std::string name_;
    std::vector<int> types_;
    std::vector<std::string>& log_;
    std::map<const Entity*, std::string>& names_;
};

// Behaves exactly like Recorder. It exists only as a distinct type, so that lookups and moves by
// class have something to tell apart.
class Other : public Recorder {
    using Recorder::Recorder;
};

// The members are public because the case scripts reach them through a WorldTest reference, which
// protected access from the derived test classes would not allow.
class WorldTest : public EcsTest {
public:
    std::shared_ptr<Recorder> AddRecorder(std::string name, std::vector<int> types) {
        return world.AddSystem(std::make_shared<Recorder>(std::move(name), std::move(types), log, names));
    }
    // The name is filed under the entity's address right after creation. It must be there before
    // the next Update, which is when systems first hear of the entity and log it.
    std::shared_ptr<Entity> Named(std::string name) {
        auto entity = world.CreateEntity();
        names[entity.get()] = std::move(name);
        return entity;
    }
    void Mark(std::string text) { log.push_back(std::move(text)); }

    // Both ids are read while the fixture is being constructed, so the base class must have
    // registered the components by then. Id throws for a class that is not registered.
    int health = ComponentHelper::Id<Health>();
    int matchable = ComponentHelper::Id<Matchable>();
    World world;
    std::vector<std::string> log;
    std::map<const Entity*, std::string> names;
};

TEST_F(WorldTest, ComponentsReachSystemsOnlyThroughTheNextRunOfActions) {
    struct Case {
        const char* what;
        std::function<void(WorldTest&)> script;
        std::vector<std::string> expected;
    };
    // In the expected logs, "H+e" means system H gained entity e and "H-e" means it lost it.
    // Entries written by Mark show what had already happened before the following Update.
    const std::vector<Case> cases = {
        {"a component is readable at once, but systems see it at the next Update",
         [](WorldTest& t) {
             // "added" comes ahead of "H.Init" in the log, so adding a system does not initialise
             // it either. That too waits for Update, and comes before the entity is handed over.
             t.AddRecorder("H", {t.health});
             auto e = t.Named("e");
             auto added = e->AddComponent<Health>();
             EXPECT_EQ(e->GetComponent<Health>(), added);
             EXPECT_FALSE(e->IsComponentEnabled<Health>());
             t.Mark("added");
             t.world.Update(0.1f);
         },
         {"added", "H.Init", "H+e", "H.Update"}},
        {"both of two types added in one frame join once, before any system updates",
         [](WorldTest& t) {
             // Two systems with overlapping filters show that HM waits for both components. It
             // reports e once, not once per component, and both joins precede the first system's
             // Update.
             t.AddRecorder("H", {t.health});
             t.AddRecorder("HM", {t.health, t.matchable});
             auto e = t.Named("e");
             e->AddComponent<Health>();
             e->AddComponent<Matchable>();
             t.world.Update(0.1f);
         },
         {"H.Init", "HM.Init", "H+e", "HM+e", "H.Update", "HM.Update"}},
        {"removing the second type leaves at the Update after, the component readable until then",
         [](WorldTest& t) {
             // Removal is deferred like adding. Between the call and the next Update the component
             // can still be read, and "HM-e" is logged after "removed" but before HM's second
             // Update.
             t.AddRecorder("HM", {t.health, t.matchable});
             auto e = t.Named("e");
             e->AddComponent<Health>();
             e->AddComponent<Matchable>();
             t.world.Update(0.1f);
             e->RemoveComponent<Matchable>();
             EXPECT_NE(e->GetComponent<Matchable>(), nullptr);
             t.Mark("removed");
             t.world.Update(0.1f);
             EXPECT_EQ(e->GetComponent<Matchable>(), nullptr);
         },
         {"HM.Init", "HM+e", "HM.Update", "removed", "HM-e", "HM.Update"}},
        {"an action scheduled by an action runs in the same Update",
         [](WorldTest& t) {
             // The inner action is queued while the outer one is running. Both finish before S
             // updates, and the queue is empty afterwards, so an action that kept rescheduling
             // itself would keep Update from getting to its systems.
             t.AddRecorder("S", {t.health});
             t.world.ScheduleAction([&t] {
                 t.Mark("outer");
                 t.world.ScheduleAction([&t] { t.Mark("inner"); });
             });
             t.world.Update(0.1f);
             EXPECT_FALSE(t.world.HasActions());
         },
         {"S.Init", "outer", "inner", "S.Update"}},
        {"a system added after the components were enabled never gets the entity",
         [](WorldTest& t) {
             // Systems hear of an entity when its components change, and nothing is replayed for
             // one that joins the world later. A system must therefore be added before the Update
             // that enables the components it cares about.
             auto e = t.Named("e");
             e->AddComponent<Health>();
             t.world.Update(0.1f);
             t.AddRecorder("late", {t.health});
             t.world.Update(0.1f);
         },
         {"late.Init", "late.Update"}},
        {"a system declaring no types gets no entity",
         [](WorldTest& t) {
             // An empty filter matches nothing rather than everything.
             t.AddRecorder("none", {});
             t.Named("e")->AddComponent<Health>();
             t.world.Update(0.1f);
         },
         {"none.Init", "none.Update"}},
        {"the deferred enabling is scheduled, and disabling leaves at once when it runs",
         [](WorldTest& t) {
             // The form that takes the class as a template argument only schedules the change, so
             // the flag still reads true right after the call. Once it has run, the component is
             // disabled but stays in its slot.
             t.AddRecorder("H", {t.health});
             auto e = t.Named("e");
             e->AddComponent<Health>();
             t.world.Update(0.1f);
             e->SetComponentEnabled<Health>(false);
             EXPECT_TRUE(e->IsComponentEnabled<Health>());
             t.world.Update(0.1f);
             EXPECT_FALSE(e->IsComponentEnabled<Health>());
             EXPECT_NE(e->GetComponent<Health>(), nullptr);
         },
         {"H.Init", "H+e", "H.Update", "H-e", "H.Update"}},
        {"Clear runs the pending actions, then tells the systems",
         [](WorldTest& t) {
             // The script goes straight to Clear without an Update. The pending enabling still
             // runs, giving "H+e", and the entity is then taken out again. "H.Init" is absent
             // because initialising belongs to Update.
             t.AddRecorder("H", {t.health});
             t.Named("e")->AddComponent<Health>();
             t.world.Clear();
             EXPECT_TRUE(t.world.Entities().empty());
         },
         {"H+e", "H-e", "H.Cleared"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share the fixture's world, so it is emptied of the previous case's systems and
        // entities first. The log is cleared after that, which also drops anything written during
        // Destroy. The names go too, since a new entity may get the address of an old one.
        world.Destroy();
        log.clear();
        names.clear();
        c.script(*this);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(WorldTest, RemovingAnEntityRaisesRemovedOnceAndDropsItAtTheNextUpdate) {
    AddRecorder("H", {health});
    auto e = Named("e");
    e->AddComponent<Health>();
    world.Update(0.1f);
    int raised = 0;
    e->Removed += [&](Entity& removed) {
        EXPECT_EQ(&removed, e.get());
        ++raised;
    };
    // The second call has no effect: Removed is raised during the first one, and only then.
    e->Remove();
    e->Remove();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(e->IsRemoved());
    // The entity is already marked as removed but stays in the world's list until the pending
    // actions run.
    EXPECT_EQ(world.Entities().size(), 1u);
    // Drops the entries of the first Update, so that what follows shows the removal alone.
    log.clear();
    world.Update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"H-e", "H.Update"}));
    EXPECT_TRUE(world.Entities().empty());
    // The test's own pointer keeps the object alive after the world lets go of it. What remains is
    // an entity with no components and no world.
    EXPECT_EQ(e->GetComponent<Health>(), nullptr);
    EXPECT_EQ(e->GetWorld(), nullptr);
}

TEST_F(WorldTest, MoveSystemToEndWalksTheListOnce) {
    struct Case {
        const char* what;
        std::vector<std::string> kinds;  // "T" for the moved class, anything else for another
        std::vector<std::string> expected;
    };
    // In the second case T1 leaves position 0 and T2 slides into it while the walk goes on to
    // position 1. T2 is thus passed over and stays in front, giving T2, X, T1.
    const std::vector<Case> cases = {
        {"one T goes last", {"T1", "X", "Y"}, {"X", "Y", "T1"}},
        {"the walk steps over a second T next to the first", {"T1", "T2", "X"}, {"T2", "X", "T1"}},
        {"no T changes nothing", {"X", "Y"}, {"X", "Y"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World local;
        std::map<const ECS::ISystem*, std::string> label;
        for (const std::string& kind : c.kinds) {
            // Both branches are converted to a Recorder pointer, but the object keeps its real
            // class, and that is what MoveSystemToEnd looks at.
            std::shared_ptr<Recorder> system = kind[0] == 'T' ? std::make_shared<Other>(kind, std::vector<int>{}, log, names)
                                                              : std::make_shared<Recorder>(kind, std::vector<int>{}, log, names);
            local.AddSystem(system);
            label[system.get()] = kind;
        }
        local.MoveSystemToEnd<Other>();
        std::vector<std::string> order;
        for (const auto& system : local.Systems()) order.push_back(label[system.get()]);
        EXPECT_EQ(order, c.expected);
    }
    // The plain Recorder is added first, so finding the right system takes a check of its class
    // and not just of its position.
    world.AddSystem(std::make_shared<Recorder>("X", std::vector<int>{}, log, names));
    auto other = world.AddSystem(std::make_shared<Other>("T", std::vector<int>{}, log, names));
    EXPECT_EQ(world.GetSystem<Other>(), other);
}

TEST_F(WorldTest, RegistryAndSlotsAnswerWhatIsAsked) {
    // Asking for an id does not register the class on demand.
    EXPECT_THROW(ComponentHelper::Id<Unregistered>(), ECS::ComponentLookupError);
    EXPECT_THROW(ComponentHelper::GetTypeIndex(core::reflection::TypeOf<Unregistered>()), ECS::ComponentLookupError);
    // Ids run from 0 to the count minus one, so the count itself is the first id that is out of
    // range.
    EXPECT_THROW(ComponentHelper::CreateComponent(ComponentHelper::NumberOfComponents()), ECS::ComponentLookupError);
    // Arrays are sized by now: a class registered later would not fit in them.
    EXPECT_THROW(components->Register<Unregistered>(), std::logic_error);

    auto e = world.CreateEntity();
    EXPECT_EQ(e->GetComponent<Health>(), nullptr);
    Health source;
    source.Hitpoints = 9;
    // Cloning a single component only fills one that is already there. With an empty slot it does
    // nothing, unlike CloneAllComponents, which adds what is missing.
    e->CloneComponent(source, health);
    EXPECT_FALSE(e->HasComponent<Health>());

    e->AddComponent<Health>()->Hitpoints = 1;
    e->CloneComponent(source, health);
    EXPECT_EQ(e->GetComponent<Health>()->Hitpoints, 9);
    // The values are copied but the owner is not: the component still points to its own entity,
    // although the source belongs to none.
    EXPECT_EQ(e->GetComponent<Health>()->GetEntity(), e.get());
}

TEST_F(WorldTest, DetachedEntityTakesSlotWritesReadsAndCloningOnly) {
    auto detached = Entity::Create();
    auto health = std::make_shared<Health>();
    health->Hitpoints = 4;
    // Writing the slot directly needs no world, and it also sets the component's owner. The local
    // pointer hides the fixture's id of the same name, hence the explicit this.
    detached->SetComponent(health, this->health);
    EXPECT_EQ(detached->GetComponent<Health>(), health);
    EXPECT_EQ(health->GetEntity(), detached.get());

    // These operations all have to leave work for a world's next Update. Without a world they
    // throw instead of losing that work.
    const std::vector<std::pair<const char*, std::function<void()>>> scheduling = {
        {"AddComponent", [&] { detached->AddComponent<Matchable>(); }},
        {"RemoveComponent", [&] { detached->RemoveComponent<Health>(); }},
        {"deferred SetComponentEnabled", [&] { detached->SetComponentEnabled<Health>(true); }},
        {"Remove", [&] { detached->Remove(); }},
    };
    for (const auto& [what, operation] : scheduling) {
        SCOPED_TRACE(what);
        EXPECT_THROW(operation(), ECS::DetachedEntityError);
    }
    // The refused calls left nothing half done: no Matchable was stored and the entity does not
    // count as removed.
    EXPECT_FALSE(detached->HasComponent<Matchable>());
    EXPECT_FALSE(detached->IsRemoved());

    // Cloning from it into an entity of a world: a missing component is added, then filled.
    auto target = world.CreateEntity();
    target->CloneAllComponents(*detached);
    ASSERT_NE(target->GetComponent<Health>(), nullptr);
    // The target gets an object of its own, so the later edit of the source to 6 reaches it only
    // through another Clone.
    EXPECT_NE(target->GetComponent<Health>(), health);
    EXPECT_EQ(target->GetComponent<Health>()->Hitpoints, 4);
    world.Update(0.1f);
    EXPECT_TRUE(target->IsComponentEnabled<Health>());

    health->Hitpoints = 6;
    target->AddComponent<Matchable>();
    target->Clone(*detached);
    EXPECT_EQ(target->GetComponent<Health>()->Hitpoints, 6);
}

TEST_F(WorldTest, EachRunHasItsOwnIds) {
    EXPECT_EQ(ComponentHelper::Id<Matchable>(), 1);
    {
        // This registry answers all lookups for as long as it lives, and the fixture's one takes
        // over again at the closing brace. Matchable is the first class registered here, so its id
        // is 0 instead of 1, and Health is unknown.
        ECS::ScopedComponentRegistry other;
        other->Register<Matchable>();
        EXPECT_EQ(ComponentHelper::Id<Matchable>(), 0);
        EXPECT_THROW(ComponentHelper::Id<Health>(), ECS::ComponentLookupError);
        // Created inside the scope, so that the world and its entity work with the inner
        // registry's ids.
        World otherWorld;
        auto e = otherWorld.CreateEntity();
        e->AddComponent<Matchable>();
        otherWorld.Update(0.1f);
        EXPECT_TRUE(e->IsComponentEnabled<Matchable>());
    }
    EXPECT_EQ(ComponentHelper::Id<Matchable>(), 1);
    // Reset forgets the earlier classes and starts numbering again, so Marker gets id 0 and is the
    // only one counted.
    components->Reset();
    components->Register<Marker>();
    EXPECT_EQ(ComponentHelper::Id<Marker>(), 0);
    EXPECT_EQ(ComponentHelper::NumberOfComponents(), 1);
}

// Over {Health, Matchable}: visiting its first entity, it makes the second leave and a fourth
// join by enabling and disabling their components at once.
class Toggler : public ECS::System {
public:
    std::vector<std::string> visited;
    std::map<const Entity*, std::string>* names = nullptr;
    std::shared_ptr<Entity> leaver, joiner;

    void Update(float) override {
        ForEachEntity([&](Entity& entity) {
            visited.push_back((*names)[&entity]);
            // The visited list is not cleared between Updates, so its size is 1 only at the very
            // first visit. The test also sets the leaver to null before the second Update.
            if (visited.size() != 1 || !leaver) return;
            // The form that takes an id acts at once, while the one that takes the class waits for
            // the next Update. This is what changes the membership in the middle of the walk.
            leaver->SetComponentEnabled(ComponentHelper::Id<Matchable>(), false);
            joiner->SetComponentEnabled(ComponentHelper::Id<Matchable>(), true);
        });
        visited.push_back("|");
    }

protected:
    void SetComponentTypes(ECS::ComponentList& list) override { list.Add<Health>().Add<Matchable>(); }
};

TEST_F(WorldTest, ASystemChangingMembershipWhileItWalksItsListSeesTheChangeFromTheNextUpdate) {
    auto toggler = world.AddSystem(std::make_shared<Toggler>());
    toggler->names = &names;
    std::vector<std::shared_ptr<Entity>> all;
    for (const char* name : {"a", "b", "c"}) {
        all.push_back(Named(name));
        all.back()->AddComponent<Health>();
        all.back()->AddComponent<Matchable>();
    }
    auto d = Named("d");
    d->AddComponent<Health>();
    // With Health enabled by the first Update and Matchable only stored, d does not match the
    // filter until the toggler enables the second component.
    d->SetComponent(std::make_shared<Matchable>(), matchable);  // stored, not enabled
    toggler->leaver = all[1];
    toggler->joiner = d;

    world.Update(0.1f);
    toggler->leaver = nullptr;
    world.Update(0.1f);
    // While a is visited, b leaves and d joins. The walk then skips b, visits c and ends without
    // reaching d. The second walk gives a, c and d, with the newcomer at the end.
    EXPECT_EQ(toggler->visited, (std::vector<std::string>{"a", "c", "|", "a", "c", "d", "|"}));
}

} // namespace ecs_world_test
