// The file-system facade over std::filesystem.
#include "runtime/prefs/FileSystem.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/device/Application.h"
#include "engine/storage/WholeFile.h"
#include "runtime/prefs/FileErrors.h"

namespace fs = std::filesystem;

namespace VantrelModules::RuntimeTools {

void ThrowFileError(const std::error_code& error, const std::string& what, const std::string& path,
                    bool pathIsDirectory) {
    const std::string message = what + " '" + path + "': " + error.message();
    if (error == std::errc::no_such_file_or_directory) {
        if (pathIsDirectory) throw DirectoryNotFoundError(message);
        throw FileNotFoundError(message);
    }
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted ||
        error == std::errc::read_only_file_system)
        throw AccessDeniedError(message);
    throw IOError(message);
}

namespace {

std::error_code LastError() { return std::error_code(errno, std::generic_category()); }

void EnsureParentFolder(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    if (parent.empty()) return;
    std::error_code error;
    fs::create_directories(parent, error);
    if (error) ThrowFileError(error, "Could not create the folder of", path, true);
}

}  // namespace

Bytes ReadFileBytes(const std::string& path) {
    Bytes bytes;
    int readError = 0;
    const engine::WholeFileRead read = engine::ReadWholeFile(path, bytes, readError);
    if (read == engine::WholeFileRead::Read) return bytes;
    // Nothing at the path is no folder either: the same error as the stream's open gives.
    if (read == engine::WholeFileRead::OpenFailed && (readError == ENOENT || readError == ENOTDIR))
        ThrowFileError(std::error_code(readError, std::generic_category()), "Could not open", path);
    // A folder, another refused open, a pipe or a failed read: the stream below reports each as it always has.
    std::error_code error;
    if (fs::is_directory(path, error)) throw AccessDeniedError("'" + path + "' is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) ThrowFileError(LastError(), "Could not open", path);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) ThrowFileError(LastError(), "Could not read", path);
    return bytes;
}

namespace {

constexpr std::int64_t UnixEpochTicks = 621355968000000000LL;  // 1970-01-01 in ticks since 0001-01-01

FileTime ToUtcFileTime(std::int64_t seconds, std::int64_t nanoseconds) {
    return FileTime(UnixEpochTicks + seconds * 10'000'000LL + nanoseconds / 100, runtime::util::DateTimeKind::Utc);
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

// Platform listings come in no fixed order; sorting keeps every caller deterministic.
std::vector<std::string> ListFolderEntries(const std::string& path, const std::string& pattern, bool wantFiles,
                                     bool recursive, PathMode pathMode, const std::string& dataPath) {
    std::error_code error;
    if (!fs::is_directory(path, error)) ThrowFileError(std::make_error_code(std::errc::no_such_file_or_directory),
                                                       "Could not list", path, true);
    std::vector<std::string> fullPaths;
    auto take = [&](const fs::directory_entry& entry) {
        std::error_code statusError;
        const bool isFile = entry.is_regular_file(statusError);
        const bool isFolder = entry.is_directory(statusError);
        if ((wantFiles ? isFile : isFolder) && MatchesSearchPattern(entry.path().filename().string(), pattern))
            fullPaths.push_back(entry.path().string());
    };
    if (recursive) {
        for (fs::recursive_directory_iterator it(path, error), end; !error && it != end; it.increment(error)) take(*it);
    } else {
        for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) take(*it);
    }
    if (error) ThrowFileError(error, "Could not list", path, true);
    std::sort(fullPaths.begin(), fullPaths.end());
    for (std::string& entry : fullPaths) entry = FileSystem::FormatPath(entry, pathMode, dataPath);
    return fullPaths;
}

bool MatchesSearchPattern(const std::string& name, const std::string& pattern) {
    // FNM_NOESCAPE: a backslash in a platform pattern is a character, not an escape.
    return ::fnmatch(pattern.c_str(), name.c_str(), FNM_NOESCAPE) == 0;
}

void WriteFileAtomically(const std::string& path, const void* data, std::size_t size) {
    EnsureParentFolder(path);
    // A unique sibling per write, so two threads writing the same file never share a temporary.
    static std::atomic<unsigned> counter{0};
    const std::string temporary =
        path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) ThrowFileError(LastError(), "Could not write", path);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        out.flush();
        if (!out) {
            const std::error_code error = LastError();
            out.close();
            std::remove(temporary.c_str());
            ThrowFileError(error, "Could not write", path);
        }
    }
    std::error_code error;
    fs::rename(temporary, path, error);
    if (error) {
        std::remove(temporary.c_str());
        ThrowFileError(error, "Could not replace", path);
    }
}

