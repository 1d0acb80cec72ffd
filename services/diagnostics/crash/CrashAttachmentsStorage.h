// Crash attachments on the device: one JSON file per attachment in "CrashAttachments" under the
// persistent data folder, and the download URL the live-ops file host serves an attachment at.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/prefs/IFileSystem.h"
#include "runtime/prefs/ILocalStorageString.h"

namespace VantrelModules::CrashReporting {

// Stored as {"Data":…,"Id":…}.
struct CrashAttachment {
    std::string Data;
    std::string Id;
    // The name the attachment's file was listed under (without ".json"); not stored. Deleting
    // goes by it, never by the stored "Id".
    std::string FileName;
};

// The 36-character lower-case form: groups of 8, 4, 4, 4 and 12 hex digits joined by hyphens.
bool IsAttachmentId(const std::string& text);

// One whole file, created or replaced on save (written to a new file renamed over the old).
class LocalStorageFile final : public VantrelPrefs::ILocalStorageString {
public:
    LocalStorageFile(std::shared_ptr<RuntimeTools::IFileSystem> files, std::string filePath)
        : files(std::move(files)), filePath(std::move(filePath)) {}
    void Save(const std::string& data) override;
    // Raises the file system's error when the file cannot be read.
    std::string Load() override;
    bool Exists() override;
    void Delete() override;

private:
    std::shared_ptr<RuntimeTools::IFileSystem> files;
    std::string filePath;
};

class LocalStorageObjectFactory {
public:
    static constexpr const char* FolderName = "CrashAttachments";
    // The folder: the persistent data folder (the engine's unless given) joined with FolderName.
    explicit LocalStorageObjectFactory(std::shared_ptr<RuntimeTools::IFileSystem> files, std::string persistentDataFolder = {});

    // Creates the folder when missing.
    void Initialize();
    // The text store of the file named by the id and ".json".
    std::shared_ptr<LocalStorageFile> CreateFor(const std::string& id) const;
    // Every file name in the folder in listing order, whole (with its extension).
    std::vector<std::string> ListFiles() const;
    void DeleteFile(const std::string& fileName) const;
    const std::string& Folder() const { return persistentDataPath; }

private:
    std::shared_ptr<RuntimeTools::IFileSystem> files;
    std::string persistentDataPath;
};

class ICrashAttachmentsStorage {
public:
    virtual ~ICrashAttachmentsStorage() = default;
    // Writes the file named by the id and ".json", replacing one of that name.
    virtual void Store(const std::string& data, const std::string& id) = 0;
    virtual void Delete(const CrashAttachment& attachment) = 0;
    // Lists the folder now; each readable attachment once, in listing order.
    virtual std::vector<CrashAttachment> GetAll() = 0;
};

class CrashAttachmentsStorage final : public ICrashAttachmentsStorage {
public:
    explicit CrashAttachmentsStorage(std::shared_ptr<LocalStorageObjectFactory> factory) : factory(std::move(factory)) {}

    // std::invalid_argument for an id that is not an attachment id (it names the file).
    void Store(const std::string& data, const std::string& id) override;
    // Removes the file the attachment was listed under; one not listed is named by its "Id" only
    // when that is an attachment id. Nothing outside the folder is ever named.
    void Delete(const CrashAttachment& attachment) override;
    // A file that does not read as an attachment, or whose "Id" is not the attachment id its name
    // carries, is removed by its listed name and skipped: it could only fail every pass.
    std::vector<CrashAttachment> GetAll() override;

private:
    std::shared_ptr<LocalStorageObjectFactory> factory;
};

// Where the live-ops file host serves an uploaded attachment.
class CrashAttachmentUrl {
public:
    // A setting of the build; ends with "/".
    static constexpr const char* DefaultFileHostBaseUrl = "https://liveops-files.vantrel.example/";

    CrashAttachmentUrl(std::string gameName, std::string fileHostBaseUrl);
    // base + game id + "/crash-attachments/" + environment + "/" + id + ".json".
    std::string Create(const std::string& crashAttachmentId) const;
    static std::string GetEnvironment() { return "production"; }

private:
    std::string gameName;
    std::string fileHostBaseUrl;
};

class CrashAttachmentUrlFactory {
public:
    explicit CrashAttachmentUrlFactory(std::string gameName, std::string fileHostBaseUrl = CrashAttachmentUrl::DefaultFileHostBaseUrl)
        : gameName(std::move(gameName)), fileHostBaseUrl(std::move(fileHostBaseUrl)) {}
    std::string Create(const std::string& crashAttachmentId) const {
        return CrashAttachmentUrl(gameName, fileHostBaseUrl).Create(crashAttachmentId);
    }

private:
    std::string gameName;
    std::string fileHostBaseUrl;
};

}  // namespace VantrelModules::CrashReporting
