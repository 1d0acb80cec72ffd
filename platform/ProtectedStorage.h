// Protected storage: the platform's keystore for credentials (the cloud user's secret, sign-in
// tokens). The stand-in keeps its values in a file of its own beside the stored preferences,
// masked so that the file never holds a credential as readable text, and writes it whole through
// a rename; the in-memory double serves tests.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class IProtectedStorage {
public:
    virtual ~IProtectedStorage() = default;
    // None when nothing is kept under the key.
    virtual std::optional<std::string> Get(const std::string& key) = 0;
    virtual void Set(const std::string& key, const std::string& value) = 0;
    // Nothing happens for a key that holds nothing.
    virtual void Delete(const std::string& key) = 0;
};

class InMemoryProtectedStorage final : public IProtectedStorage {
public:
    std::optional<std::string> Get(const std::string& key) override;
    void Set(const std::string& key, const std::string& value) override;
    void Delete(const std::string& key) override;

private:
    std::map<std::string, std::string> values_;
};

// Reads the file once, when made; a missing or damaged file starts empty (a damaged one is set
// aside beside itself, so nothing is written over it unread). Every change writes the file.
class FileProtectedStorage final : public IProtectedStorage {
public:
    static constexpr const char* kFileName = "protectedstorage.dat";
    explicit FileProtectedStorage(std::string filePath);

    std::optional<std::string> Get(const std::string& key) override;
    void Set(const std::string& key, const std::string& value) override;
    void Delete(const std::string& key) override;
    const std::string& path() const { return path_; }

private:
    void Load();
    void Write() const;

    std::string path_;
    std::map<std::string, std::string> values_;
};

// The store beside the current engine's stored preferences (kFileName in the same folder), one
// object per file while anyone holds it; in memory when the preferences have no file.
std::shared_ptr<IProtectedStorage> ProtectedStorageBesidePrefs();

}  // namespace platform
