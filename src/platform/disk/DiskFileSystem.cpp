/*
 * Translates game paths into disk paths and carries out the file operations on the disk. Only
 * Resolve and LastWriteTime translate; the other operations use their path exactly as given, so
 * callers pass them a resolved one. Resolve splits the path and walks it component by component,
 * looking at the real folders on the way. ReplaceFile writes a temporary file in full and then
 * renames it over the target, so a reader sees either the old contents or the new.
 */
#include "platform/disk/DiskFileSystem.h"

#include "platform/text/SameIgnoringCase.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Appends one path component, preferring the exact spelling and falling back to a
// case-insensitive match among the folder's entries.
fs::path AppendComponent(const fs::path& base, const std::string& part) {
    fs::path exact = base / part;
    std::error_code ec;
    if (fs::exists(exact, ec) || part == "." || part == "..")
        return exact;
    // Reached only when the exact name is absent. If several entries differ only in case, the
    // first one the directory yields wins, and that order is unspecified. A base that cannot be
    // listed sets ec and skips the loop.
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec))
        if (SameIgnoringCase(it->path().filename().string(), part))
            return it->path();
    // With no match the requested spelling is kept, so a path to something that does not exist yet
    // still resolves.
    return exact;
}

std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : path) {
        if (c == '\\' || c == '/') {
            // Empty parts are dropped, so doubled or trailing separators add no component.
            if (!current.empty())
                parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        parts.push_back(current);
    return parts;
}

} // namespace

DiskFileSystem::DiskFileSystem(std::string contentRoot, std::string documentsFolder)
    : root(std::move(contentRoot)), documents(std::move(documentsFolder)) {}

std::string DiskFileSystem::Resolve(const std::string& gamePath) const {
    bool contentRelative = gamePath.rfind(".\\", 0) == 0 || gamePath.rfind("./", 0) == 0;
    bool absolute = !gamePath.empty() && gamePath[0] == '/';
    fs::path result = contentRelative ? fs::path(root) : (absolute ? fs::path("/") : fs::path());
    std::vector<std::string> parts = SplitPath(contentRelative ? gamePath.substr(2) : gamePath);
    // With root "/c", ".\Levels\Halvane.level" becomes "/c/levels/halvane.level" if the disk
    // spells it so. A relative path starts at "." because an empty base could not be listed for
    // the case-insensitive match.
    for (const std::string& part : parts)
        result = result.empty() ? AppendComponent(fs::path("."), part) : AppendComponent(result, part);
    return result.string();
}

bool DiskFileSystem::LastWriteTime(const std::string& gamePath, FileTime& out) const {
    return DiskLastWriteTime(Resolve(gamePath), out);
}

bool DiskFileSystem::DiskLastWriteTime(const std::string& diskPath, FileTime& out) const {
    struct stat info;
    if (stat(diskPath.c_str(), &info) != 0)
        return false;
    std::tm utc{};
    time_t seconds = info.st_mtime;
    gmtime_r(&seconds, &utc);
    // struct tm counts years from 1900 and months from 0, hence the two corrections.
    out = {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec};
    return true;
}

bool DiskFileSystem::CreateFolder(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories returns false for a folder that already exists, so success is judged by
    // whether the folder is there afterwards.
    return fs::is_directory(path, ec);
}

std::vector<std::string> DiskFileSystem::ListFiles(const std::string& folder) const {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && !it->is_symlink(ec))
            names.push_back(it->path().filename().string());
    return names;
}

std::vector<std::string> DiskFileSystem::ListFolders(const std::string& folder) const {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec) && !it->is_symlink(ec))
            names.push_back(it->path().filename().string());
    return names;
}

bool DiskFileSystem::RemoveFile(const std::string& path) {
    std::error_code ec;
    if (fs::remove(path, ec))
        return true;
    // fs::remove reports an absent file as false with no error, so ENOENT is supplied to give the
    // caller a reason in errno.
    errno = ec ? ec.value() : ENOENT;
    return false;
}

// The temporary file's name is this writer's own (process id and a counter), so that two games
// saving into one folder, or two saves of one game, never write into each other's file.
std::string DiskFileSystem::TemporaryName(const std::string& path) {
    static std::atomic<unsigned long> counter{0};
    return path + "." + std::to_string(getpid()) + "." + std::to_string(++counter) + ".tmp";
}

bool DiskFileSystem::ReplaceFile(const std::string& path, const std::string& contents) {
    std::string temp = TemporaryName(path);
    // The temporary file sits in the target's folder, hence normally on the same file system,
    // which rename requires.
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    size_t written = 0;
    while (written < contents.size()) {
        // write may accept fewer bytes than asked, so the loop continues from the count already
        // written.
        ssize_t n = write(fd, contents.data() + written, contents.size() - written);
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so ENOSPC stands in. The value is saved because
            // close and unlink may overwrite errno.
            int error = n < 0 ? errno : ENOSPC;
            close(fd);
            unlink(temp.c_str());
            errno = error;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    // The data is flushed before the rename; otherwise a crash could leave the final name on
    // incomplete contents. close comes first in the next expression so that it runs even after a
    // failed fsync.
    bool ok = fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (!ok || rename(temp.c_str(), path.c_str()) != 0) {
        int error = errno;
        unlink(temp.c_str());
        errno = error;
        return false;
    }
    // Make the rename itself durable.
    std::string folder = fs::path(path).parent_path().string();
    // The new contents are already in place here, so a failure to open or sync the folder does not
    // change the result.
    int dirFd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    return true;
}

std::string DiskFileSystem::UserDataHome() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative value is ignored, since it would depend on the working directory.
    if (xdg && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    // Without a usable HOME, the user's entry in the password database decides.
    if (!home || home[0] != '/') {
        struct passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (!home || home[0] != '/')
        return "/tmp";
    return std::string(home) + "/.local/share";
}

std::string DiskFileSystem::ExecutableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return ".";
    return exe.parent_path().string();
}
