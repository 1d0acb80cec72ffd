// The file-system facade modules use instead of calling the platform, so tools and tests can swap it.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/prefs/LazySequence.h"
#include "runtime/prefs/PathMode.h"
#include "runtime/util/time/DateTime.h"

namespace VantrelModules::RuntimeTools {

using Bytes = std::vector<std::uint8_t>;
using FileTime = runtime::util::DateTime;

// All paths are platform paths. Failures raise the errors of FileErrors.h unless an operation says otherwise.
class IFileSystem {
public:
    virtual ~IFileSystem() = default;

    virtual std::unique_ptr<std::istream> OpenRead(const std::string& path) = 0;
    virtual std::unique_ptr<std::iostream> CreateFileStream(const std::string& path, FileMode mode, FileAccess access,
                                                            FileShare share, int bufferSize) = 0;
    virtual std::string ReadAllText(const std::string& path) = 0;
    virtual Bytes ReadAllBytes(const std::string& path) = 0;
    // Nothing when the file cannot be read, whatever the reason.
    virtual std::optional<Bytes> ReadAllBytesNoThrow(const std::string& fileName) = 0;
    // Both writers create the parent folder first and replace the file as a whole.
    virtual void WriteAllText(const std::string& path, const std::string& contents) = 0;
    virtual void WriteAllBytes(const std::string& path, const Bytes& bytes) = 0;
    virtual bool DirectoryExists(const std::string& path) = 0;
    virtual void CreateDirectory(const std::string& path) = 0;
    virtual bool FileExists(const std::string& path) = 0;
    virtual void DeleteFile(const std::string& path) = 0;
    // Cuts the file to `length` bytes (or lengthens it with zero bytes) where it is: streams open
    // on it stay open, and their position is theirs to move. A missing file is an error.
    virtual void ResizeFile(const std::string& path, std::int64_t length) = 0;
    virtual void DeleteFileNoThrow(const std::string& path) = 0;
    virtual void DeleteDirectory(const std::string& path, bool recursive) = 0;
    virtual std::string PersistentDataPath() = 0;
    // Lazy: each iteration lists the folder again.
    virtual FileNameSequence EnumerateFiles(const std::string& path, const std::string& filePattern, PathMode pathMode,
                                            SearchOption searchOption) = 0;
    virtual FileNameSequence EnumerateDirectories(const std::string& path, const std::string& searchPattern,
                                                  PathMode pathMode) = 0;
    virtual FileTime FileCreationTimeUtc(const std::string& fileName) = 0;
    // In the device's local time.
    virtual FileTime GetLastWriteTime(const std::string& path) = 0;
};

}  // namespace VantrelModules::RuntimeTools
