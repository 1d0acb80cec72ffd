// The file-system facade over std::filesystem.
#pragma once

#include <functional>

#include "runtime/prefs/IFileSystem.h"

namespace VantrelModules::RuntimeTools {

class FileSystem : public IFileSystem {
public:
    // The engine's folders, read on each use so a test may move them.
    struct EngineFolders {
        std::string persistentDataPath;
        std::string dataPath;
    };
    using FolderSource = std::function<EngineFolders()>;

    // Folders come from the running engine's application facts.
    FileSystem();
    explicit FileSystem(FolderSource folders);

    std::unique_ptr<std::istream> OpenRead(const std::string& path) override;
    std::unique_ptr<std::iostream> CreateFileStream(const std::string& path, FileMode mode, FileAccess access,
                                                    FileShare share, int bufferSize) override;
    std::string ReadAllText(const std::string& path) override;
    Bytes ReadAllBytes(const std::string& path) override;
    std::optional<Bytes> ReadAllBytesNoThrow(const std::string& fileName) override;
    void WriteAllText(const std::string& path, const std::string& contents) override;
    void WriteAllBytes(const std::string& path, const Bytes& bytes) override;
    bool DirectoryExists(const std::string& path) override;
    void CreateDirectory(const std::string& path) override;
    bool FileExists(const std::string& path) override;
    void DeleteFile(const std::string& path) override;
    void ResizeFile(const std::string& path, std::int64_t length) override;
    void DeleteFileNoThrow(const std::string& path) override;
    void DeleteDirectory(const std::string& path, bool recursive) override;
    std::string PersistentDataPath() override;
    FileNameSequence EnumerateFiles(const std::string& path, const std::string& filePattern, PathMode pathMode,
                                    SearchOption searchOption) override;
    FileNameSequence EnumerateDirectories(const std::string& path, const std::string& searchPattern,
                                          PathMode pathMode) override;
    FileTime FileCreationTimeUtc(const std::string& fileName) override;
    FileTime GetLastWriteTime(const std::string& path) override;

    // The spelling of one listed entry in the given form; the engine form needs the data folder.
    static std::string FormatPath(const std::string& fullPath, PathMode pathMode, const std::string& dataPath);

private:
    FolderSource folders_;
};

// Whether `name` matches a platform search pattern ('*' any run, '?' one character).
bool MatchesSearchPattern(const std::string& name, const std::string& pattern);

// The whole of a file; raises the errors of FileErrors.h.
Bytes ReadFileBytes(const std::string& path);

// The files (or folders) of `path` matching `pattern`, sorted, spelt as `pathMode` says.
std::vector<std::string> ListFolderEntries(const std::string& path, const std::string& pattern, bool wantFiles,
                                           bool recursive, PathMode pathMode, const std::string& dataPath);

// Writes `data` to `path` through a sibling temporary file renamed over the target, so a crash midway
// leaves the old file whole. Creates the parent folder.
void WriteFileAtomically(const std::string& path, const void* data, std::size_t size);

}  // namespace VantrelModules::RuntimeTools
