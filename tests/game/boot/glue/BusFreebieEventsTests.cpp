/*
 * Emits a freebie event through the glue and checks that it arrives on the game event bus with its
 * type, value and booster logic, and that an emitter built over a null bus drops it quietly.
 */
#include "game/boot/glue/BusFreebieEvents.h"

#include "game/powers/boosters/SimpleBoosters.h"

#include <gtest/gtest.h>

namespace bus_freebie_events_tests {

using VantrelModules::GameEvents::GameEvent;
using VantrelModules::GameEvents::GameEventManager;

// The statistics read the freebie's class from the logic object the event carries.
TEST(BusFreebieEventsTest, TheChosenLogicReachesTheBusAsTheContext) {
    auto bus = std::make_shared<GameEventManager>();
    std::vector<std::tuple<int, std::string, int>> seen;
    auto listen = bus->Subscribe([&](const GameEvent& e) {
        // The context is itself a pointer, so the lookup gives a pointer to it; both levels are
        // tested before the name is read.
        const powers::BoosterLogic* const* logic = e.ContextAs<const powers::BoosterLogic*>();
        seen.emplace_back(e.type, logic && *logic ? std::string((*logic)->TypeName()) : std::string("none"), e.value);
    });
    Fablewick::BusFreebieEvents events(bus);
    const powers::SuperAimBoosterLogic superAim;
    events.Emit(powers::FreebieLogic::FreeBeeUsed, superAim, 0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::make_tuple(41, std::string("SuperAimBoosterLogic"), 0));

    Fablewick::BusFreebieEvents withoutBus(nullptr);
    withoutBus.Emit(powers::FreebieLogic::FreeBeeUsed, superAim, 1);  // nothing to reach, nothing fails
    EXPECT_EQ(seen.size(), 1u);
}

}  // namespace bus_freebie_events_tests
