/*
 * Builds two content paths from the executable's folder and returns the first that is a directory;
 * one that cannot be examined is passed over, as the error-code overload does not throw.
 */
#include "platform/disk/ContentFolder.h"

#include <filesystem>

namespace fs = std::filesystem;

std::vector<std::string> ContentFolder::Candidates(const std::string& executableFolder) {
    fs::path exe(executableFolder);
    return {(exe / "content").lexically_normal().string(),
            (exe / ".." / "share" / "talve" / "content").lexically_normal().string()};
}

std::string ContentFolder::Find(const std::string& executableFolder) {
    for (const std::string& folder : Candidates(executableFolder)) {
        std::error_code ec;
        if (fs::is_directory(folder, ec))
            return folder;
    }
    return "";
}
