#pragma once
#include <cstddef>
#include <string>

// Game-controller mapping files (one SDL mapping a line) added to SDL's database. SDL's own
// parse of a file takes time that grows with the square of its lines (an 80,000-line file held
// start-up for over a minute), so only the first MaxBytes of a file are read, cut back to its
// last whole line; a cut file is told on stderr.
class SdlGamepadMappings {
public:
    static constexpr std::size_t MaxBytes = 1 << 20;

    // The first MaxBytes of a regular file, ending with its last whole line in them; `cut` tells
    // whether the file held more. False when it is missing, not a regular file or unreadable.
    static bool ReadCapped(const std::string& diskPath, std::string& text, bool& cut);
    // Adds the mappings of a file; the number added, or -1 when the file gave none.
    static int AddFile(const std::string& diskPath);
};
