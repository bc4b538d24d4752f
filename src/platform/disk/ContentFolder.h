#pragma once
#include <string>
#include <vector>

// Where the game's content lives: beside the executable (a build tree, an unpacked folder), else
// in the installed layout's share folder (prefix/bin/talve reads prefix/share/talve/content).
namespace ContentFolder {

// The folders looked at, in order, for an executable in `executableFolder`.
std::vector<std::string> Candidates(const std::string& executableFolder);
// The first candidate that is a folder, or "" when none is.
std::string Find(const std::string& executableFolder);

} // namespace ContentFolder