FileSystem::FileSystem()
    : folders_([] { return EngineFolders{engine::Application::persistentDataPath(), engine::Application::dataPath()}; }) {}

FileSystem::FileSystem(FolderSource folders) : folders_(std::move(folders)) {}

std::string FileSystem::FormatPath(const std::string& fullPath, PathMode pathMode, const std::string& dataPath) {
    switch (pathMode) {
        case PathMode::NameOnly:
            return fs::path(fullPath).filename().string();
        case PathMode::FullPath:
            return fullPath;
        case PathMode::EnginePath:
            return Replace(Replace(fullPath, "\\", "/"), Replace(dataPath, "\\", "/"), "Assets");
    }
    throw NotSupportedError("PathMode " + std::to_string(static_cast<int>(pathMode)) + " is not supported");
}

std::unique_ptr<std::istream> FileSystem::OpenRead(const std::string& path) {
    auto stream = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*stream) ThrowFileError(LastError(), "Could not open", path);
    return stream;
}

std::unique_ptr<std::iostream> FileSystem::CreateFileStream(const std::string& path, FileMode mode, FileAccess access,
                                                            FileShare /*share: no locking on this platform*/,
                                                            int /*bufferSize: the library buffers*/) {
    // Asked only by the modes whose open cannot tell it: a creation and a plain open learn it from
    // the open itself, which saves a status check of the path on every pool file.
    auto exists = [&path] {
        std::error_code error;
        return fs::exists(path, error);
    };
    std::ios::openmode flags = std::ios::binary;
    const bool reads = access != FileAccess::Write;
    const bool writes = access != FileAccess::Read;
    if (reads) flags |= std::ios::in;
    if (writes) flags |= std::ios::out;
    switch (mode) {
        case FileMode::CreateNew:
            if (writes) {
                // Refused by the system in the same step that creates the file (O_EXCL), so a file
                // that appears after a check is never truncated. libstdc++ 12 takes "exclusive" with
                // out alone or with in|out|trunc only.
                flags |= std::ios::__noreplace;
                if (reads) flags |= std::ios::trunc;
            } else {
                if (exists()) throw IOError("The file '" + path + "' already exists");
                flags |= std::ios::trunc;
            }
            break;
        case FileMode::Create:
            flags |= std::ios::trunc;
            break;
        case FileMode::Open:
            flags |= std::ios::in;  // never creates, and keeps a write-only open from truncating
            break;
        case FileMode::OpenOrCreate:
            if (!exists()) std::ofstream(path, std::ios::binary).close();
            flags |= std::ios::in;
            break;
        case FileMode::Truncate:
            if (!exists()) ThrowFileError(std::make_error_code(std::errc::no_such_file_or_directory), "Could not open", path);
            flags |= std::ios::trunc;
            break;
        case FileMode::Append:
            flags = std::ios::binary | std::ios::out | std::ios::app;
            break;
    }
    if (writes && (flags & std::ios::trunc)) flags |= std::ios::out;
    // Cleared first: a combination the library refuses fails without a system call, leaving errno as it was.
    errno = 0;
    auto stream = std::make_unique<std::fstream>(path, flags);
    if (!*stream) {
        if (errno == EEXIST && mode == FileMode::CreateNew) throw IOError("The file '" + path + "' already exists");
        ThrowFileError(errno != 0 ? LastError() : std::make_error_code(std::errc::invalid_argument), "Could not open", path);
    }
    return stream;
}

std::string FileSystem::ReadAllText(const std::string& path) {
    Bytes bytes = ReadFileBytes(path);
    std::size_t start = 0;
    // A UTF-8 byte-order mark is not part of the text.
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) start = 3;
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end());
}

Bytes FileSystem::ReadAllBytes(const std::string& path) { return ReadFileBytes(path); }

