// The two ways a game web service answers badly that the e2e cases steer a path to: HTTP 500, and
// a body that is not JSON. Each has a play folder name of its own.
#pragma once

#include "peers/GameWebServicePeer.h"

namespace e2e {

struct BadAnswer {
    const char* name;
    const char* folder;
    void (*script)(peers::PeerScript&);
};

inline constexpr BadAnswer kBadAnswers[] = {
    {"HTTP 500", "http500", [](peers::PeerScript& s) { s.httpStatus = 500; }},
    {"a body that is not JSON", "not-json", [](peers::PeerScript& s) { s.rawBody = "<html>not json"; }},
};

}  // namespace e2e
