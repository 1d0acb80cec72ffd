// The view framework's registry entries, and the recording stand-in other modules' tests use.
#include "core/reflection/Registry.h"
#include "tests/ui/viewframework/RecordingViewPresentation.h"
#include "ui/viewframework/IViewPresentation.h"

#include <gtest/gtest.h>

namespace viewframework_test {
namespace {

// Checks that the framework's three service interfaces can be found in a type registry by full
// name, and that the recording presentation logs calls in order and animates for a set number of
// steps. The views here are bare identities: the recorder keeps only their addresses, so a null
// game object is enough.
class NamedView final : public VantrelModules::ViewFramework::IView {
public:
    engine::GameObject* gameObject() const override { return nullptr; }
};

TEST(ViewFrameworkTest, TheThreeServicesAreRegisteredUnderTheirNames) {
    core::reflection::Registry registry;
    VantrelModules::ViewFramework::RegisterViewFrameworkTypes(registry);
    for (const char* name : {"VantrelModules.ViewFramework.IViewPresentation", "VantrelModules.ViewFramework.IViewLayerQuery",
                             "VantrelModules.ViewFramework.IViewPresentationEvents"})
        EXPECT_NE(registry.FindByFullName(name), nullptr) << name;
}

TEST(ViewFrameworkTest, TheRecordingPresentationKeepsTheOrderAndAnimatesForItsSteps) {
    RecordingViewPresentation presentation;
    NamedView a;
    NamedView b;
    presentation.ShowView(a);
    presentation.ShowView(b);
    presentation.CloseAndDestroyView(a, true);
    ASSERT_EQ(presentation.calls.size(), 3u);
    EXPECT_EQ(presentation.calls[1].view, &b);
    EXPECT_EQ(presentation.calls[2].what, "Close");
    EXPECT_TRUE(presentation.calls[2].animate);

    // The count is a plain field that the coroutine's loop compares at each step, so it is set
    // before stepping: with 2, two yields give true twice, then the loop ends and the third
    // MoveNext gives false.
    presentation.animatingSteps = 2;
    Fibers::Coroutine wait = presentation.WaitForAnimatingViews();
    EXPECT_TRUE(wait.MoveNext());
    EXPECT_TRUE(wait.MoveNext());
    EXPECT_FALSE(wait.MoveNext());
}

}  // namespace
}  // namespace viewframework_test
