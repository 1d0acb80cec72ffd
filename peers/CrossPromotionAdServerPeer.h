// The loopback stand-in of the cross-promotion ad server: answers the signed POSTs of the config and
// the two ad endpoints (403 for a wrong or missing signature or secret id), steered per path, and
// serves the ads' media (PNG pictures drawn per promoted game and a short ".mp4" file) under "/media/"; GETs of
// "/track/..." are counted as the measurement partners' tracking pings. State in memory only.
#pragma once

#include "peers/Loopback.h"

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace peers {

// How one endpoint answers its next requests.
struct AdServerScript {
    enum class Kind {
        Ads,         // the next of `ads` (each a JSON object of the ad's keys), {"returnCode": 0} once they run out
        NoAd,        // {"returnCode": 0}
        Refusal,     // {"returnCode": code, "errorInfo": errorInfo}
        Raw,         // `raw` as it is
        HttpError,   // `httpStatus` with a short text body
        Stall,       // nothing until ReleaseStalled() or Stop()
    };
    Kind kind = Kind::NoAd;
    std::deque<std::string> ads;
    int code = -5;
    std::string errorInfo = "refused";
    std::string raw;
    int httpStatus = 500;
};

class CrossPromotionAdServerPeer {
public:
    static constexpr const char* CONFIG_PATH = "/api/ad/config-v3";
    static constexpr const char* INTERSTITIAL_PATH = "/api/ad/interstitial/request-v3";
    static constexpr const char* REWARDED_PATH = "/api/ad/rewarded/request-v3";

    // `secret`: the key it checks signatures with.
    explicit CrossPromotionAdServerPeer(std::string secret);
    ~CrossPromotionAdServerPeer();
    CrossPromotionAdServerPeer(const CrossPromotionAdServerPeer&) = delete;
    CrossPromotionAdServerPeer& operator=(const CrossPromotionAdServerPeer&) = delete;

    int Start(int port = 0);
    void Stop();
    std::string BaseUrl() const { return loopback_.BaseUrl(); }
    // The address a device uses: "https", which the loopback transport hands to this peer over HTTP.
    std::string Origin() const { return publicOrigin_.empty() ? "https://127.0.0.1:" + std::to_string(loopback_.Port()) : publicOrigin_; }
    // The address the ads name instead (one the device's transport sends to this peer), so that
    // what a device stores of them is the same whatever port the peer got. Set before Start.
    void ServeAs(std::string origin) { publicOrigin_ = std::move(origin); }
    std::string MediaUrl(const std::string& name) const { return Origin() + "/media/" + name; }
    std::string TrackingUrl(const std::string& name) const { return Origin() + "/track/" + name; }

    void Script(const std::string& path, AdServerScript script);
    // The general data's reply ("returnCode" 0 is added), for the config endpoint unless scripted.
    void SetGeneralData(std::string json);
    // An ad (as JSON text) with a portrait image, a landscape image, a portrait video and a button
    // image, all served by this peer.
    std::string SampleAd(const std::string& requestId, bool withVideo = true) const;
    // General data whose "hub" lists two of the maker's games with icons served here, then one
    // without "iconUrl" and one whose icon is not found (both left out of the hub), for at most
    // one interstitial and one rewarded video a session within ten minutes of their fetch.
    std::string SampleGeneralData() const;
    void ReleaseStalled();

    // Accepted requests of a path, in order: the bodies exactly as received.
    std::vector<std::string> Bodies(const std::string& path) const;
    // Requests of a path refused for their signature.
    int Refused(const std::string& path) const;
    // GETs received for a path ("/media/a.png", "/track/x").
    int Hits(const std::string& path) const;

private:
    std::string secret_;
    std::string publicOrigin_;
    LoopbackServer loopback_{"CrossPromotionAdServerPeer"};
    mutable std::mutex mutex_;
    StallGate stalls_{mutex_};
    std::map<std::string, AdServerScript> scripts_;
    std::string generalData_;
    std::map<std::string, std::vector<std::string>> bodies_;
    std::map<std::string, int> refused_;
    std::map<std::string, int> hits_;
    std::map<int, std::string> pictures_;  // by look, drawn at its first request: every ad asks for new names
    std::string mp4_;
};

}  // namespace peers
