/*
 * Reads whole files while refusing anything that is not a regular file. The type is checked on the
 * open descriptor, so the check and the reads concern the same file.
 */
#include "platform/disk/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool IsRegularFile(const std::string& diskPath) {
    struct stat info;
    return !diskPath.empty() && stat(diskPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool ReadRegularFile(const std::string& diskPath, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    // Non-blocking, so that opening a pipe with no writer returns at once; fstat then refuses it.
    int fd = open(diskPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat info;
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // The size only saves reallocations; the loop reads until end of file, whatever size was
    // reported.
    if (ok && info.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t buffer[65536];
    while (ok) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    close(fd);
    // A read error discards the partial contents, so callers never receive a truncated file.
    if (!ok)
        bytes.clear();
    return ok;
}
