// The scripted player's kept answer to "what kind of view is on top": it must be worked out again
// whenever another view comes on top, and never served for a view that has ended.
#include "apps/player/TopViewKinds.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "ui/toolkit/views/UIView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace apps::player {
namespace {

struct ShopLike : OmbrelUI::UIView {};
struct DialogLike : OmbrelUI::UIView {};

struct Kinds {
    bool shop = false;
    bool dialog = false;
    bool operator==(const Kinds&) const = default;
};

Kinds Look(OmbrelUI::IUIView* top) {
    return {engine::ObjectCast<ShopLike>(top) != nullptr, engine::ObjectCast<DialogLike>(top) != nullptr};
}

TEST(TopViewKinds, IsWorkedOutAgainOnlyWhenAnotherViewComesOnTop) {
    engine::Engine engine;
    OmbrelUI::IUIView* shop = engine.CreateGameObject("shop")->AddComponent<ShopLike>();
    OmbrelUI::IUIView* dialog = engine.CreateGameObject("dialog")->AddComponent<DialogLike>();
    const Kinds unknown{true, true};
    const struct Frame {
        OmbrelUI::IUIView* top;
        Kinds kinds;
        bool looked;
    } frames[] = {
        {shop, {true, false}, true},     {shop, {true, false}, false},   {nullptr, {}, false},
        {shop, {true, false}, false},    {dialog, {false, true}, true},  {dialog, {false, true}, false},
        {shop, {true, false}, true},     {nullptr, {}, false},           {dialog, {false, true}, true},
    };
    TopViewKinds<Kinds> kept;
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        int looks = 0;
        const Kinds kinds = kept(frames[i].top, [&](OmbrelUI::IUIView* top) { ++looks; return Look(top); }, unknown);
        EXPECT_EQ(kinds, frames[i].kinds);
        EXPECT_EQ(looks, frames[i].looked ? 1 : 0);
    }
}

TEST(TopViewKinds, AnEndedViewIsNeverAnsweredFromWhatWasKept) {
    engine::Engine engine;
    auto* shop = engine.CreateGameObject("shop")->AddComponent<ShopLike>();
    TopViewKinds<Kinds> kept;
    int looks = 0;
    const auto look = [&](OmbrelUI::IUIView* top) { ++looks; return Look(top); };
    ASSERT_EQ(kept(shop, look, Kinds{true, true}), (Kinds{true, false}));
    // Its object is gone, its memory still held by the engine until the next sweep: the same
    // address on top is looked at afresh, not taken for the shop kept.
    engine::Object::DestroyImmediate(shop->gameObject());
    const Kinds after = kept(shop, look, Kinds{true, true});
    EXPECT_TRUE(looks == 2 || after == (Kinds{true, true}));
    // A view of another class now on top is worked out as itself.
    auto* dialog = engine.CreateGameObject("dialog")->AddComponent<DialogLike>();
    EXPECT_EQ(kept(dialog, look, Kinds{true, true}), (Kinds{false, true}));
}

}  // namespace
}  // namespace apps::player
