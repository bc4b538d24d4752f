#pragma once
#include <set>
#include <string>
#include <vector>

class IFileSystem;

// Writes a level file back into the content folder: only to a level of the Levels folder
// (".\Levels\NAME.level"), atomically, keeping the file it replaces as NAME.level.bak the
// first time that level is saved in a session. A failure leaves the level file as it was.
class LevelSaver {
public:
    struct Result {
        std::string path;
        bool ok = false;
        std::string reason; // why it failed; empty on success
    };

    explicit LevelSaver(IFileSystem* fileSystem) : files(fileSystem) {}
    Result Save(const std::string& levelPath, const std::string& text);

    // A path of the Levels folder with a plain file name, nothing that climbs out of it.
    static bool IsLevelPath(const std::string& levelPath);

private:
    IFileSystem* files;
    std::set<std::string> backedUp; // levels whose old file was kept this session
};
