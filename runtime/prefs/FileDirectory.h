// A folder on disk, and the files in it.
#pragma once

#include <functional>

#include "runtime/prefs/IFileDirectory.h"

namespace VantrelModules::RuntimeTools {

class FileDirectory : public IFileDirectory, public std::enable_shared_from_this<FileDirectory> {
public:
    // Raises std::invalid_argument "path cannot be null or empty" for an empty path.
    static std::shared_ptr<FileDirectory> Create(const std::string& path);

    const std::string& Path() const override { return path_; }
    std::string GetPath(const std::string& name) const override;
    void Ensure() override;
    void Delete() override;
    std::shared_ptr<IFileDirectory> GetSubDirectory(const std::string& name) const override;
    std::shared_ptr<IFile> GetFile(const std::string& name) const override;
    LazySequence<std::shared_ptr<IFile>> IterateFiles(const std::string& searchPattern) const override;

    // The removal step of Delete, replaceable so tests can make it fail.
    using Remover = std::function<void(const std::string& path)>;
    void SetRemoverForTests(Remover remover) { remover_ = std::move(remover); }

private:
    explicit FileDirectory(std::string path);
    void DeleteTree(const std::string& path) const;

    std::string path_;
    Remover remover_;
};

class FileWrapper : public IFile {
public:
    FileWrapper(std::string name, std::shared_ptr<IFileDirectory> directory);

    const std::string& Name() const override { return name_; }
    std::shared_ptr<IFileDirectory> Directory() const override { return directory_; }
    Bytes ReadAllBytes() override;
    void WriteAllBytes(const Bytes& bytes) override;
    std::shared_ptr<IFile> Rename(const std::string& newName) override;
    void Delete() override;
    bool Exists() override;

private:
    std::string FullPath() const { return directory_->GetPath(name_); }

    std::string name_;
    std::shared_ptr<IFileDirectory> directory_;
};

}  // namespace VantrelModules::RuntimeTools
