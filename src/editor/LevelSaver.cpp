/*
 * Replaces a level file on disk in three steps, each of which must succeed before the next: the
 * path is checked, the old file is copied to a .bak, and the new text is written. The set of
 * backed-up levels lasts as long as the saver, so later saves of a level go straight to the write.
 */
#include "editor/LevelSaver.h"

#include "platform/IFileSystem.h"
#include "platform/disk/RegularFile.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

const std::string LevelsFolder = ".\\Levels\\";
const std::string Extension = ".level";

} // namespace

bool LevelSaver::IsLevelPath(const std::string& levelPath) {
    if (levelPath.compare(0, LevelsFolder.size(), LevelsFolder) != 0)
        return false;
    std::string name = levelPath.substr(LevelsFolder.size());
    // The name must be longer than the extension, so ".level" alone is refused; a non-zero compare
    // means another ending.
    if (name.size() <= Extension.size() ||
        name.compare(name.size() - Extension.size(), Extension.size(), Extension))
        return false;
    if (name[0] == '.')
        return false;
    // Slashes, backslashes and colons are not in this set, so "A.level" passes but "Sub\A.level"
    // does not.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'))
            return false;
    return true;
}

LevelSaver::Result LevelSaver::Save(const std::string& levelPath, const std::string& text) {
    Result result;
    result.path = levelPath;
    if (!files || !IsLevelPath(levelPath)) {
        result.reason = "not a level file of the content folder: " + levelPath;
        return result;
    }
    std::string disk = files->Resolve(levelPath);
    // A second backup would overwrite the kept original with an already edited level.
    if (!backedUp.count(levelPath)) {
        std::vector<std::uint8_t> bytes;
        if (!ReadRegularFile(disk, bytes)) {
            result.reason = "cannot read " + levelPath + ": " + std::strerror(errno);
            return result;
        }
        if (!files->ReplaceFile(disk + ".bak", std::string(bytes.begin(), bytes.end()))) {
            result.reason = "cannot keep the old file as " + levelPath + ".bak: " + std::strerror(errno);
            return result;
        }
        // Marked only after the copy succeeded, so a failed backup is tried again on the next
        // save.
        backedUp.insert(levelPath);
    }
    if (!files->ReplaceFile(disk, text)) {
        result.reason = "cannot write " + levelPath + ": " + std::strerror(errno);
        return result;
    }
    result.ok = true;
    return result;
}
