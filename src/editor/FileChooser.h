#pragma once
#include <deque>
#include <string>
#include <vector>

class IFileSystem;

// The in-game file chooser over the content folder. A request is answered once: with a chosen
// file's path in the game's spelling (".\Textures\Crate.png") or with a cancel. It opens in
// the folder asked for (Textures/ unless told), lists folders and files, and climbs no higher than the
// content folder. Answers given before a request (a script's) wait for the next one.
class FileChooser {
public:
    using Callback = void (*)(bool chosen, const std::string& path, void* clientData);

    explicit FileChooser(IFileSystem* fileSystem) : files(fileSystem) {}

    // Opens the chooser for this request, or answers it at once with a waiting answer.
    void Request(Callback callback, void* clientData, const std::string& startFolder = "Textures");
    // Answers the open request, or keeps the answer for the next one.
    void Answer(bool chosen, const std::string& path);
    // Forgets the open request without answering it (what it was for is gone).
    void Drop();
    bool Open() const { return callback != nullptr; }

    // The folder shown, relative to the content root with "/" ("Textures"), and its listing.
    const std::string& Folder() const { return folder; }
    const std::vector<std::string>& Folders() const { return folders; }
    const std::vector<std::string>& Files() const { return fileNames; }
    // Enters a sub-folder ("..": the parent, never above the content root).
    void Enter(const std::string& name);
    // Chooses a file of the folder shown.
    void Choose(const std::string& fileName);

    // Draws the chooser as an ImGui window while a request is open.
    void Draw(float displayWidth, float displayHeight);
    float drawnLeft = 0, drawnTop = 0, drawnWidth = 0, drawnHeight = 0; // zero while closed

    // A path relative to the content root ("Textures/a.png") in the game's spelling.
    static std::string GamePath(const std::string& relative);

private:
    void List();

    IFileSystem* files;
    Callback callback = nullptr;
    void* clientData = nullptr;
    std::deque<std::pair<bool, std::string>> waiting;
    std::string folder = "Textures";
    std::vector<std::string> folders, fileNames;
};

extern FileChooser* gFileChooser; // the editor's; null while no editor exists
