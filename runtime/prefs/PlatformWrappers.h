// Small stand-ins for platform calls (sleep, UTF-8, SHA-1, the application object), each behind an interface
// so tools and tests can replace it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/Application.h"

namespace VantrelModules::RuntimeTools::Wrappers {

using Bytes = std::vector<std::uint8_t>;

class IThread {
public:
    virtual ~IThread() = default;
    // Blocks the calling thread.
    virtual void Sleep(int milliSeconds) = 0;
};

class Thread : public IThread {
public:
    void Sleep(int milliSeconds) override;
};

class IVantrelEncoding {
public:
    virtual ~IVantrelEncoding() = default;
    virtual Bytes Utf8GetBytes(const std::string& text) = 0;
};

class VantrelEncoding : public IVantrelEncoding {
public:
    // Our texts are already UTF-8, so this is a copy of their bytes.
    Bytes Utf8GetBytes(const std::string& text) override;
};

class IVantrelSha1CryptoServiceProvider {
public:
    virtual ~IVantrelSha1CryptoServiceProvider() = default;
    // The 20-byte digest.
    virtual Bytes ComputeHash(const Bytes& bytes) = 0;
};

// Not for two threads at once, like the platform's hasher it stands for.
class VantrelSha1CryptoServiceProvider : public IVantrelSha1CryptoServiceProvider {
public:
    Bytes ComputeHash(const Bytes& bytes) override;
};

using engine::NetworkReachability;

class IEngineApplication {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.RuntimeTools.Wrappers.IEngineApplication";
    virtual ~IEngineApplication() = default;
    virtual void Quit() = 0;
    virtual std::string GetEngineVersion() = 0;
    virtual NetworkReachability GetInternetReachability() = 0;
};

// Forwards to the running engine; main thread only. The boot hands one over as an initialisation
// object, where it stands for IEngineApplication.
class EngineApplication : public IEngineApplication {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.RuntimeTools.Wrappers.EngineApplication";
    void Quit() override;
    std::string GetEngineVersion() override;
    NetworkReachability GetInternetReachability() override;
};

}  // namespace VantrelModules::RuntimeTools::Wrappers
