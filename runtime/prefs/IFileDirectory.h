// A folder and a file inside one, as objects that can be swapped in tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/prefs/LazySequence.h"
#include "runtime/prefs/IFileSystem.h"

namespace VantrelModules::RuntimeTools {

class IFile;

class IFileDirectory {
public:
    virtual ~IFileDirectory() = default;
    virtual const std::string& Path() const = 0;
    // The folder and `name` joined with the platform separator.
    virtual std::string GetPath(const std::string& name) const = 0;
    virtual void Ensure() = 0;
    // Deletes the folder and everything in it, if it exists; retries once on an I/O or access error.
    virtual void Delete() = 0;
    virtual std::shared_ptr<IFileDirectory> GetSubDirectory(const std::string& name) const = 0;
    virtual std::shared_ptr<IFile> GetFile(const std::string& name) const = 0;
    // One file object per matching file of this folder; lazy like the file system's listings.
    virtual LazySequence<std::shared_ptr<IFile>> IterateFiles(const std::string& searchPattern) const = 0;
};

class IFile {
public:
    virtual ~IFile() = default;
    virtual const std::string& Name() const = 0;
    virtual std::shared_ptr<IFileDirectory> Directory() const = 0;
    virtual Bytes ReadAllBytes() = 0;
    virtual void WriteAllBytes(const Bytes& bytes) = 0;
    // Moves the file within its folder; the result names the new file.
    virtual std::shared_ptr<IFile> Rename(const std::string& newName) = 0;
    virtual void Delete() = 0;
    virtual bool Exists() = 0;
};

}  // namespace VantrelModules::RuntimeTools
