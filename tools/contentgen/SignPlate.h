#pragma once
#include <string>

// A sign plate in the intro's style, 512 x 80 for the 420 x 65 units it is shown at: a dark rounded
// plate, what to do in cream capitals and, below it, why in the scarf's orange. Each line is drawn
// as large as fits. Returns the failures of saving it (0 or 1).
int SaveSignPlate(const std::string& path, const std::string& what, const std::string& why);
