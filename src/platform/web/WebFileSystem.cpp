/*
 * Lets DiskFileSystem make each change, then asks the page through a hook on Module to store it;
 * where the page defines no hook, Flush does nothing.
 */
#include "platform/web/WebFileSystem.h"

#include <emscripten.h>

WebFileSystem::WebFileSystem() : DiskFileSystem(ContentRoot, SavesRoot) {}

bool WebFileSystem::CreateFolder(const std::string& path) {
    bool ok = DiskFileSystem::CreateFolder(path);
    // Flushed even on failure, whereas the two below flush only after success.
    Flush();
    return ok;
}

bool WebFileSystem::RemoveFile(const std::string& path) {
    bool ok = DiskFileSystem::RemoveFile(path);
    if (ok)
        Flush();
    return ok;
}

bool WebFileSystem::ReplaceFile(const std::string& path, const std::string& contents) {
    bool ok = DiskFileSystem::ReplaceFile(path, contents);
    if (ok)
        Flush();
    return ok;
}

void WebFileSystem::Flush() {
    EM_ASM({
        if (Module.talveFlushSaves)
            Module.talveFlushSaves();
    });
}
