// The support view-controller factory: each operation builds a new controller from the objects
// that controller takes, in its constructor's order, with the factory itself where a screen opens
// others; the stand-in's controllers let a waiting caller go on at once.
#include "game/support/views/UserSupportViewControllerFactory.h"

#include "core/fibers/Fiber.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace support_views_test {
namespace {

using namespace VantrelModules::UserSupport;
using Objects = std::vector<const void*>;

// Shows nothing: IsShowing stays false and nothing in the class raises viewClosed. The tests use
// only its identity, comparing pointers to tell one build from the next.
class CountingController final : public IUIViewController {
public:
    engine::EventView<> ViewClosed() override { return viewClosed; }
    void ShowView() override {}
    bool IsShowing() const override { return false; }

private:
    engine::Event<> viewClosed;
};

// Records each call's objects in parameter order.
class RecordingMakers final : public ISupportViewControllerMakers {
public:
    // Record overwrites made and objects on every call. The fields below change only in the one
    // operation that receives such a value, so context and urls can still be read after other
    // operations have run.
    std::string made;
    // Bare addresses that keep nothing alive. They can be compared only while the fixture, or the
    // test's own factory pointer, still owns the objects.
    Objects objects;
    std::string context;
    std::vector<std::string> urls;
    // Held as a shared_ptr, unlike the addresses in objects, so the fiber outlives the call and
    // can be inspected afterwards.
    std::shared_ptr<Fibers::IFiber> fiber;

    ViewControllerPtr MakeConversationViewController(std::shared_ptr<IUser> a, std::shared_ptr<IConversations> b,
                                                     std::shared_ptr<IPushNotificationHandler> c, std::shared_ptr<IConversationsViewMediator> d,
                                                     std::shared_ptr<IConversationRequests> e, std::shared_ptr<IUserSupportViewControllerFactory> f,
                                                     std::shared_ptr<VantrelModules::UrlCaching::IUrlCacherFactory> g,
                                                     std::shared_ptr<IBackupStatusLogger> h, std::shared_ptr<IUrlsTextParser> i) override {
        // Each address is taken through the parameter's interface type before it becomes a const
        // void pointer. The expected lists must take theirs through the same types, or equal
        // objects could compare as different.
        return Record("conversation", {a.get(), b.get(), c.get(), d.get(), e.get(), f.get(), g.get(), h.get(), i.get()});
    }
    ViewControllerPtr MakeUserInformationInputViewController(std::shared_ptr<IUser> a, std::shared_ptr<IConversationsViewMediator> b) override {
        return Record("name form", {a.get(), b.get()});
    }
    ViewControllerPtr MakeAvailableMessagesViewController(std::shared_ptr<IUserSupportViewControllerFactory> a,
                                                          std::shared_ptr<IConversationsViewMediator> b) override {
        return Record("available messages", {a.get(), b.get()});
    }
    ViewControllerPtr MakeBackupDialogueViewController(std::shared_ptr<IConversations> a, std::shared_ptr<IConversationsViewMediator> b,
                                                       std::shared_ptr<IConversationRequests> c, std::shared_ptr<IUserSupportBackupRestorer> d,
                                                       std::shared_ptr<IUserSupportBackupDetailsProvider> e, std::shared_ptr<IBackupStatusLogger> f,
                                                       std::shared_ptr<VantrelModules::Analytics::IAnalytics> g) override {
        return Record("backup dialogue", {a.get(), b.get(), c.get(), d.get(), e.get(), f.get(), g.get()});
    }
    ViewControllerPtr MakeImagePreviewViewController(std::shared_ptr<IConversationsViewMediator> a, std::shared_ptr<IImageSelector> b,
                                                     std::shared_ptr<IImageUploader> c, std::shared_ptr<IConversationRequests> d,
                                                     std::shared_ptr<Fibers::IFiber> e, std::shared_ptr<IUser> f) override {
        fiber = e;
        // The fiber is new each time; the table compares the others.
        return Record("image preview", {a.get(), b.get(), c.get(), d.get(), f.get()});
    }
    ViewControllerPtr MakeClaimEngagementRewardsViewController(std::shared_ptr<IUnreadMessages> a, std::shared_ptr<IConversationsViewMediator> b,
                                                               std::shared_ptr<IAttachmentsListener> c, std::shared_ptr<ICloudRequestFactory> d,
                                                               SpinnerPtr e, const std::string& f) override {
        // The context is text and has no address worth comparing, so it is copied here and checked
        // apart from the object list.
        context = f;
        return Record("engagement claim", {a.get(), b.get(), c.get(), d.get(), e.get()});
    }
    ViewControllerPtr MakePopupViewController(std::shared_ptr<IUserSupportViewControllerFactory> a, std::shared_ptr<IUnreadMessages> b,
                                              std::shared_ptr<IConversationRequests> c) override {
        return Record("popup", {a.get(), b.get(), c.get()});
    }
    ViewControllerPtr MakeUrlsViewController(std::vector<std::string> a, std::shared_ptr<IConversationsViewMediator> b,
                                             std::shared_ptr<IUrlService> c) override {
        // The links arrive by value and are moved out. The object list therefore holds two entries
        // although the operation has three parameters.
        urls = std::move(a);
        return Record("links", {b.get(), c.get()});
    }

private:
    // Shared end of all the operations: it notes the name and the addresses, then answers with a
    // new controller. Because the answer is new on every call, two equal pointers from the factory
    // would mean that the factory had cached one.
    ViewControllerPtr Record(std::string name, Objects given) {
        made = std::move(name);
        objects = std::move(given);
        return std::make_shared<CountingController>();
    }
};

// The factory only passes its objects on, never calls them: each stands here as a distinct address.
class FactoryTest : public testing::Test {
protected:
    // Gives a typed, non-null pointer to one byte of tokens. The index must lie in 0 to 17:
    // Token<IUser>(0) points at the first byte and Token<IUrlService>(17) at the last. No object
    // of type T exists there, so a test that calls a method through such a pointer has undefined
    // behaviour.
    template <class T>
    std::shared_ptr<T> Token(int index) {
        // The aliasing constructor shares ownership with anchor while pointing elsewhere. When the
        // last owner goes, the int behind anchor is deleted, and no deleter ever runs on the
        // token's byte.
        return std::shared_ptr<T>(anchor, reinterpret_cast<T*>(&tokens[index]));
    }

