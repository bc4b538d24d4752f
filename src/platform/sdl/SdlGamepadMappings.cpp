/*
 * Reads a controller mapping file into memory, up to a fixed size, and hands the text to SDL.
 * AddFile drives it: ReadCapped fills the text and tells whether it was cut, and only a non-empty
 * result goes on to SDL.
 */
#include "platform/sdl/SdlGamepadMappings.h"

#include <SDL.h>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool SdlGamepadMappings::ReadCapped(const std::string& diskPath, std::string& text, bool& cut) {
    text.clear();
    cut = false;
    // Non-blocking, so that a pipe with no writer returns at once; fstat then refuses it.
    int fd = open(diskPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat info;
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // One byte past the cap tells a file of exactly MaxBytes from a longer one.
    text.resize(ok ? MaxBytes + 1 : 0);
    std::size_t got = 0;
    // One read may return less than asked for, so reading goes on until the buffer is full or the
    // file ends.
    while (ok && got < text.size()) {
        ssize_t n = read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    close(fd);
    text.resize(ok ? got : 0);
    if (text.size() > MaxBytes) {
        cut = true;
        // A newline at index MaxBytes - 1 keeps exactly MaxBytes bytes; with no newline the text
        // becomes empty.
        std::size_t lastLine = text.rfind('\n', MaxBytes - 1);
        text.resize(lastLine == std::string::npos ? 0 : lastLine + 1);
    }
    return ok;
}

int SdlGamepadMappings::AddFile(const std::string& diskPath) {
    std::string text;
    bool cut = false;
    if (!ReadCapped(diskPath, text, cut))
        return -1;
    if (cut)
        std::fprintf(stderr, "TALVE: only the first %zu MB of the controller mappings in %s are read\n",
                     MaxBytes >> 20, diskPath.c_str());
    if (text.empty())
        return -1;
    // rw points into text, which must outlive it; the 1 makes SDL free rw.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    return rw ? SDL_GameControllerAddMappingsFromRW(rw, 1) : -1;
}
