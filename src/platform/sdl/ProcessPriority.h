#pragma once

// Raises the priority of this process a little where the system allows it; otherwise
// leaves it as it is, silently.
void RaiseProcessPriority();
