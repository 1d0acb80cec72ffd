/*
 * Plays an ad server: three signed POST endpoints answer from per-path scripts, and a GET route
 * serves tracking hits and media made on the spot. A POST is first checked against its headers and
 * signature, then recorded, then answered by its script or by a default success. Media is chosen
 * by the URL's ending, so the sample ads and hub entries need no files registered for their
 * pictures. The scripts, recorded bodies, counters and drawn pictures are shared between requests
 * under one mutex.
 */
#include "peers/CrossPromotionAdServerPeer.h"

#include <httplib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "engine/encoding/Hashes.h"
#include "engine/rendering/ImageConversion.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/PictureDrawing.h"

namespace peers {

namespace {

// Made while the game waits on the download, so the encoder takes the fast way over the small file.
std::string Png(const engine::Texture2D& texture) {
    const auto bytes = engine::ImageConversion::EncodeToPNG(texture, engine::PngEffort::Fast);
    return {bytes.begin(), bytes.end()};
}

// What a promoted game's picture shows: its kind, from the file name's ending, and its colour,
// from a hash of the whole path. Pictures of one look are the same bytes.
struct PictureLook {
    enum class Kind : std::uint8_t { Portrait, Landscape, Button, Icon } kind;
    std::uint32_t hue;  // an index into the palette
};

// Sizes the palette, bounds the hue and spaces the keys in PictureKey, where a button of hue 3
// gets 2 * 5 + 3 = 13. All three must agree, or two looks would share a key.
constexpr std::uint32_t kHueCount = 5;

PictureLook LookOf(std::string_view path) {
    // FNV-1a, wrapping in 32 bits, so a path keeps its colour from run to run. The cast stops
    // bytes above 0x7f from being sign-extended.
    std::uint32_t hash = 2166136261u;
    for (const char c : path) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    using Kind = PictureLook::Kind;
    // Any other ending falls through to Icon, as "/media/hub-moss.png" does.
    const Kind kind = path.ends_with("-portrait.png")    ? Kind::Portrait
                      : path.ends_with("-landscape.png") ? Kind::Landscape
                      : path.ends_with("-button.png")    ? Kind::Button
                                                         : Kind::Icon;
    return {kind, hash % kHueCount};
}

// The key of a look among the drawn pictures.
int PictureKey(PictureLook look) { return static_cast<int>(look.kind) * static_cast<int>(kHueCount) + static_cast<int>(look.hue); }

// A promoted game's picture: a creative (a card with bubbles and a green play band, a quarter of
// its stated resolution), the button that opens the game, or a hub icon.
std::string PromotedGamePicture(PictureLook look) {
    using engine::Color32;
    using Kind = PictureLook::Kind;
    namespace draw = engine::drawing;
    static constexpr Color32 kHues[kHueCount] = {{226, 64, 64, 255}, {66, 126, 230, 255}, {70, 190, 90, 255}, {240, 200, 60, 255}, {150, 80, 210, 255}};
    const Color32 hue = kHues[look.hue];
    const Color32 green{61, 190, 90, 255}, white{255, 255, 255, 255}, clear{0, 0, 0, 0};
    const auto play = [&](engine::Texture2D& art, int cx, int cy, int size) {
        // Draws a triangle pointing towards larger x. With size 4 the middle row covers x from -2
        // to 2, while the rows at y = -4 and 4 hold the single pixel x = -2.
        for (int y = -size; y <= size; ++y)
            for (int x = -size / 2; x <= -size / 2 + (size - std::abs(y)); ++x) art.SetPixel(cx + x, cy + y, white);
    };
    if (look.kind == Kind::Portrait || look.kind == Kind::Landscape) {
        const bool portrait = look.kind == Kind::Portrait;
        const int width = portrait ? 270 : 480, height = portrait ? 480 : 270;
        engine::Texture2D art(width, height);
        // Dividing by height - 1 makes the blend factor run from exactly 0 in the first row to 1
        // in the last; the cast keeps it from being an integer division.
        for (int y = 0; y < height; ++y)
            draw::FillRect(art, 0, y, width, 1, draw::Mix(draw::Mix(hue, Color32{0, 0, 0, 255}, 0.6f), hue, static_cast<float>(y) / (height - 1)));
        // In portrait the band is 480 / 5 = 96 rows, with a play mark of size 32 centred at row
        // 48.
        const int band = height / 5;
        draw::FillRect(art, 0, 0, width, band, green);
        play(art, width / 2, band / 2, band / 3);
        // The modulo wraps past the palette's end: hue 4 takes colours 0 and 1, so neither palette
        // bubble matches the card's own hue.
        const Color32 others[] = {kHues[(look.hue + 1) % kHueCount], kHues[(look.hue + 2) % kHueCount], white};
        const int radius = std::min(width, height) / 9;
        // Seven bubbles zigzag from edge to edge. In portrait the radius is 30, the centres go
        // from x = 30 to 240 in steps of 35, and y alternates between 286 and 346, clear of the
        // band and inside the 480 rows.
        for (int i = 0; i < 7; ++i)
            draw::Bubble(art, radius + i * (width - 2 * radius) / 6, band + radius + (i % 2) * radius * 2 + height / 3, radius, others[i % 3]);
        return Png(art);
    }
    const int side = look.kind == Kind::Button ? 64 : 96;
    engine::Texture2D art(side, side);
    const int half = art.width() / 2;
    // Keeps whatever the shapes below leave uncovered transparent, such as the corners around the
    // round button.
    draw::FillRect(art, 0, 0, art.width(), art.height(), clear);
    if (look.kind == Kind::Button) {
        draw::FillCircle(art, half, half, half - 2, green);
        play(art, half + 2, half, half / 2);
    } else {
        draw::FillRect(art, 4, 4, art.width() - 8, art.height() - 8, draw::Mix(hue, Color32{0, 0, 0, 255}, 0.4f));
        draw::Bubble(art, half, half, half - 14, hue);
    }
    return Png(art);
}

// Enough of an MP4 for a player that reads only its length: the file type and a movie header of
// one second (time scale 1000, duration 1000), no media.
std::string Mp4() {
    // The literal is split because the 'f' of "ftyp" is a hex digit and would be read as part of
    // the \x18 escape. 0x18 is the box's own size: 24 bytes.
    static const char kBox[] = "\x00\x00\x00\x18"
                               "ftypmp42\x00\x00\x00\x00mp42isom";
    std::string movieHeader(108, '\0');
    const auto put32 = [&movieHeader](std::size_t at, std::uint32_t value) {
        // MP4 numbers are big-endian, so 1000 is written as 00 00 03 e8.
        for (int i = 0; i < 4; ++i) movieHeader[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xff);
    };
    put32(0, 108);
    movieHeader.replace(4, 4, "mvhd");
    // Offsets 20 and 24 hold the time scale and the duration in a version 0 header; 1000 units at
    // 1000 per second make the one second.
    put32(20, 1000);
    put32(24, 1000);
    std::string movie(8, '\0');
    // The size is 8 + 108 = 116, which fits the lowest byte of the four-byte field. A header too
    // long for one byte would need the other bytes set too.
    movie[3] = static_cast<char>(8 + movieHeader.size());
    movie.replace(4, 4, "moov");
    // The explicit length is needed because the box starts with a zero byte; the - 1 leaves out
    // the literal's terminator.
    return std::string(kBox, sizeof(kBox) - 1) + movie + movieHeader;
}

// The extra text goes in after the resolution and must bring its own leading comma, as
// ",\"duration\":15" does.
std::string Creative(const std::string& id, const std::string& url, int width, int height, const char* extra = "") {
    return "{\"id\":\"" + id + "\",\"url\":\"" + url + "\",\"name\":\"" + id + "\",\"resolution\":{\"width\":" + std::to_string(width) +
           ",\"height\":" + std::to_string(height) + "}" + extra + "}";
}

}  // namespace

CrossPromotionAdServerPeer::CrossPromotionAdServerPeer(std::string secret)
    : secret_(std::move(secret)), generalData_(R"({"returnCode":0})"), mp4_(Mp4()) {}

CrossPromotionAdServerPeer::~CrossPromotionAdServerPeer() { Stop(); }

int CrossPromotionAdServerPeer::Start(int port) {
    httplib::Server& server = loopback_.Open();
    for (const char* path : {CONFIG_PATH, INTERSTITIAL_PATH, REWARDED_PATH}) {
        // The path is captured as a std::string, so the later comparison with CONFIG_PATH compares
        // text and not pointers.
        server.Post(path, [this, path = std::string(path)](const httplib::Request& req, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            // Signs the path followed by the raw body, so the sender must sign the exact bytes it
            // posts, and a signature made for one endpoint does not fit another.
            const std::string expected = engine::Hashes::HmacSha256Hex(secret_, path + req.body);
            // The content type must match exactly; an added charset parameter is refused.
            const bool signedWell = req.get_header_value("x-vantrel-secret-id") == "vantrel" && req.get_header_value("x-client") == "true" &&
                                    req.get_header_value("Content-Type") == "application/json" &&
                                    ConstantTimeEquals(req.get_header_value("x-vantrel-signature"), expected);
            if (!signedWell) {
                // A refused post returns before it is recorded and before it can use up a scripted
                // ad.
                ++refused_[path];
                res.status = 403;
                res.set_content("bad signature", "text/plain");
                return;
            }
            // Recorded ahead of the script, so Bodies also shows posts that then fail or stall.
            bodies_[path].push_back(req.body);
            auto found = scripts_.find(path);
            if (found == scripts_.end()) {
                res.set_content(path == CONFIG_PATH ? generalData_ : std::string(R"({"returnCode":0})"), "application/json");
                return;
            }
            // A reference, so that taking an ad off the queue lasts beyond this request.
            AdServerScript& script = found->second;
            switch (script.kind) {
                case AdServerScript::Kind::Ads: {
                    std::string reply = R"({"returnCode":0})";
                    if (!script.ads.empty()) {
                        // Each post uses up one ad, and an empty queue answers like NoAd. The ad's
                        // opening brace is replaced: {"requestId":"a"} becomes
                        // {"returnCode":0,"requestId":"a"}. The ad must have at least one key,
                        // since the comma is always written.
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
    // Paths outside /media/ and /track/ match no route, so the server answers 404 by itself and
    // hits_ does not count them.
    server.Get(R"(/(media|track)/.*)", [this](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex_);
        ++hits_[req.path];
        // Tested before the endings, so a tracking URL that ends in ".png" still gets "ok".
        if (req.path.starts_with("/track/")) {
            res.set_content("ok", "text/plain");
        } else if (req.path.ends_with(".mp4")) {
            res.set_content(mp4_, "video/mp4");
        } else if (req.path.ends_with(".png")) {
            const PictureLook look = LookOf(req.path);
            // Inserts an empty entry only for a look not seen before, and the flag says whether to
            // draw it. At most 4 * 5 = 20 pictures are ever kept, and drawing under the lock keeps
            // two requests from drawing the same one.
            auto [picture, drawn] = pictures_.try_emplace(PictureKey(look));
            if (drawn) picture->second = PromotedGamePicture(look);
            res.set_content(picture->second, "image/png");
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
    // Replaces the whole script, so ads still queued in the old one are dropped.
    scripts_[path] = std::move(script);
}

void CrossPromotionAdServerPeer::SetGeneralData(std::string json) {
    std::lock_guard lock(mutex_);
    const auto open = json.find('{');
    const std::string rest = json.substr(open + 1);
    // An object without keys gets the bare code, because a comma before the closing brace would
    // not be valid JSON. {"hub":[]} becomes {"returnCode":0,"hub":[]}.
    generalData_ = rest.find_first_not_of(" \n\t") != std::string::npos && rest[rest.find_first_not_of(" \n\t")] == '}'
                       ? std::string(R"({"returnCode":0})")
                       : R"({"returnCode":0,)" + rest;
}

std::string CrossPromotionAdServerPeer::SampleGeneralData() const {
    // The hub covers the icon cases: two that are served, one entry without a URL, and one whose
    // URL lies outside /media/ and so gets 404. There is no returnCode here; SetGeneralData puts
    // it in.
    return R"({"clientConfiguration":{"maxAdAge":600,"maxInterstitialAdsPerSession":1,"maxRewardedAdsPerSession":1},"availableApps":[],"hub":[)"
           R"({"name":"Moss Garden","iconUrl":")" + MediaUrl("hub-moss.png") + R"(","packageName":"com.vantrel.mossgarden"},)"
           R"({"name":"Lantern Run","iconUrl":")" + MediaUrl("hub-lantern.png") + R"(","packageName":"com.vantrel.lanternrun"},)"
           R"({"name":"No Icon","packageName":"com.vantrel.noicon"},)"
           R"({"name":"Lost Icon","iconUrl":")" + Origin() + R"(/missing/lost.png","packageName":"com.vantrel.losticon"}]})";
}

std::string CrossPromotionAdServerPeer::SampleAd(const std::string& requestId, bool withVideo) const {
    // The file endings matter, as LookOf picks the picture's kind from them. The stated 1080 by
    // 1920 is four times the 270 by 480 actually drawn, and the hash covers the whole path, so one
    // ad's pictures may differ in colour.
    std::string ad = "{\"requestId\":\"" + requestId + "\",\"campaignId\":\"campaign-" + requestId + "\",\"assetImage\":{\"portrait\":" +
                     Creative("img-p-" + requestId, MediaUrl(requestId + "-portrait.png"), 1080, 1920) +
                     ",\"landscape\":" + Creative("img-l-" + requestId, MediaUrl(requestId + "-landscape.png"), 1920, 1080) + "}";
    if (withVideo) {
        // Only a portrait video is offered. Its stated 15 seconds are the ad's claim; the file
        // served has a length of one second.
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
    // Returns a copy in order of arrival, which later posts do not change; a path without accepted
    // posts gives an empty list.
    return found == bodies_.end() ? std::vector<std::string>{} : found->second;
}

int CrossPromotionAdServerPeer::Refused(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto found = refused_.find(path);
    return found == refused_.end() ? 0 : found->second;
}

int CrossPromotionAdServerPeer::Hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    // Uses find because operator[] would insert an entry and is not available on a const map.
    const auto found = hits_.find(path);
    return found == hits_.end() ? 0 : found->second;
}

}  // namespace peers
