// The support member of the in-process game web service, as `bubbles game` steers it: it answers
// the player's first message, on the frame after the submit reached the service, with a short
// text and a gift of coins, and on the frame after that has the push service's stand-in deliver
// the "newSupportMessage" push that tells the inbox to reload. Every step runs on the main thread
// once a frame's in-process work has ended, so a run's frames do not depend on the threads.
#pragma once

#include <memory>
#include <string>

namespace peers {
class UserSupportService;
}

namespace apps {

class SupportAgent {
public:
    static constexpr const char* kAnswer = "Thanks for writing! Here is a little something.";
    static constexpr const char* kGiftItem = "Coin";
    static constexpr int kGiftAmount = 100;

    explicit SupportAgent(std::shared_ptr<peers::UserSupportService> service) : service_(std::move(service)) {}

    // Once a frame's answers and jobs are in (WaitForInProcessWork).
    void AfterInProcessWork();

    // The player's messages the service stored, and the answers the agent wrote, this run.
    int Received() const { return received_; }
    int Answered() const { return answered_; }

private:
    std::shared_ptr<peers::UserSupportService> service_;
    int received_ = 0;
    int answered_ = 0;
    bool pushDue_ = false;
};

}  // namespace apps
