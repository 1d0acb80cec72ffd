// How the file-system wrappers spell the entries they list.
#pragma once

namespace VantrelModules::RuntimeTools {

enum class PathMode {
    NameOnly = 0,
    FullPath = 1,
    EnginePath = 2,  // full path with '/' separators and the data folder shown as "Assets"
};

enum class SearchOption {
    TopDirectoryOnly = 0,
    AllDirectories = 1,
};

// Open modes, access and sharing of a file stream, as the platform names them.
enum class FileMode { CreateNew = 1, Create = 2, Open = 3, OpenOrCreate = 4, Truncate = 5, Append = 6 };
enum class FileAccess { Read = 1, Write = 2, ReadWrite = 3 };
enum class FileShare { None = 0, Read = 1, Write = 2, ReadWrite = 3, Delete = 4 };

}  // namespace VantrelModules::RuntimeTools
