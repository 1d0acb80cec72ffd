// The picture screen: the name first, then the permission, the pick, the upload and the message
// that carries the picture's link; an upload failure or a dismissal sends nothing.
#include "tests/game/support/views/ControllerTestSupport.h"

#include "ui/toolkit/widgets/input/InputField.h"

#include <regex>

namespace support_views_test {
namespace {

namespace parts = widgets::template_parts;
using namespace VantrelModules::UserSupport;

class ImagePreviewTest : public ControllersTest {
protected:
    ImagePreviewTest() {
        user->name = "Ann";
        controller = MakeFactory()->CreateImageUploadViewController();
        subscription = controller->ViewClosed().Subscribe([this] { ++closed; });
        controller->ShowView();
        view = shows->Last<ImageUploadPreviewView>("Preview");
    }
    // Which of the preview's parts show: icon, picture, select, upload, loading.
    std::string State() const {
        auto shown = [this](const char* part) {
            engine::GameObject* go = parts::Child(*view, part);
            return go && go->activeSelf() ? std::string(part) + " " : std::string();
        };
        return shown("PictureIcon") + shown("Preview") + shown("SelectButton") + shown("UploadButton") + shown("LoadingIndicator");
    }
    std::shared_ptr<engine::Texture2D> Picture(const std::string& name) {
        auto texture = std::make_shared<engine::Texture2D>(4, 3);
        texture->SetName(name);
        return texture;
    }
    void PickAndUpload(const std::string& textureName) {
        Click(view, "SelectButton");
        selector->Pick(Picture(textureName));
        Click(view, "UploadButton");
    }

