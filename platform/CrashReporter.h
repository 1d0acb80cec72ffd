// The crash-reporting SDK: start, user id, session properties, the "last run crashed" marker and boot completion.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace platform {

class ICrashReporter {
public:
    virtual ~ICrashReporter() = default;
    virtual void Start(const std::string& appKey) = 0;
    virtual bool IsStarted() const = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    // Replaces every session property set before.
    virtual void SetSessionProperties(const std::map<std::string, std::string>& properties) = 0;
    // One property of the current session only: a key already set is removed first, so the last
    // value stays; it is not carried into later sessions.
    virtual void SetSessionProperty(const std::string& key, const std::string& value) = 0;
    // Whether the previous run ended in a crash; known once started.
    virtual bool DidCrashOnLastRun() const = 0;
    virtual void BootCompleted() = 0;
    virtual void ReportException(const std::string& text, const std::string& stack) = 0;
};

// Records calls in order ("Start", "SetUserId", ...); the last-run marker is set by the test.
class FakeCrashReporter final : public ICrashReporter {
public:
    // The current engine's SDK, made on first use: one per run, as the SDK's single instance is.
    static FakeCrashReporter& Current();

    void Start(const std::string& appKey) override;
    bool IsStarted() const override { return started_; }
    void SetUserId(const std::string& userId) override;
    void SetSessionProperties(const std::map<std::string, std::string>& properties) override;
    void SetSessionProperty(const std::string& key, const std::string& value) override;
    bool DidCrashOnLastRun() const override { return started_ && lastRunCrashed_; }
    void BootCompleted() override;
    void ReportException(const std::string& text, const std::string& stack) override;

    void SetLastRunCrashed(bool crashed) { lastRunCrashed_ = crashed; }
    const std::vector<std::string>& calls() const { return calls_; }
    const std::string& appKey() const { return appKey_; }
    const std::string& userId() const { return userId_; }
    const std::map<std::string, std::string>& sessionProperties() const { return properties_; }
    bool bootCompleted() const { return bootCompleted_; }
    struct Report {
        std::string text, stack;
    };
    const std::vector<Report>& reports() const { return reports_; }

private:
    std::vector<std::string> calls_;
    std::string appKey_, userId_;
    std::map<std::string, std::string> properties_;
    std::vector<Report> reports_;
    bool started_ = false;
    bool lastRunCrashed_ = false;
    bool bootCompleted_ = false;
};

}  // namespace platform
