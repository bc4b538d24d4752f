#pragma once
#include "platform/disk/DiskFileSystem.h"

// The page's files: the content preloaded below /content, and the documents folder /saves, an
// IndexedDB-backed folder (IDBFS) that the page reads back before the game starts. Every change
// below it is flushed to IndexedDB at once, so that a reload or a closed tab keeps the saves.
class WebFileSystem : public DiskFileSystem {
public:
    static constexpr const char* ContentRoot = "/content";
    static constexpr const char* SavesRoot = "/saves";

    WebFileSystem();
    bool CreateFolder(const std::string& path) override;
    bool RemoveFile(const std::string& path) override;
    bool ReplaceFile(const std::string& path, const std::string& contents) override;

    // Hands the saves folder to IndexedDB (the page coalesces flushes that overlap).
    static void Flush();
};