    // Must stay above the tokens that follow. Members are initialised in declaration order, and
    // each Token call copies anchor and takes an address inside tokens.
    std::shared_ptr<int> anchor = std::make_shared<int>(0);
    // One byte for each index in use, 0 to 17. The contents never matter, only that the addresses
    // differ. A further token needs a larger array and an index not used below, since two tokens
    // with one index would hide a mix-up between them.
    std::array<char, 18> tokens{};
    std::shared_ptr<IUser> user = Token<IUser>(0);
    std::shared_ptr<IConversations> conversations = Token<IConversations>(1);
    std::shared_ptr<IPushNotificationHandler> push = Token<IPushNotificationHandler>(2);
    std::shared_ptr<IConversationRequests> requests = Token<IConversationRequests>(3);
    std::shared_ptr<IConversationsViewMediator> mediator = Token<IConversationsViewMediator>(4);
    std::shared_ptr<IUserSupportBackupRestorer> restorer = Token<IUserSupportBackupRestorer>(5);
    std::shared_ptr<IUserSupportBackupDetailsProvider> details = Token<IUserSupportBackupDetailsProvider>(6);
    std::shared_ptr<IBackupStatusLogger> statusLogger = Token<IBackupStatusLogger>(7);
    std::shared_ptr<IImageSelector> selector = Token<IImageSelector>(8);
    std::shared_ptr<IImageUploader> uploader = Token<IImageUploader>(9);
    std::shared_ptr<VantrelModules::UrlCaching::IUrlCacherFactory> cachers = Token<VantrelModules::UrlCaching::IUrlCacherFactory>(10);
    std::shared_ptr<IAttachmentsListener> listener = Token<IAttachmentsListener>(11);
    std::shared_ptr<ICloudRequestFactory> requestFactory = Token<ICloudRequestFactory>(12);
    std::shared_ptr<IUnreadMessages> unread = Token<IUnreadMessages>(13);
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics = Token<VantrelModules::Analytics::IAnalytics>(14);
    SpinnerPtr spinner = Token<VantrelModules::OmbrelUi::SharedViewControllers::ISpinnerViewController>(15);
    std::shared_ptr<IUrlsTextParser> parser = Token<IUrlsTextParser>(16);
    std::shared_ptr<IUrlService> urlService = Token<IUrlService>(17);

