// A kept look-up answers as a fresh GetComponent would, however the object's components changed
// since the last answer; and the element's kept collider and widget follow suit.
#include "../ToolkitTestSupport.h"

#include "engine/rendering/Collider.h"
#include "ui/toolkit/elements/KeptComponent.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"

#include <functional>

namespace toolkit_test {
namespace {

using namespace OmbrelUI;

using KeptComponentTest = ToolkitTest;

// A component that is no collider, to change the list around the one looked for.
class Filler : public engine::Behaviour {};

struct ChangeCase {
    const char* what;
    // Run on the object after a first look-up, which found no collider; returns the component
    // that must be found now (none for none).
    std::function<engine::Component*(engine::GameObject&)> change;
};

TEST_F(KeptComponentTest, AMissIsAskedAgainOnceTheComponentsChanged) {
    const ChangeCase cases[] = {
        {"nothing changed", [](engine::GameObject&) -> engine::Component* { return nullptr; }},
        {"another kind added", [](engine::GameObject& go) -> engine::Component* {
             go.AddComponent<Filler>();
             return nullptr;
         }},
        {"a collider added", [](engine::GameObject& go) -> engine::Component* { return go.AddComponent<engine::BoxCollider>(); }},
        // The same length as before, ending in a new component.
        {"the last removed and a collider added", [](engine::GameObject& go) -> engine::Component* {
             engine::Object::DestroyImmediate(go.GetComponent<Filler>());
             return go.AddComponent<engine::BoxCollider>();
         }},
        // The same length as before, ending in a new component of the same kind as the old last.
        {"two removed, a collider and another added", [](engine::GameObject& go) -> engine::Component* {
             std::vector<Filler*> fillers = go.GetComponents<Filler>();
             engine::Object::DestroyImmediate(fillers.front());
             engine::Object::DestroyImmediate(fillers.back());
             auto* collider = go.AddComponent<engine::BoxCollider>();
             go.AddComponent<Filler>();
             return collider;
         }},
        {"a collider added and destroyed", [](engine::GameObject& go) -> engine::Component* {
             engine::Object::DestroyImmediate(go.AddComponent<engine::BoxCollider>());
             return nullptr;
         }},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* go = Make("object");
        go->AddComponent<Filler>();
        go->AddComponent<Filler>();
        KeptComponent<engine::BoxCollider> kept;
        ASSERT_EQ(kept.Get(*go), nullptr);
        engine::Component* expected = c.change(*go);
        EXPECT_EQ(kept.Get(*go), go->GetComponent<engine::BoxCollider>());
        EXPECT_EQ(kept.Get(*go), expected);
    }
}

TEST_F(KeptComponentTest, AFoundComponentIsKeptWhileItLivesAndTheNextIsFoundAfter) {
    engine::GameObject* go = Make("object");
    auto* first = go->AddComponent<engine::BoxCollider>();
    KeptComponent<engine::BoxCollider> kept;
    EXPECT_EQ(kept.Get(*go), first);
    auto* second = go->AddComponent<engine::BoxCollider>();
    EXPECT_EQ(kept.Get(*go), first);
    engine::Object::DestroyImmediate(first);
    EXPECT_EQ(kept.Get(*go), second);
    engine::Object::DestroyImmediate(second);
    EXPECT_EQ(kept.Get(*go), nullptr);
}

// The size-changed notification reaches a collider and a widget added after an earlier one
// found neither.
TEST_F(KeptComponentTest, ASizeChangeReachesAColliderAndAWidgetAddedAfterAMiss) {
    UIElement* e = MakeElement("e", {10, 10});
    e->SetSize({20, 20});
    ASSERT_EQ(e->Collider(), nullptr);
    ASSERT_EQ(e->Widget(), nullptr);
    auto* collider = e->gameObject()->AddComponent<engine::BoxCollider>();
    auto* quad = e->gameObject()->AddComponent<UITextureQuad>();
    engine.Step();
    ASSERT_FALSE(quad->IsMarkedForChange());
    e->SetSize({40, 30});
    EXPECT_EQ(collider->size, engine::Vector3(40, 30, 1));
    EXPECT_TRUE(quad->IsMarkedForChange());
    EXPECT_EQ(quad->Element(), e);
}

}  // namespace
}  // namespace toolkit_test
