// The recording crash-reporter stand-in.
#include "platform/CrashReporter.h"

#include "engine/scene/Engine.h"

namespace platform {

void FakeCrashReporter::Start(const std::string& appKey) {
    calls_.push_back("Start");
    appKey_ = appKey;
    // Until this is set, DidCrashOnLastRun answers false, even if a test has already marked the
    // last run as crashed.
    started_ = true;
}

void FakeCrashReporter::SetUserId(const std::string& userId) {
    calls_.push_back("SetUserId");
    userId_ = userId;
}

void FakeCrashReporter::SetSessionProperties(const std::map<std::string, std::string>& properties) {
    calls_.push_back("SetSessionProperties");
    properties_ = properties;
}

FakeCrashReporter& FakeCrashReporter::Current() { return engine::Engine::Current().RunState<FakeCrashReporter>(); }

void FakeCrashReporter::SetSessionProperty(const std::string& key, const std::string& value) {
    calls_.push_back("SetSessionProperty");
    // emplace leaves an existing key untouched, so without this erase the first value would stay
    // instead of the last.
    properties_.erase(key);
    properties_.emplace(key, value);
}

void FakeCrashReporter::BootCompleted() {
    calls_.push_back("BootCompleted");
    bootCompleted_ = true;
}

void FakeCrashReporter::ReportException(const std::string& text, const std::string& stack) {
    calls_.push_back("ReportException");
    // Nothing here waits for Start, so a report made earlier is kept too; the call list shows the
    // order.
    reports_.push_back({text, stack});
}

}  // namespace platform