std::optional<Bytes> FileSystem::ReadAllBytesNoThrow(const std::string& fileName) {
    try {
        return ReadFileBytes(fileName);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void FileSystem::WriteAllText(const std::string& path, const std::string& contents) {
    WriteFileAtomically(path, contents.data(), contents.size());
}

void FileSystem::WriteAllBytes(const std::string& path, const Bytes& bytes) {
    WriteFileAtomically(path, bytes.data(), bytes.size());
}

bool FileSystem::DirectoryExists(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

void FileSystem::CreateDirectory(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (error) ThrowFileError(error, "Could not create", path, true);
}

bool FileSystem::FileExists(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

void FileSystem::DeleteFile(const std::string& path) {
    // The removal is tried first, and the folder and the kind of entry are asked only when it fails:
    // a pool file is deleted after every upload. unlink never removes a folder.
    if (::unlink(path.c_str()) == 0) return;
    const int failure = errno;
    std::error_code statusError;
    if (failure == ENOENT || failure == ENOTDIR) {
        // A missing file is no error; a missing folder above it is.
        const fs::path parent = fs::path(path).parent_path();
        if (!parent.empty() && !fs::is_directory(parent, statusError))
            ThrowFileError(std::make_error_code(std::errc::no_such_file_or_directory), "Could not delete", path, true);
        if (failure == ENOENT) return;
    }
    if (failure == EISDIR || fs::is_directory(path, statusError)) throw AccessDeniedError("'" + path + "' is a folder");
    ThrowFileError(std::error_code(failure, std::generic_category()), "Could not delete", path);
}

void FileSystem::ResizeFile(const std::string& path, std::int64_t length) {
    if (length < 0) throw IOError("Could not resize '" + path + "' to a negative length");
    if (::truncate(path.c_str(), static_cast<off_t>(length)) != 0) ThrowFileError(LastError(), "Could not resize", path);
}

void FileSystem::DeleteFileNoThrow(const std::string& path) {
    try {
        DeleteFile(path);
    } catch (const std::exception&) {
    }
}

void FileSystem::DeleteDirectory(const std::string& path, bool recursive) {
    std::error_code error;
    if (!fs::is_directory(path, error))
        ThrowFileError(std::make_error_code(std::errc::no_such_file_or_directory), "Could not delete", path, true);
    if (recursive)
        fs::remove_all(path, error);
    else
        fs::remove(path, error);  // fails on a folder that is not empty
    if (error) ThrowFileError(error, "Could not delete", path, true);
}

std::string FileSystem::PersistentDataPath() { return folders_().persistentDataPath; }

FileNameSequence FileSystem::EnumerateFiles(const std::string& path, const std::string& filePattern, PathMode pathMode,
                                            SearchOption searchOption) {
    return FileNameSequence([this, path, filePattern, pathMode, searchOption] {
        return ListFolderEntries(path, filePattern, true, searchOption == SearchOption::AllDirectories, pathMode,
                           pathMode == PathMode::EnginePath ? folders_().dataPath : std::string());
    });
}

FileNameSequence FileSystem::EnumerateDirectories(const std::string& path, const std::string& searchPattern,
                                                  PathMode pathMode) {
    return FileNameSequence([this, path, searchPattern, pathMode] {
        return ListFolderEntries(path, searchPattern, false, false, pathMode,
                           pathMode == PathMode::EnginePath ? folders_().dataPath : std::string());
    });
}

FileTime FileSystem::FileCreationTimeUtc(const std::string& fileName) {
    struct statx info {};
    if (::statx(AT_FDCWD, fileName.c_str(), 0, STATX_BTIME | STATX_MTIME, &info) != 0)
        ThrowFileError(LastError(), "Could not read the times of", fileName);
    // Not every file system records a birth time; the last write is the nearest stand-in.
    const statx_timestamp& stamp = (info.stx_mask & STATX_BTIME) ? info.stx_btime : info.stx_mtime;
    return ToUtcFileTime(stamp.tv_sec, stamp.tv_nsec);
}

FileTime FileSystem::GetLastWriteTime(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) ThrowFileError(LastError(), "Could not read the times of", path);
    return ToUtcFileTime(info.st_mtim.tv_sec, info.st_mtim.tv_nsec).ToLocalTime();
}

}  // namespace VantrelModules::RuntimeTools
