#include "peers/CrossPromotionAdServerPeer.h"

#include <httplib.h>

#include <cstdint>

#include "engine/encoding/Hashes.h"
#include "engine/rendering/ImageConversion.h"
#include "engine/rendering/Material.h"

namespace peers {

namespace {

std::string Png(int width, int height) {
    engine::Texture2D texture(width, height);
    const auto bytes = engine::ImageConversion::EncodeToPNG(texture);
    return {bytes.begin(), bytes.end()};
}

// Enough of an MP4 for a player that reads only its length: the file type and a movie header of
// one second (time scale 1000, duration 1000), no media.
std::string Mp4() {
    static const char kBox[] = "\x00\x00\x00\x18"
                               "ftypmp42\x00\x00\x00\x00mp42isom";
    std::string movieHeader(108, '\0');
    const auto put32 = [&movieHeader](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) movieHeader[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xff);
    };
    put32(0, 108);
    movieHeader.replace(4, 4, "mvhd");
    put32(20, 1000);
    put32(24, 1000);
    std::string movie(8, '\0');
    movie[3] = static_cast<char>(8 + movieHeader.size());
    movie.replace(4, 4, "moov");
    return std::string(kBox, sizeof(kBox) - 1) + movie + movieHeader;
}

std::string Creative(const std::string& id, const std::string& url, int width, int height, const char* extra = "") {
    return "{\"id\":\"" + id + "\",\"url\":\"" + url + "\",\"name\":\"" + id + "\",\"resolution\":{\"width\":" + std::to_string(width) +
           ",\"height\":" + std::to_string(height) + "}" + extra + "}";
}

}  // namespace

CrossPromotionAdServerPeer::CrossPromotionAdServerPeer(std::string secret)
    : secret_(std::move(secret)), generalData_(R"({"returnCode":0})"), png_(Png(4, 6)), mp4_(Mp4()) {}

CrossPromotionAdServerPeer::~CrossPromotionAdServerPeer() { Stop(); }

int CrossPromotionAdServerPeer::Start(int port) {
    httplib::Server& server = loopback_.Open();
    for (const char* path : {CONFIG_PATH, INTERSTITIAL_PATH, REWARDED_PATH}) {
        server.Post(path, [this, path = std::string(path)](const httplib::Request& req, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            const std::string expected = engine::Hashes::HmacSha256Hex(secret_, path + req.body);
            const bool signedWell = req.get_header_value("x-vantrel-secret-id") == "vantrel" && req.get_header_value("x-client") == "true" &&
                                    req.get_header_value("Content-Type") == "application/json" &&
                                    ConstantTimeEquals(req.get_header_value("x-vantrel-signature"), expected);
            if (!signedWell) {
                ++refused_[path];
                res.status = 403;
                res.set_content("bad signature", "text/plain");
                return;
            }
            bodies_[path].push_back(req.body);
            auto found = scripts_.find(path);
            if (found == scripts_.end()) {
                res.set_content(path == CONFIG_PATH ? generalData_ : std::string(R"({"returnCode":0})"), "application/json");
                return;
            }
            AdServerScript& script = found->second;
            switch (script.kind) {
                case AdServerScript::Kind::Ads: {
                    std::string reply = R"({"returnCode":0})";
                    if (!script.ads.empty()) {
                        const std::string ad = script.ads.front();
                        script.ads.pop_front();
                        // The ad's keys beside the code, at the top level.
                        reply = R"({"returnCode":0,)" + ad.substr(ad.find('{') + 1);
                    }
                    res.set_content(reply, "application/json");
                    return;
                }
                case AdServerScript::Kind::NoAd: res.set_content(R"({"returnCode":0})", "application/json"); return;
                case AdServerScript::Kind::Refusal:
                    res.set_content("{\"returnCode\":" + std::to_string(script.code) + ",\"errorInfo\":\"" + script.errorInfo + "\"}",
                                    "application/json");
                    return;
                case AdServerScript::Kind::Raw: res.set_content(script.raw, "application/json"); return;
                case AdServerScript::Kind::HttpError:
                    res.status = script.httpStatus;
                    res.set_content("scripted failure", "text/plain");
                    return;
                case AdServerScript::Kind::Stall:
                    if (stalls_.Wait(lock)) return;
                    res.set_content(R"({"returnCode":0})", "application/json");
                    return;
            }
        });
    }
    server.Get(R"(/(media|track)/.*)", [this](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex_);
        ++hits_[req.path];
        if (req.path.starts_with("/track/")) {
            res.set_content("ok", "text/plain");
        } else if (req.path.ends_with(".mp4")) {
            res.set_content(mp4_, "video/mp4");
        } else if (req.path.ends_with(".png")) {
            res.set_content(png_, "image/png");
        } else {
            res.status = 404;
            res.set_content("not found", "text/plain");
        }
    });
    return loopback_.Listen(port);
}

