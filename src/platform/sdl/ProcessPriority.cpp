#include "platform/sdl/ProcessPriority.h"

#include <sys/resource.h>

void RaiseProcessPriority() {
    // Above normal: a small step up, refused without the right to raise it.
    const int aboveNormal = -5;
    if (setpriority(PRIO_PROCESS, 0, aboveNormal) != 0)
        (void)setpriority(PRIO_PROCESS, 0, -1);
}
