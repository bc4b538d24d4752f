/*
 * Picks the level to continue by matching each loading level to its save file and keeping the one
 * with the latest write time. SaveName derives the file name, and Find looks for it in the save
 * folder's listing.
 */
#include "flow/ContinueTarget.h"

#include "flow/GameStateManager.h"
#include "platform/IFileSystem.h"
#include "platform/Platform.h"
#include "platform/text/SameIgnoringCase.h"

#include <tuple>

namespace {

const std::string LoadingPrefix = "LoadingTo";

// The tuple compares year first and second last. It holds references, so it must not outlive the
// time it was made from.
auto Key(const FileTime& t) {
    return std::tie(t.year, t.month, t.day, t.hour, t.minute, t.second);
}

} // namespace

std::string ContinueTarget::SaveName(const std::string& loadingLevel) {
    size_t slash = loadingLevel.find_last_of("\\/");
    std::string base = loadingLevel.substr(slash == std::string::npos ? 0 : slash + 1);
    // Searched after the folder is cut off, so the dot of a leading ".\" is not taken for the
    // extension.
    size_t dot = base.find_last_of('.');
    if (dot != std::string::npos)
        base.erase(dot);
    if (base.compare(0, LoadingPrefix.size(), LoadingPrefix) == 0)
        base.erase(0, LoadingPrefix.size());
    return base.empty() ? "" : base + ".sav";
}

std::string ContinueTarget::Find(const std::vector<std::string>& loadingLevels) {
    IFileSystem* files = GetPlatform().files;
    if (!files)
        return "";
    const std::string folder = GameStateManager::SaveFolder();
    const std::vector<std::string> saves = files->ListFiles(folder);
    std::string best;
    FileTime bestTime;
    for (const std::string& loading : loadingLevels) {
        const std::string wanted = SaveName(loading);
        for (const std::string& save : saves) {
            FileTime written;
            if (wanted.empty() || !SameIgnoringCase(save, wanted) ||
                !files->LastWriteTime(folder + "/" + save, written))
                continue;
            // Written in the same second: the level further on in the game wins.
            if (best.empty() || Key(written) >= Key(bestTime)) {
                best = loading;
                bestTime = written;
            }
        }
    }
    return best;
}