void CrossPromotionAdServerPeer::Stop() { stalls_.Stop(loopback_); }

void CrossPromotionAdServerPeer::Script(const std::string& path, AdServerScript script) {
    std::lock_guard lock(mutex_);
    scripts_[path] = std::move(script);
}

void CrossPromotionAdServerPeer::SetGeneralData(std::string json) {
    std::lock_guard lock(mutex_);
    const auto open = json.find('{');
    const std::string rest = json.substr(open + 1);
    generalData_ = rest.find_first_not_of(" \n\t") != std::string::npos && rest[rest.find_first_not_of(" \n\t")] == '}'
                       ? std::string(R"({"returnCode":0})")
                       : R"({"returnCode":0,)" + rest;
}

std::string CrossPromotionAdServerPeer::SampleGeneralData() const {
    return R"({"clientConfiguration":{"maxAdAge":600,"maxInterstitialAdsPerSession":1,"maxRewardedAdsPerSession":1},"availableApps":[],"hub":[)"
           R"({"name":"Moss Garden","iconUrl":")" + MediaUrl("hub-moss.png") + R"(","packageName":"com.vantrel.mossgarden"},)"
           R"({"name":"Lantern Run","iconUrl":")" + MediaUrl("hub-lantern.png") + R"(","packageName":"com.vantrel.lanternrun"},)"
           R"({"name":"No Icon","packageName":"com.vantrel.noicon"},)"
           R"({"name":"Lost Icon","iconUrl":")" + Origin() + R"(/missing/lost.png","packageName":"com.vantrel.losticon"}]})";
}

std::string CrossPromotionAdServerPeer::SampleAd(const std::string& requestId, bool withVideo) const {
    std::string ad = "{\"requestId\":\"" + requestId + "\",\"campaignId\":\"campaign-" + requestId + "\",\"assetImage\":{\"portrait\":" +
                     Creative("img-p-" + requestId, MediaUrl(requestId + "-portrait.png"), 1080, 1920) +
                     ",\"landscape\":" + Creative("img-l-" + requestId, MediaUrl(requestId + "-landscape.png"), 1920, 1080) + "}";
    if (withVideo) {
        ad += ",\"assetVideo\":{\"portrait\":" + Creative("vid-p-" + requestId, MediaUrl(requestId + "-portrait.mp4"), 720, 1280, ",\"duration\":15") +
              "}";
    }
    ad += ",\"buttonImageUrl\":\"" + MediaUrl(requestId + "-button.png") +
          "\",\"packageName\":\"com.vantrel.othergame\",\"schemeUrl\":\"othergame://\",\"singularToken\":\"app-1/link-" + requestId +
          "\",\"adjustCreativeName\":\"creative-" + requestId + "\"}";
    return ad;
}

void CrossPromotionAdServerPeer::ReleaseStalled() { stalls_.Release(); }

std::vector<std::string> CrossPromotionAdServerPeer::Bodies(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto found = bodies_.find(path);
    return found == bodies_.end() ? std::vector<std::string>{} : found->second;
}

int CrossPromotionAdServerPeer::Refused(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto found = refused_.find(path);
    return found == refused_.end() ? 0 : found->second;
}

int CrossPromotionAdServerPeer::Hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto found = hits_.find(path);
    return found == hits_.end() ? 0 : found->second;
}

}  // namespace peers
