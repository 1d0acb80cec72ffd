// The link list: at most three links, each shown without its protocol and "www." and shortened to
// fit, and opened as found.
#include "tests/game/support/views/ControllerTestSupport.h"

#include "game/support/views/inbox/LinkList.h"
#include "ui/toolkit/panels/UIListPanel.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace support_views_test {
namespace {

namespace parts = widgets::template_parts;
using namespace VantrelModules::UserSupport;

// One case: name becomes the test's suffix, raw is the link handed in and expected to open, shown
// is the label's text.
struct Name {
    const char* name;
    std::string raw;
    std::string shown;
};

class LinkName : public ControllersTest, public ::testing::WithParamInterface<Name> {};

// The label and the opened address are checked apart, so cutting the name must never change the
// link behind it.
TEST_P(LinkName, IsShownWithoutItsPrefixesAndOpensAsFound) {
    const Name& c = GetParam();
    MakeFactory()->CreateUrlsViewController({c.raw})->ShowView();
    auto* view = shows->Last<UrlsView>("Urls");
    ASSERT_NE(view, nullptr);
    std::vector<UrlButton*> buttons = view->GetComponentsInChildren<UrlButton>();
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(parts::ChildComponent<OmbrelUI::UILabel>(*buttons[0], "Label")->Text(), c.shown);
    buttons[0]->GetComponent<OmbrelUI::UIButton>()->OnClick();
    EXPECT_EQ(urlService->opened, std::vector<std::string>{c.raw});
    EXPECT_TRUE(view->IsClosing()) << "the popup closes with the tap";
}

// 56 + 4 = 60 characters, the longest name shown whole. One more, the added "x", gives the first
// 60 and three dots, 63 on the label.
const std::string k60 = std::string(56, 'a') + ".com";
INSTANTIATE_TEST_SUITE_P(
    Cases, LinkName,
    ::testing::Values(Name{"SixtyShowWhole", "https://" + k60, k60}, Name{"SixtyOneShowSixtyAndDots", "https://" + k60 + "x", k60 + "..."},
                      Name{"SecureAndWww", "https://www.host.example/help", "host.example/help"},
                      Name{"PlainHttp", "http://host.example", "host.example"},
                      Name{"WwwCountsBeforeTheCut", "https://www." + k60, k60},
                      Name{"RepeatsGoInTheNameOnly", "https://www.a.example/?next=https://www.b.example", "a.example/?next=b.example"},
                      Name{"WwwGoesAlsoWithoutAProtocol", "www.host.example", "host.example"}),
    [](const auto& info) { return std::string(info.param.name); });

// Links past the third are dropped, not gathered under a last button.
TEST_F(ControllersTest, FiveLinksGiveThreeButtonsForTheFirstThree) {
    MakeFactory()
        ->CreateUrlsViewController({"https://one.example", "https://two.example", "https://three.example", "https://four.example", "https://five.example"})
        ->ShowView();
    auto* view = shows->Last<UrlsView>("Urls");
    ASSERT_NE(view, nullptr);
    std::vector<std::string> labels;
    for (UrlButton* button : view->GetComponentsInChildren<UrlButton>())
        labels.push_back(parts::ChildComponent<OmbrelUI::UILabel>(*button, "Label")->Text());
    // Comparing the whole list checks number and order together.
    EXPECT_EQ(labels, (std::vector<std::string>{"one.example", "two.example", "three.example"}));
    EXPECT_TRUE(urlService->opened.empty()) << "nothing opens before a tap";
}

}  // namespace
}  // namespace support_views_test
