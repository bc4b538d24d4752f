/*
 * Holds the one shared Platform, built on the first call.
 */
#include "platform/Platform.h"

Platform& GetPlatform() {
    static Platform platform;
    return platform;
}
