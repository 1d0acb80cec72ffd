// A folder on disk, and the files in it.
#include "runtime/prefs/FileDirectory.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "runtime/prefs/FileErrors.h"
#include "runtime/prefs/FileSystem.h"

namespace fs = std::filesystem;

namespace VantrelModules::RuntimeTools {

namespace {

// Implements a folder and its files over std::filesystem, turning error codes into exceptions
// through ThrowFileError. Folders hand out file wrappers that hold a shared pointer back to them,
// and each wrapper builds its full path from that folder when used. Deleting a folder walks its
// subfolders first and passes each path to the stored remover, which is this function by default.
void RemoveAll(const std::string& path) {
    std::error_code error;
    fs::remove_all(path, error);
    if (error) ThrowFileError(error, "Could not delete", path, true);
}

std::vector<std::string> SubFolders(const std::string& path) {
    std::vector<std::string> folders;
    std::error_code error;
    // A failed open or step ends the loop quietly, and the folders found so far are returned.
    for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        std::error_code statusError;
        // Links to folders are left out, so the recursive delete never descends into a link's
        // target.
        if (it->is_directory(statusError) && !it->is_symlink(statusError)) folders.push_back(it->path().string());
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}

}  // namespace

// Folders must be owned by a shared_ptr, because GetFile and IterateFiles call shared_from_this,
// which throws std::bad_weak_ptr otherwise.
std::shared_ptr<FileDirectory> FileDirectory::Create(const std::string& path) {
    if (path.empty()) throw std::invalid_argument("path cannot be null or empty");
    return std::shared_ptr<FileDirectory>(new FileDirectory(path));
}

FileDirectory::FileDirectory(std::string path) : path_(std::move(path)), remover_(RemoveAll) {}

std::string FileDirectory::GetPath(const std::string& name) const { return (fs::path(path_) / name).string(); }

void FileDirectory::Ensure() {
    std::error_code error;
    fs::create_directories(path_, error);
    if (error) ThrowFileError(error, "Could not create", path_, true);
}

// A path that is missing or not a folder is left alone without an error.
void FileDirectory::Delete() {
    std::error_code error;
    if (fs::is_directory(path_, error)) DeleteTree(path_);
}

// Depth first, then the folder itself; a busy file (an I/O or access error) gets one more try.
void FileDirectory::DeleteTree(const std::string& path) const {
    for (const std::string& folder : SubFolders(path)) DeleteTree(folder);
    try {
        remover_(path);
    } catch (const IOError&) {
        // The retry follows at once, and a second failure leaves the handler and reaches the
        // caller.
        remover_(path);
    } catch (const AccessDeniedError&) {
        remover_(path);
    }
}

std::shared_ptr<IFileDirectory> FileDirectory::GetSubDirectory(const std::string& name) const {
    return Create(GetPath(name));
}

std::shared_ptr<IFile> FileDirectory::GetFile(const std::string& name) const {
    return std::make_shared<FileWrapper>(name, std::const_pointer_cast<FileDirectory>(shared_from_this()));
}

LazySequence<std::shared_ptr<IFile>> FileDirectory::IterateFiles(const std::string& searchPattern) const {
    auto self = std::const_pointer_cast<FileDirectory>(shared_from_this());
    // The callback owns copies of the folder pointer and pattern, so it stays valid after this
    // call returns.
    return LazySequence<std::shared_ptr<IFile>>([self, searchPattern] {
        std::vector<std::shared_ptr<IFile>> files;
        for (const std::string& name :
             ListFolderEntries(self->Path(), searchPattern, true, false, PathMode::NameOnly, std::string()))
            files.push_back(std::make_shared<FileWrapper>(name, self));
        return files;
    });
}

FileWrapper::FileWrapper(std::string name, std::shared_ptr<IFileDirectory> directory)
    : name_(std::move(name)), directory_(std::move(directory)) {}

Bytes FileWrapper::ReadAllBytes() {
    return ReadFileBytes(FullPath());
}

void FileWrapper::WriteAllBytes(const Bytes& bytes) { WriteFileAtomically(FullPath(), bytes.data(), bytes.size()); }

std::shared_ptr<IFile> FileWrapper::Rename(const std::string& newName) {
    const std::string target = directory_->GetPath(newName);
    std::error_code error;
    // The check comes first because a POSIX rename silently replaces an existing file.
    if (fs::exists(target, error)) throw IOError("Cannot rename '" + FullPath() + "': '" + target + "' already exists");
    fs::rename(FullPath(), target, error);
    if (error) ThrowFileError(error, "Could not rename", FullPath());
    // This wrapper keeps its old name; only the returned one points at the renamed file.
    return std::make_shared<FileWrapper>(newName, directory_);
}

void FileWrapper::Delete() {
    std::error_code error;
    // Removing a missing file sets no error, so deleting twice doesn't throw.
    fs::remove(FullPath(), error);
    if (error) ThrowFileError(error, "Could not delete", FullPath());
}

bool FileWrapper::Exists() {
    std::error_code error;
    return fs::is_regular_file(FullPath(), error);
}

}  // namespace VantrelModules::RuntimeTools
