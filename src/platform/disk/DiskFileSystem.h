#pragma once
#include "platform/IFileSystem.h"

// The file system of the machine, with the game's content paths mapped below a content root.
class DiskFileSystem : public IFileSystem {
public:
    DiskFileSystem(std::string contentRoot, std::string documentsFolder);
    std::string Resolve(const std::string& gamePath) const override;
    bool LastWriteTime(const std::string& gamePath, FileTime& out) const override;
    bool DiskLastWriteTime(const std::string& diskPath, FileTime& out) const override;
    std::string DocumentsFolder() const override { return documents; }
    bool CreateFolder(const std::string& path) override;
    std::vector<std::string> ListFiles(const std::string& folder) const override;
    std::vector<std::string> ListFolders(const std::string& folder) const override;
    bool RemoveFile(const std::string& path) override;
    bool ReplaceFile(const std::string& path, const std::string& contents) override;

    // The XDG data home: $XDG_DATA_HOME, else ~/.local/share (never the working directory).
    static std::string UserDataHome();
    // The folder holding the running executable.
    static std::string ExecutableFolder();
    // The temporary file a replace of `path` writes first: beside it, named after it, the
    // process and a counter.
    static std::string TemporaryName(const std::string& path);

private:
    std::string root;
    std::string documents;
};
