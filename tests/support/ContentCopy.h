#pragma once
// A content folder that a test may write to: a copy of another one in a new folder under the
// system's temporary folder, removed with everything in it when the object goes.
#include "support/TempFolder.h"

#include <filesystem>
#include <string>

class ContentCopy {
public:
    // All of `from`, copied.
    explicit ContentCopy(const std::filesystem::path& from) {
        std::filesystem::copy(from, root, std::filesystem::copy_options::recursive);
    }
    // Only `from`'s entry `own` copied, each of its other entries a link to the original: for
    // content too large to copy whole when a test writes to one folder of it.
    ContentCopy(const std::filesystem::path& from, const std::string& own) {
        for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(from)) {
            const std::filesystem::path name = entry.path().filename();
            if (name == own)
                std::filesystem::copy(entry.path(), root / name, std::filesystem::copy_options::recursive);
            else
                std::filesystem::create_directory_symlink(entry.path(), root / name);
        }
    }

private:
    TempFolder folder{"talve-content"};

public:
    const std::filesystem::path root = folder.Path();
};
