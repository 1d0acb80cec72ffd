// The diagnostic log of the SDK's events: one framed block per event, at debug level in the
// mediation's category, only while an output is attached.
#include "tests/services/ads/mediation/MediationFixture.h"

#include "core/logging/ITransport.h"
#include "core/logging/Log.h"
#include "services/ads/mediation/IronsourceAdEventsLogger.h"

namespace mediation_test {
namespace {

namespace Log = VantrelModules::VantrelLogging;
using VantrelModules::IronsourceMediation::Logging::IronsourceAdEventsLogger;

class KeptLines final : public Log::ITransport {
public:
    void Log(Log::Level level, std::string_view category, std::string_view message, Log::LogContext) override {
        // The category and message arrive as views that are only good for the call, so they are
        // copied into strings before being kept.
        lines.push_back({level, std::string(category), std::string(message)});
    }
    struct Line {
        Log::Level level;
        std::string category, message;
    };
    std::vector<Line> lines;
};

// The log is static and shared by the whole process, so it is reset on both sides of each test.
// Otherwise this transport would go on collecting lines from later tests.
class AdEventsLoggerTest : public MediationTest {
public:
    AdEventsLoggerTest() {
        Log::Log::Reset();
        // The lowest level is let through, so a block logged at a wrong level fails the level
        // check instead of being filtered out unseen.
        Log::Log::SetLogLevel(Log::Level::Trace);
        Log::Log::AddTransport(kept);
    }
    ~AdEventsLoggerTest() override { Log::Log::Reset(); }
    std::shared_ptr<KeptLines> kept = std::make_shared<KeptLines>();
};

TEST_F(AdEventsLoggerTest, EachSdkEventIsOneDebugBlockOfTheMediationsCategory) {
    // Built before init, because the first line expected below is the event that init raises.
    IronsourceAdEventsLogger logger;
    Sdk().init("k");
    Frames(3);
    Sdk().showRewardedVideo("rv_moves");
    Frames(3);
    ASSERT_FALSE(kept->lines.empty());
    for (const auto& line : kept->lines) {
        EXPECT_EQ(line.level, Log::Level::Debug);
        EXPECT_EQ(line.category, "Ironsource Mediation");
    }
    EXPECT_EQ(kept->lines.front().message, "Ironsource got SdkInitializationCompletedEvent");
    bool opened = false, impression = false;
    for (const auto& line : kept->lines) {
        opened |= line.message.find("RewardedVideo Opened") != std::string::npos;
        // rfind with position 0 matches only at the start of the text, so this is a prefix test:
        // the block must open with its title.
        impression |= line.message.rfind("####### [IMPRESSION] #######", 0) == 0;
    }
    EXPECT_TRUE(opened);
    EXPECT_TRUE(impression);
}

TEST(AdEventsLoggerBlocks, TheBlocksAreFramedAsTheLogShowsThem) {
    const std::string rule(72, '-');
    EXPECT_EQ(IronsourceAdEventsLogger::Titled("Rewarded Video", "RewardedVideo Unavailable"),
              "####### [Rewarded Video] #######\n" + rule + "\nRewardedVideo Unavailable\n" + rule);
    // The instance id "is-1" has no line in the expected block; the other five fields do, in the
    // block's own order rather than the struct's.
    platform::ads::AdInfo info{"interstitial", "unity", "is-1", "B", "DE", 0.5};
    EXPECT_EQ(IronsourceAdEventsLogger::WithAdInfo("Interstitial", "Interstitial Shown", info),
              "####### [Interstitial] #######\n" + rule + "\nInterstitial Shown\n\nA/B: B\nCountry: DE\nRevenue: 0.5\nAd Network: unity\nAd Unit: interstitial\n" +
                  rule);
    // The country is left unset on purpose: its line must still appear, with nothing after the
    // colon. In this block each line after the title also starts with a bar, the rules included.
    platform::ads::ImpressionData data;
    data.ab = "A";
    data.revenue = 0.25;
    data.segmentName = "whales";
    const std::string block = IronsourceAdEventsLogger::Impression(data);
    EXPECT_EQ(block.rfind("####### [IMPRESSION] #######\n|" + rule + "\n|AB: A\n|Country: \n", 0), 0u) << block;
    EXPECT_NE(block.find("\n|Revenue: 0.25\n"), std::string::npos);
    EXPECT_NE(block.find("\n|SegmentName: whales\n|" + rule + "\n"), std::string::npos) << "the last field, then the closing frame";
}

}  // namespace
}  // namespace mediation_test
