#pragma once
#include <string>
#include <vector>

// Last-write time of a file as calendar fields in UTC.
struct FileTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    bool operator==(const FileTime& o) const {
        return year == o.year && month == o.month && day == o.day && hour == o.hour && minute == o.minute &&
               second == o.second;
    }
    bool operator!=(const FileTime& o) const { return !(*this == o); }
};

// Files as the game names them. Content paths keep the game's spelling
// (".\Levels\Halvane.level"); only this layer maps them to the disk.
class IFileSystem {
public:
    virtual ~IFileSystem() = default;
    // The disk path for a game path: a leading ".\" is the content root, each "\" a folder
    // step, and a component missing in that exact case is matched case-insensitively.
    // Absolute paths and paths without ".\" are used as they are, with "\" as a separator.
    virtual std::string Resolve(const std::string& gamePath) const = 0;
    virtual bool LastWriteTime(const std::string& gamePath, FileTime& out) const = 0;
    // The same for a path already resolved, which a caller asking every frame keeps.
    virtual bool DiskLastWriteTime(const std::string& diskPath, FileTime& out) const = 0;
    // The folder that stands for the user's documents folder (the saves go below it).
    virtual std::string DocumentsFolder() const = 0;
    virtual bool CreateFolder(const std::string& path) = 0;
    // Names (not paths) of the regular files directly inside a folder.
    virtual std::vector<std::string> ListFiles(const std::string& folder) const = 0;
    // Names of the folders directly inside a folder.
    virtual std::vector<std::string> ListFolders(const std::string&) const { return {}; }
    // RemoveFile and ReplaceFile leave the reason of a failure in errno.
    virtual bool RemoveFile(const std::string& path) = 0;
    // Replaces the file's contents atomically: the old contents survive any failure.
    virtual bool ReplaceFile(const std::string& path, const std::string& contents) = 0;
};
