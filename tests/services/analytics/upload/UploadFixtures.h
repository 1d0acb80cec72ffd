// What the upload tests share: a fresh folder standing for the persistent data path, the file
// facade over it (with a variant that fails like a full disk), a stored object in memory, and
// fibers stepped frame by frame while a loopback peer answers.
#pragma once

#include "core/fibers/Fiber.h"
#include "runtime/prefs/FileErrors.h"
#include "runtime/prefs/FileSystem.h"
#include "runtime/prefs/ILocalStorageObject.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include <unistd.h>

namespace upload_test {

namespace RT = VantrelModules::RuntimeTools;

// A folder of its own per test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        path = std::filesystem::temp_directory_path() /
               ("bubbles-upload-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

inline std::shared_ptr<RT::FileSystem> FileSystemOver(const std::filesystem::path& root) {
    const std::string folder = root.string();
    return std::make_shared<RT::FileSystem>([folder] { return RT::FileSystem::EngineFolders{folder, folder}; });
}

// Writes to pool files fail like a full disk while `failAppends` is set, also through a stream
// opened before it was set; everything else works. `failedAppends` counts the failed writes.
class FullDiskFileSystem final : public RT::FileSystem {
public:
    explicit FullDiskFileSystem(const std::filesystem::path& root)
        : RT::FileSystem([folder = root.string()] { return EngineFolders{folder, folder}; }) {}
    std::unique_ptr<std::iostream> CreateFileStream(const std::string& path, RT::FileMode mode, RT::FileAccess access, RT::FileShare share,
                                                    int bufferSize) override {
        return std::make_unique<FullDiskStream>(RT::FileSystem::CreateFileStream(path, mode, access, share, bufferSize), *this);
    }
    bool failAppends = true;
    int failedAppends = 0;
    // The length of each write a stream took while the disk was not full.
    std::vector<std::streamsize> appendLengths;

private:
    // Passes bytes to the real file's buffer, or takes none while the disk is "full".
    class FullDiskBuffer final : public std::streambuf {
    public:
        FullDiskBuffer(std::streambuf& file, FullDiskFileSystem& disk) : file(file), disk(disk) {}

    protected:
        std::streamsize xsputn(const char* data, std::streamsize count) override {
            if (disk.failAppends) {
                ++disk.failedAppends;
                return 0;
            }
            disk.appendLengths.push_back(count);
            return file.sputn(data, count);
        }
        int_type overflow(int_type c) override {
            if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
            const char byte = traits_type::to_char_type(c);
            return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
        }
        int sync() override { return file.pubsync(); }
        int_type underflow() override { return file.sgetc(); }
        int_type uflow() override { return file.sbumpc(); }
        std::streamsize xsgetn(char* data, std::streamsize count) override { return file.sgetn(data, count); }

    private:
        std::streambuf& file;
        FullDiskFileSystem& disk;
    };
    class FullDiskStream final : public std::iostream {
    public:
        FullDiskStream(std::unique_ptr<std::iostream> file, FullDiskFileSystem& disk)
            : std::iostream(nullptr), file(std::move(file)), buffer(*this->file->rdbuf(), disk) {
            rdbuf(&buffer);
        }

    private:
        std::unique_ptr<std::iostream> file;
        FullDiskBuffer buffer;
    };
};

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Steps the fiber once per frame (sleeping a little, while a peer answers on its thread) until it
// ends; false when it was still running after `maxFrames`.
inline bool StepUntilDone(Fibers::Fiber& fiber, int maxFrames = 5000) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (!fiber.Step()) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return false;
}

inline bool RunToEnd(Fibers::Coroutine coroutine, int maxFrames = 5000) {
    Fibers::Fiber fiber(std::move(coroutine), Fibers::FiberBucket::Manual);
    return StepUntilDone(fiber, maxFrames);
}

template <class T>
class MemoryObject final : public VantrelModules::VantrelPrefs::ILocalStorageObject<T> {
public:
    void Save(const T& data) override {
        value = data;
        ++saves;
    }
    bool Exists() override { return value.has_value(); }
    T Load() override { return value ? *value : T{}; }
    void Delete() override { value.reset(); }
    std::optional<T> value;
    int saves = 0;
};

}  // namespace upload_test
