#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The files the game reads are regular files. A folder, a device, a pipe or a file that cannot
// be read counts as missing, so no reader blocks on a device or stops on a read error.
bool IsRegularFile(const std::string& diskPath);

// The whole contents of a regular file; false (and no bytes) when it is missing, not a regular
// file or cannot be read to its end.
bool ReadRegularFile(const std::string& diskPath, std::vector<std::uint8_t>& bytes);
