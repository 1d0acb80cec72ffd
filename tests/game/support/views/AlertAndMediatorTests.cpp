// The alert view and the mediator over the real view manager and the shipped alert template: each
// show is a new instance from a new asset model, dismissing reports a closed alert, templates that
// are missing or carry the wrong component are errors naming them, and a file opens its link.
#include "tests/game/support/views/SupportViewsTestSupport.h"

#include "engine/storage/AssetJson.h"
#include "game/support/model/SupportRecords.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/support/views/AlertView.h"
#include "game/support/views/ConversationView.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <gmock/gmock.h>

namespace support_views_test {
namespace {

using VantrelModules::UserSupport::AlertView;
using VantrelModules::UserSupport::AssetModel;
using VantrelModules::UserSupport::FileAttachment;
using VantrelModules::UserSupport::IAlertView;

TEST_F(SupportViewsTest, EachAlertIsANewInstanceFromANewAssetModelStackedOnTop) {
    // Counts are compared with this start value, so views that are already on the stack do not
    // matter.
    const int before = manager->StackCount();
    IAlertView& first = mediator->ShowAlertView();
    IAlertView& second = mediator->ShowAlertView();
    EXPECT_NE(&first, &second);
    EXPECT_EQ(models->built, 2);
    EXPECT_EQ(manager->StackCount(), before + 2);
    // The top of the stack is the last index. The cast is needed because the manager knows its
    // views by another interface than the alert's.
    EXPECT_EQ(manager->GetAtIndex(manager->StackCount() - 1), dynamic_cast<OmbrelUI::IUIView*>(&second)) << "the later one on top";
    mediator->AssetModel();
    EXPECT_EQ(models->built, 3) << "every read builds a new model";
    EXPECT_NE(&mediator->ShowConversationView(), &mediator->ShowConversationView());
    // Two alerts and two conversations make four; reading the asset model added no view.
    EXPECT_EQ(manager->StackCount(), before + 4);
}

TEST_F(SupportViewsTest, TheAlertShowsTheTextAsGivenAndReadsClosedInsideItsClosedHandlers) {
    IAlertView& alert = mediator->ShowAlertView();
    auto& view = dynamic_cast<AlertView&>(alert);
    EXPECT_FALSE(alert.IsShowing());
    // The braces would change or vanish if the view passed its text through a formatter.
    alert.Show("Network error {0}");
    EXPECT_TRUE(alert.IsShowing());
    ASSERT_TRUE(view.label);
    EXPECT_EQ(view.label->Text(), "Network error {0}") << "no translation or formatting of its own";

    int closed = 0;
    // The checks inside run while the alert is closing, the moment when real callers react. They
    // would be skipped silently if the handler never ran, so the count of 1 below is needed too.
    auto subscription = alert.Closed().Subscribe([&] {
        ++closed;
        EXPECT_FALSE(alert.IsShowing());
        EXPECT_TRUE(view.IsClosing()) << "the view was asked to close first";
    });
    auto* button = widgets::template_parts::ChildComponent<OmbrelUI::UIButton>(view, "DismissButton");
    ASSERT_NE(button, nullptr);
    button->OnClick();
    EXPECT_EQ(closed, 1);
    // A result of another type than int throws here and fails the test as well.
    EXPECT_EQ(std::any_cast<int>(view.ClosingResult()), 0);
}

TEST_F(SupportViewsTest, TemplatesThatAreMissingOrLackTheInterfaceAreErrorsNamingThem) {
    // This template exists and parses but has only a plain element, which separates a missing
    // component from a missing template.
    engine.RegisterTemplate("UserSupport/WithoutAlert",
                            *engine::AssetValue::Parse(R"({"name": "WithoutAlert", "components": [{"class": "UIElement"}]})"));
    // The first row expects just the template's name; the second also wants the interface that was
    // not found.
    const struct {
        const char* name;
        const char* message;
    } cases[] = {{"NoSuchView", "NoSuchView"}, {"WithoutAlert", "VantrelModules::UserSupport::IAlertView"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        try {
            AssetModel::Create<IAlertView>(each.name);
            // Reached only when Create returned without throwing.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(each.name));
            EXPECT_THAT(error.what(), testing::HasSubstr(each.message));
        }
    }
}

TEST_F(SupportViewsTest, AFileOpensItsLinkAndShowsNothing) {
    const int before = manager->StackCount();
    FileAttachment file;
    // The link is compared unchanged below, and as the only one opened.
    file.Url = "https://files.example.com/guide.pdf";
    file.Type = "application/pdf";
    mediator->ShowFileAttachmentView(file);
    EXPECT_EQ(engine.application().openedUrls, std::vector<std::string>{"https://files.example.com/guide.pdf"});
    EXPECT_EQ(manager->StackCount(), before);
    // The file goes to the application without an asset model being built.
    EXPECT_EQ(models->built, 0);
}

}  // namespace
}  // namespace support_views_test
