// ObjectCast answers as dynamic_cast does, for classes met before, for a source type held twice, for
// classes sharing a slot, and while other threads fill the same table.
#include "engine/scene/Engine.h"
#include "engine/scene/ObjectCast.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <utility>
#include <vector>

namespace engine {
namespace {

class IFirst {
public:
    virtual ~IFirst() = default;
    virtual int First() const = 0;
};

class ISecond {
public:
    virtual ~ISecond() = default;
    virtual int Second() const = 0;
};

// The interfaces sit after the component's bases, so their casts move the pointer.
class Plain : public Component {};
class OnlyFirst : public Component, public IFirst {
public:
    int First() const override { return 1; }
};
class Both : public Behaviour, public IFirst, public ISecond {
public:
    int First() const override { return 2; }
    int Second() const override { return 22; }
};
class DerivedFromBoth final : public Both {
    std::array<char, 64> padding_{};
};

// The source interface twice, at two places: a cast from either must land on the one component.
class LeftSecond : public ISecond {
public:
    int Second() const override { return 3; }
};
class RightSecond : public ISecond {
public:
    int Second() const override { return 4; }
};
class TwoSeconds : public Component, public LeftSecond, public RightSecond {};

// Many classes, more than a target's table has slots, so that some of them share one.
template <int N>
class Numbered : public Component, public ISecond {
public:
    int Second() const override { return N; }
};

template <class T>
void ExpectAsDynamicCast(Component* c) {
    T* expected = dynamic_cast<T*>(c);
    // Twice: the first fills the slot, the second reads it.
    EXPECT_EQ(ObjectCast<T>(c), expected);
    EXPECT_EQ(ObjectCast<T>(c), expected);
}

template <int... N>
std::vector<Component*> AddNumbered(GameObject* go, std::integer_sequence<int, N...>) {
    return {go->AddComponent<Numbered<N>>()...};
}

TEST(ObjectCast, AnswersAsDynamicCastForEveryClassAndTarget) {
    Engine engine;
    GameObject* go = engine.CreateGameObject("cast");
    const std::vector<Component*> components = {
        go->AddComponent<Plain>(), go->AddComponent<OnlyFirst>(), go->AddComponent<Both>(),
        go->AddComponent<DerivedFromBoth>(), go->transform()};
    for (int round = 0; round < 2; ++round)
        for (Component* c : components) {
            ExpectAsDynamicCast<IFirst>(c);
            ExpectAsDynamicCast<ISecond>(c);
            ExpectAsDynamicCast<Behaviour>(c);
            ExpectAsDynamicCast<Both>(c);
            ExpectAsDynamicCast<Transform>(c);
        }
    EXPECT_EQ(ObjectCast<ISecond>(go->GetComponent<DerivedFromBoth>())->Second(), 22);
    EXPECT_EQ(ObjectCast<IFirst>(static_cast<Component*>(nullptr)), nullptr);
    EXPECT_EQ(go->GetComponents<IFirst>().size(), 3u);
}

TEST(ObjectCast, FromEitherOfTwoPlacesOfTheSourceTypeLandsOnTheSameObject) {
    Engine engine;
    auto* twice = engine.CreateGameObject("twice")->AddComponent<TwoSeconds>();
    ISecond* left = static_cast<LeftSecond*>(twice);
    ISecond* right = static_cast<RightSecond*>(twice);
    ASSERT_NE(static_cast<void*>(left), static_cast<void*>(right));
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(ObjectCast<Component>(left), twice);
        EXPECT_EQ(ObjectCast<Component>(right), twice);
        EXPECT_EQ(ObjectCast<IFirst>(left), nullptr);
        EXPECT_EQ(ObjectCast<IFirst>(right), nullptr);
    }
}

TEST(ObjectCast, ClassesThatShareASlotEachGetTheirOwnAnswer) {
    Engine engine;
    GameObject* go = engine.CreateGameObject("many");
    const std::vector<Component*> numbered = AddNumbered(go, std::make_integer_sequence<int, 300>{});
    // Walked in turn three times, so slots are taken from each other between the rounds.
    for (int round = 0; round < 3; ++round)
        for (std::size_t i = 0; i < numbered.size(); ++i) {
            ISecond* second = ObjectCast<ISecond>(numbered[i]);
            ASSERT_NE(second, nullptr);
            EXPECT_EQ(second->Second(), static_cast<int>(i));
            EXPECT_EQ(ObjectCast<IFirst>(numbered[i]), nullptr);
        }
}

TEST(ObjectCast, ThreadsRacingOnOneTableReadWholeAnswers) {
    Engine engine;
    GameObject* go = engine.CreateGameObject("race");
    const std::vector<Component*> numbered = AddNumbered(go, std::make_integer_sequence<int, 300>{});
    std::vector<std::thread> threads;
    std::array<int, 4> wrong{};
    for (std::size_t t = 0; t < wrong.size(); ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 200; ++round)
                for (std::size_t i = (t * 37) % numbered.size(), n = 0; n < numbered.size(); ++n, i = (i + 1) % numbered.size())
                    if (ISecond* second = ObjectCast<ISecond>(numbered[i]); !second || second->Second() != static_cast<int>(i))
                        ++wrong[t];
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong, (std::array<int, 4>{}));
}

}  // namespace
}  // namespace engine
