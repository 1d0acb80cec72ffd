// Tests of the deep-link controller: the link the platform's plug-in holds reaches its domain's
// handler at boot completion and on returning to the foreground, is logged and consumed.
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "platform/android/DeepLinkingPlugin.h"
#include "platform/android/PluginManager.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/device/deeplinks/DeepLinkingSystemBuilder.h"
#include "tests/runtime/config/TestSupport.h"

namespace DL = VantrelModules::DeepLinking;
using platform::android::DeepLinkingPlugin;
using VantrelModules::Analytics::RecordingAnalytics;

namespace {

using config_test::FakeLifeCycle;

class RecordingHandler : public DL::IDeepLinkHandler {
public:
    explicit RecordingHandler(std::string domain) : domain_(std::move(domain)) {}
    std::string GetDomain() const override { return domain_; }
    void Handle(const DL::DeepLink& deepLink) override { handled.push_back(deepLink.GetUrl()); }
    std::vector<std::string> handled;

private:
    std::string domain_;
};

class DeepLinksControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        system = std::static_pointer_cast<DL::DeepLinkSystem>(DL::DeepLinkingSystemBuilder(lifeCycle, analytics).Build());
        system->deepLinkHandlersRegistry->Add(rewards);
    }
    DeepLinkingPlugin& plugin() { return DeepLinkingPlugin::Current(); }
    // The "deepLink" events as (url, hasHandler).
    std::vector<std::pair<std::string, std::string>> Logged() const {
        std::vector<std::pair<std::string, std::string>> logged;
        for (const auto& e : analytics->events) {
            EXPECT_EQ(e.EventName, "deepLink");
            logged.emplace_back(e.Param("deepLinkUrl").value_or("<none>"), e.Param("hasHandler").value_or("<none>"));
        }
        return logged;
    }

    engine::Engine engine;
    std::shared_ptr<FakeLifeCycle> lifeCycle = std::make_shared<FakeLifeCycle>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<RecordingHandler> rewards = std::make_shared<RecordingHandler>("engagement-reward");
    std::shared_ptr<DL::DeepLinkSystem> system;
};

TEST_F(DeepLinksControllerTest, TheLinkReachesItsHandlerAtBootAndOnEachReturnToTheForeground) {
    lifeCycle->foreground.Invoke();
    EXPECT_TRUE(analytics->events.empty()) << "no link waits: nothing is logged or consumed";
    EXPECT_EQ(plugin().consumeCalls(), 0);

    plugin().Open("scheme://engagement-reward/abc123");
    lifeCycle->BootWasCompleted();
    plugin().Open("scheme://engagement-reward/second");
    lifeCycle->foreground.Invoke();
    lifeCycle->foreground.Invoke();

    EXPECT_EQ(rewards->handled, (std::vector<std::string>{"scheme://engagement-reward/abc123", "scheme://engagement-reward/second"}));
    const std::string yes = analytics->events.at(0).Param("hasHandler").value();
    EXPECT_EQ(Logged(), (std::vector<std::pair<std::string, std::string>>{{"scheme://engagement-reward/abc123", yes},
                                                                           {"scheme://engagement-reward/second", yes}}));
    EXPECT_TRUE(plugin().pending().empty());
    EXPECT_EQ(plugin().consumeCalls(), 2);
}

TEST_F(DeepLinksControllerTest, LinksNoHandlerTakesAreLoggedWithoutHandlerAndConsumed) {
    const std::vector<std::string> urls{"scheme://season-pass/?a=1", "not a link", "scheme://", "scheme://ENGAGEMENT-REWARD/x"};
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        plugin().Open(url);
        lifeCycle->foreground.Invoke();
        EXPECT_TRUE(plugin().pending().empty());
        ASSERT_FALSE(analytics->events.empty());
        EXPECT_EQ(analytics->events.back().Param("deepLinkUrl"), url);
        EXPECT_NE(analytics->events.back().Param("hasHandler"), std::nullopt);
    }
    EXPECT_TRUE(rewards->handled.empty());
    plugin().Open("scheme://engagement-reward/abc123");
    lifeCycle->foreground.Invoke();
    for (std::size_t i = 0; i < urls.size(); ++i) {
        EXPECT_NE(analytics->events.at(i).Param("hasHandler"), analytics->events.back().Param("hasHandler")) << urls[i];
    }
}

TEST_F(DeepLinksControllerTest, TheFirstHandlerOfADomainKeepsIt) {
    auto second = std::make_shared<RecordingHandler>("engagement-reward");
    system->deepLinkHandlersRegistry->Add(second);
    plugin().Open("scheme://engagement-reward/abc123");
    lifeCycle->BootWasCompleted();
    EXPECT_EQ(rewards->handled.size(), 1u);
    EXPECT_TRUE(second->handled.empty());
}

TEST(DeepLinkRetrieverTest, WithoutThePlugInThereIsNeverALink) {
    engine::Engine engine;
    platform::android::JavaRuntime::Current();  // the stand-ins as the run starts, then the plug-in goes
    platform::android::PluginManager::Current().Unregister(DeepLinkingPlugin::ClassName);
    DeepLinkingPlugin::Current().Open("scheme://engagement-reward/abc123");
    DL::DeepLinkRetrieverAndroid retriever;
    EXPECT_FALSE(retriever.HasDeepLink());
    EXPECT_EQ(retriever.GetUrl(), "");
    retriever.Consume();
    EXPECT_EQ(DeepLinkingPlugin::Current().consumeCalls(), 0);
}

}  // namespace