    ViewControllerPtr controller;
    engine::Subscription subscription;
    int closed = 0;
    ImageUploadPreviewView* view = nullptr;
};

TEST_F(ImagePreviewTest, PickingShowsThePictureAndUploadingSendsItsLinkThenCloses) {
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(State(), "PictureIcon SelectButton ");
    Click(view, "SelectButton");
    EXPECT_EQ(selector->calls, std::vector<std::string>{"Select"});
    selector->Pick(Picture("shot"));
    EXPECT_EQ(State(), "Preview UploadButton ");
    Click(view, "UploadButton");
    EXPECT_EQ(State(), "LoadingIndicator ");
    ASSERT_TRUE(uploader->complete);
    uploader->complete("https://store.example/support/shot.png");
    ASSERT_EQ(requests->sentData.size(), 1u) << "the send's first step runs at once";
    const SubmitMessageData& sent = requests->sentData[0];
    EXPECT_EQ(sent.Message, "This is a message containing an image link.");
    EXPECT_EQ(sent.Name, "Ann");
    ASSERT_EQ(sent.Files.size(), 1u);
    EXPECT_EQ(sent.Files[0].Url, "https://store.example/support/shot.png");
    EXPECT_EQ(sent.Files[0].FileType, "image/png");
    EXPECT_TRUE(std::regex_match(sent.Files[0].FileName.value_or(""), std::regex("shot-[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
        << sent.Files[0].FileName.value_or("");
    ASSERT_TRUE(view->IsClosing()) << "closed once sent";
    EXPECT_EQ(std::any_cast<int>(view->ClosingResult()), 1);
    EXPECT_EQ(closed, 0) << "ViewClosed is the player's dismissal only";
}

TEST_F(ImagePreviewTest, TwoPicturesOfOneTextureNameGetDifferentFileNames) {
    std::vector<std::string> names;
    for (int i = 0; i < 2; ++i) {
        ViewControllerPtr next = MakeFactory()->CreateImageUploadViewController();
        next->ShowView();
        view = shows->Last<ImageUploadPreviewView>("Preview");
        PickAndUpload("shot");
        uploader->complete("https://store.example/" + std::to_string(i));
    }
    ASSERT_EQ(requests->sentData.size(), 2u);
    EXPECT_NE(requests->sentData[0].Files[0].FileName, requests->sentData[1].Files[0].FileName);
}

TEST_F(ImagePreviewTest, AnUploadFailureShowsTheUploadersTextAndSendsNothing) {
    PickAndUpload("shot");
    uploader->failed("The picture could not be stored (403)");
    auto* alert = shows->Last<OmbrelUI::UIView>("Alert");
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(parts::ChildComponent<OmbrelUI::UILabel>(*alert, "Message")->Text(), "The picture could not be stored (403)");
    StepPool();
    EXPECT_TRUE(requests->sentData.empty());
    EXPECT_EQ(State(), "LoadingIndicator ") << "only closing is left";
    EXPECT_FALSE(view->IsClosing());
}

TEST_F(ImagePreviewTest, DismissingDuringTheUploadCancelsItAndSendsNothing) {
    PickAndUpload("shot");
    const IImageUploader::Callback late = uploader->complete;
    const IImageUploader::Callback lateFailure = uploader->failed;
    Click(view, "DismissButton");
    EXPECT_EQ(uploader->cancels, 1);
    EXPECT_FALSE(uploader->complete) << "the upload is cancelled";
    EXPECT_EQ(closed, 1);
    // Even an uploader that answers after its cancel reaches nothing.
    late("https://store.example/late.png");
    lateFailure("late failure");
    StepPool();
    EXPECT_TRUE(requests->sentData.empty());
    EXPECT_EQ(shows->Count("Alert"), 0);
}

TEST_F(ImagePreviewTest, APlayerWithoutANameGivesOneAndThePickFollowsWithoutASecondTap) {
    user->name = std::nullopt;
    Click(view, "SelectButton");
    EXPECT_TRUE(selector->calls.empty());
    auto* form = shows->Last<UserInformationInputView>("NameForm");
    ASSERT_NE(form, nullptr);
    engine.Step();
    parts::ChildComponent<OmbrelUI::InputField>(*form, "Form/Name")->SetText("Ann");
    Click(form, "SubmitButton");
    EXPECT_EQ(user->name, "Ann");
    EXPECT_TRUE(form->IsClosing());
    EXPECT_EQ(selector->calls, std::vector<std::string>{"Select"});
}

TEST_F(ImagePreviewTest, DismissingTheNameFormLeavesTheSelectStateAndStoresNothing) {
    user->name = std::nullopt;
    Click(view, "SelectButton");
    auto* form = shows->Last<UserInformationInputView>("NameForm");
    Click(form, "DismissButton");
    EXPECT_TRUE(form->IsClosing());
    EXPECT_EQ(user->namesSet, 0);
    EXPECT_TRUE(selector->calls.empty());
    EXPECT_EQ(State(), "PictureIcon SelectButton ");
    EXPECT_EQ(closed, 0);
}

struct Permission {
    const char* name;
    bool granted;
    bool mayAsk;
    std::vector<std::string> calls;
    bool rejectedView;
};

class PreviewPermission : public ImagePreviewTest, public ::testing::WithParamInterface<Permission> {};

TEST_P(PreviewPermission, DecidesBetweenPickingAskingAndTheSettings) {
    const Permission& p = GetParam();
    selector->permission = p.granted;
    selector->mayAsk = p.mayAsk;
    Click(view, "SelectButton");
    EXPECT_EQ(selector->calls, p.calls);
    EXPECT_EQ(shows->Count("Rejected"), p.rejectedView ? 1 : 0);
    if (!p.rejectedView) return;
    auto* rejected = shows->Last<OmbrelUI::UIView>("Rejected");
    Click(rejected, "SettingsButton");
    EXPECT_EQ(selector->calls, std::vector<std::string>{"OpenNativePermissions"});
    EXPECT_FALSE(rejected->IsClosing()) << "the player comes back to it";
    Click(rejected, "DismissButton");
    EXPECT_TRUE(rejected->IsClosing());
    EXPECT_EQ(closed, 0) << "the preview stays";
}

INSTANTIATE_TEST_SUITE_P(Cases, PreviewPermission,
                         ::testing::Values(Permission{"Granted", true, false, {"Select"}, false},
                                           Permission{"MayStillAsk", false, true, {"AskForPermission"}, false},
                                           Permission{"RefusedForGood", false, false, {}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace support_views_test
