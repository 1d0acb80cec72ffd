// The ad server's media pictures: each name gets a picture of its kind's size, and the pictures a
// peer keeps between ads are the bytes it would draw for that name afresh.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "engine/rendering/ImageConversion.h"
#include "engine/rendering/Material.h"
#include "engine/web/WebRequest.h"
#include "peers/CrossPromotionAdServerPeer.h"

namespace {

std::string Picture(int port, const std::string& name) {
    engine::HttpRequest request;
    request.method = "GET";
    request.url = "http://127.0.0.1:" + std::to_string(port) + "/media/" + name;
    request.timeoutSeconds = 10;
    std::atomic<bool> aborted{false};
    const engine::HttpResponse response = engine::CurlTransport().Send(request, aborted);
    EXPECT_EQ(response.status, 200) << name;
    return {response.body.begin(), response.body.end()};
}

TEST(CrossPromotionAdServerPeer, APictureIsTheSameWhicheverNamesWereAskedBefore) {
    struct Kind {
        const char* suffix;
        int width, height;
    };
    const std::vector<Kind> kinds = {{"-portrait.png", 270, 480}, {"-landscape.png", 480, 270}, {"-button.png", 64, 64}, {"-icon.png", 96, 96}};
    // More names of a kind than there are colours, so some must share a kept picture.
    std::vector<std::string> names;
    for (const Kind& kind : kinds)
        for (int i = 0; i < 8; ++i) names.push_back("ad" + std::to_string(i) + kind.suffix);

    peers::CrossPromotionAdServerPeer forwards("secret"), backwards("secret");
    const int forwardsPort = forwards.Start(0), backwardsPort = backwards.Start(0);
    std::map<std::string, std::string> seen;
    for (const std::string& name : names) seen[name] = Picture(forwardsPort, name);
    for (auto name = names.rbegin(); name != names.rend(); ++name) EXPECT_EQ(Picture(backwardsPort, *name), seen[*name]) << *name;

    std::map<std::string, int> distinct;
    for (const Kind& kind : kinds)
        for (int i = 0; i < 8; ++i) {
            const std::string& bytes = seen["ad" + std::to_string(i) + kind.suffix];
            engine::Texture2D texture(2, 2);
            ASSERT_TRUE(engine::ImageConversion::LoadImage(texture, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}));
            EXPECT_EQ(texture.width(), kind.width) << kind.suffix;
            EXPECT_EQ(texture.height(), kind.height) << kind.suffix;
            ++distinct[bytes];
        }
    EXPECT_GT(distinct.size(), kinds.size()) << "the names' colours tell the games apart";
    EXPECT_EQ(forwards.Hits("/media/ad3-button.png"), 1);
    forwards.Stop();
    backwards.Stop();
}

}  // namespace
