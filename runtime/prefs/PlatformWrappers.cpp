// Small stand-ins for platform calls (sleep, UTF-8, SHA-1, the application object).
#include "runtime/prefs/PlatformWrappers.h"

#include <chrono>
#include <thread>

#include "runtime/prefs/EnginePrefs.h"

namespace VantrelModules::RuntimeTools::Wrappers {

void Thread::Sleep(int milliSeconds) {
    if (milliSeconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliSeconds));
}

Bytes VantrelEncoding::Utf8GetBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes VantrelSha1CryptoServiceProvider::ComputeHash(const Bytes& bytes) { return VantrelPrefs::EnginePrefs::Sha1(bytes); }

void EngineApplication::Quit() { engine::Application::Quit(); }

std::string EngineApplication::GetEngineVersion() { return engine::Application::engineVersion(); }

NetworkReachability EngineApplication::GetInternetReachability() { return engine::Application::internetReachability(); }

}  // namespace VantrelModules::RuntimeTools::Wrappers
