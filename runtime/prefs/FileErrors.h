// Error kinds raised by the file-system wrappers, so callers can tell a missing file from a locked one.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace VantrelModules::RuntimeTools {

// Any input/output failure.
class IOError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FileNotFoundError : public IOError {
public:
    using IOError::IOError;
};

class DirectoryNotFoundError : public IOError {
public:
    using IOError::IOError;
};

// The platform refused access (permissions, read-only media).
class AccessDeniedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class NotSupportedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Turns a std::filesystem failure on `path` into one of the kinds above and throws it.
[[noreturn]] void ThrowFileError(const std::error_code& error, const std::string& what, const std::string& path,
                                 bool pathIsDirectory = false);

}  // namespace VantrelModules::RuntimeTools