    // Builds the factory through Create, so that a shared_ptr owns it. The operations that hand
    // the factory on depend on that, as the last test shows with an instance on the stack.
    std::shared_ptr<UserSupportViewControllerFactory> Make(std::shared_ptr<ISupportViewControllerMakers> makers) {
        return UserSupportViewControllerFactory::Create(user, conversations, push, requests, mediator, restorer, details, statusLogger, selector,
                                                        uploader, cachers, listener, requestFactory, unread, analytics, spinner, parser,
                                                        urlService, std::move(makers));
    }
};

TEST_F(FactoryTest, EachOperationBuildsItsControllerFromItsObjectsInConstructorOrder) {
    auto makers = std::make_shared<RecordingMakers>();
    auto factory = Make(makers);
    // Cast to the interface first, because the makers receive the factory as that type. The
    // address of a base part can differ from the address of the whole object.
    const void* self = static_cast<IUserSupportViewControllerFactory*>(factory.get());
    const struct {
        // Serves twice: as the name the recorder must report and as the trace label that tells
        // which row failed.
        const char* made;
        // Kept as a callable so that the loop can run each operation twice. The lambdas capture by
        // reference and are valid only inside this test.
        std::function<ViewControllerPtr()> create;
        // Expected addresses in the order of the maker's parameters. Strings, link lists and the
        // fiber are left out here, because the recorder keeps them in fields of their own.
        Objects objects;
    } cases[] = {
        {"conversation",
         [&] { return factory->CreateConversationViewController(); },
         {user.get(), conversations.get(), push.get(), mediator.get(), requests.get(), self, cachers.get(), statusLogger.get(), parser.get()}},
        {"name form", [&] { return factory->CreateUserInformationInputViewController(); }, {user.get(), mediator.get()}},
        {"available messages", [&] { return factory->CreateNewMessagesPopupViewController(); }, {self, mediator.get()}},
        {"backup dialogue",
         [&] { return factory->CreateBackupDialogueViewController(); },
         {conversations.get(), mediator.get(), requests.get(), restorer.get(), details.get(), statusLogger.get(), analytics.get()}},
        {"image preview",
         [&] { return factory->CreateImageUploadViewController(); },
         {mediator.get(), selector.get(), uploader.get(), requests.get(), user.get()}},
        {"engagement claim",
         [&] { return factory->CreateClaimEngagementRewardsViewController("facebook_engagement_reward"); },
         {unread.get(), mediator.get(), listener.get(), requestFactory.get(), spinner.get()}},
        {"popup", [&] { return factory->CreatePopupViewController(); }, {self, unread.get(), requests.get()}},
        {"links", [&] { return factory->CreateUrlsViewController({"https://a.example", "https://b.example"}); }, {mediator.get(), urlService.get()}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.made);
        ViewControllerPtr first = each.create();
        EXPECT_EQ(makers->made, each.made);
        EXPECT_EQ(makers->objects, each.objects);
        // The first controller is still held at this point, so the second cannot land on a freed
        // address and look like the same one.
        ViewControllerPtr second = each.create();
        // Needed before the comparison: a null next to a valid controller would also count as
        // different and pass.
        ASSERT_TRUE(first && second);
        EXPECT_NE(first, second) << "never a cached controller";
    }
    // The claim row is followed by the popup and links rows, yet its context is still there
    // because no other operation writes that field.
    EXPECT_EQ(makers->context, "facebook_engagement_reward");
    EXPECT_EQ(makers->urls, (std::vector<std::string>{"https://a.example", "https://b.example"}));
}

TEST_F(FactoryTest, EachPicturePreviewGetsAFiberOfItsOwn) {
    auto makers = std::make_shared<RecordingMakers>();
    auto factory = Make(makers);
    factory->CreateImageUploadViewController();
    // Holding the first fiber keeps its address taken while the second is built, so the inequality
    // below really means two objects.
    std::shared_ptr<Fibers::IFiber> first = makers->fiber;
    factory->CreateImageUploadViewController();
    ASSERT_TRUE(first && makers->fiber);
    EXPECT_NE(first, makers->fiber);
    // The cast gives null for any other implementation of the interface, hence the assertion
    // before bucket() is read.
    auto* fiber = dynamic_cast<Fibers::Fiber*>(first.get());
    ASSERT_NE(fiber, nullptr);
    EXPECT_EQ(fiber->bucket(), Fibers::FiberBucket::Update);
    EXPECT_TRUE(fiber->IsTerminated()) << "idle until the controller uploads";
}

TEST_F(FactoryTest, AFactoryNotSharedCannotHandItselfOnAndSaysSo) {
    // A local object with empty dependencies, which no shared_ptr owns.
    UserSupportViewControllerFactory factory(UserSupportViewControllerFactory::Dependencies{}, std::make_shared<RecordingMakers>());
    // The popup takes the factory itself, which needs a shared owner. The expected type matters:
    // std::bad_weak_ptr, which shared_from_this() throws, is not a std::logic_error and would fail
    // this check.
    EXPECT_THROW(factory.CreatePopupViewController(), std::logic_error);
    // The name form takes only the user and the mediator, so the missing owner does not matter,
    // and their being null is not rejected either.
    EXPECT_NO_THROW(factory.CreateUserInformationInputViewController());
}

}  // namespace
}  // namespace support_views_test
