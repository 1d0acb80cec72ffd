// The loopback stand-in of the settings backup service: a cpp-httplib server on 127.0.0.1 that
// takes "/save" forms, checks their signature, unpacks the settings and keeps the last copy per
// installation. Tests start one with port 0 and steer its answer.
#pragma once

#include "peers/Loopback.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "runtime/json/JsonValue.h"

namespace peers {

// The copy kept for one installation: its two settings tables as received.
struct BackupCopy {
    VantrelModules::JSON::HashtablePtr privateSettings;
    VantrelModules::JSON::HashtablePtr publicSettings;
};

class BackupServicePeer {
public:
    // `secret`: the signing secret the game shares with the service.
    explicit BackupServicePeer(std::string secret);
    ~BackupServicePeer();
    BackupServicePeer(const BackupServicePeer&) = delete;
    BackupServicePeer& operator=(const BackupServicePeer&) = delete;

    // Listens on 127.0.0.1 and the given port (0: any free one); returns the port.
    int Start(int port = 0);
    void Stop();
    std::string BaseUrl() const { return loopback_.BaseUrl(); }

    // The return code of every later save (0, 10, -7, 5, ...), or nothing for the service's own.
    void ForceReturnCode(std::optional<int> code);
    // Answers every later save with HTTP 500.
    void FailWithServerError(bool fail);

    // The last copy accepted under "installId:<id>" or "deviceUid:<uid>".
    std::optional<BackupCopy> Copy(const std::string& idKey) const;
    int SavesReceived() const;
    int SavesRefused() const;

private:
    struct Answer {
        int status;
        std::string body;
    };
    Answer Save(const std::map<std::string, std::string>& fields, const std::optional<std::string>& file,
                const std::string& signature);

    std::string secret_;
    LoopbackServer loopback_{"BackupServicePeer"};

    mutable std::mutex mutex_;
    std::optional<int> forcedCode_;
    bool serverError_ = false;
    std::map<std::string, BackupCopy> copies_;
    int received_ = 0;
    int refused_ = 0;
};

}  // namespace peers
