// The two ways a game web service answers badly that the e2e cases steer a path to: HTTP 500, and
// a body that is not JSON. Each has a play folder name of its own. And a service's paths failing
// with HTTP 500 all at once.
#pragma once

#include <initializer_list>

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

inline void AnswerServerError(peers::GameWebServicePeer& service, std::initializer_list<const char*> paths) {
    peers::PeerScript serverError;
    serverError.httpStatus = 500;
    for (const char* path : paths) service.Script(path, serverError);
}

}  // namespace e2e
