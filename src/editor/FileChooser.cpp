/*
 * Lets the user pick a file through a callback, one open request at a time. Request either uses up
 * the oldest waiting answer at once or stores the callback and lists the start folder; Draw then
 * turns clicks into Enter, Choose or a cancel, and the last two end in Answer. A non-null callback
 * is what marks the chooser as open.
 */
#include "editor/FileChooser.h"

#include "platform/IFileSystem.h"

#include <algorithm>
#include <imgui.h>

FileChooser* gFileChooser = nullptr;

std::string FileChooser::GamePath(const std::string& relative) {
    std::string path = ".\\" + relative;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

void FileChooser::Request(Callback cb, void* data, const std::string& startFolder) {
    if (!cb)
        return;
    // The callback runs inside Request here, and no window opens.
    if (!waiting.empty()) {
        auto [chosen, path] = waiting.front();
        waiting.pop_front();
        cb(chosen, path, data);
        return;
    }
    callback = cb;
    clientData = data;
    folder = startFolder;
    List();
}

void FileChooser::Answer(bool chosen, const std::string& path) {
    if (!callback) {
        waiting.emplace_back(chosen, path);
        return;
    }
    // The request is cleared before its callback runs, so that a callback that makes a new request
    // doesn't have it wiped by Drop.
    Callback cb = callback;
    void* data = clientData;
    Drop();
    cb(chosen, path, data);
}

void FileChooser::Drop() {
    callback = nullptr;
    clientData = nullptr;
    drawnLeft = drawnTop = drawnWidth = drawnHeight = 0;
}

void FileChooser::List() {
    folders.clear();
    fileNames.clear();
    if (!files)
        return;
    std::string disk = files->Resolve(GamePath(folder));
    folders = files->ListFolders(disk);
    fileNames = files->ListFiles(disk);
    std::sort(folders.begin(), folders.end());
    std::sort(fileNames.begin(), fileNames.end());
}

void FileChooser::Enter(const std::string& name) {
    if (name == "..") {
        // "Textures/Walls" becomes "Textures", and "Textures" becomes the empty content root,
        // where a further ".." changes nothing.
        size_t slash = folder.rfind('/');
        folder = slash == std::string::npos ? "" : folder.substr(0, slash);
    } else if (std::find(folders.begin(), folders.end(), name) != folders.end()) {
        folder = folder.empty() ? name : folder + "/" + name;
    } else {
        return;
    }
    List();
}

void FileChooser::Choose(const std::string& fileName) {
    if (std::find(fileNames.begin(), fileNames.end(), fileName) == fileNames.end())
        return;
    Answer(true, GamePath(folder.empty() ? fileName : folder + "/" + fileName));
}

void FileChooser::Draw(float displayWidth, float displayHeight) {
    if (!Open())
        return;
    const float width = 420, height = 440;
    ImGui::SetNextWindowPos(ImVec2((displayWidth - width) / 2, (displayHeight - height) / 2),
                            ImGuiCond_Appearing);
    ImGui::SetNextWindowSize(ImVec2(width, height), ImGuiCond_Appearing);
    // Clicks are only noted while drawing: Enter refills the lists that the loops below are
    // walking.
    std::string enter, choose;
    bool cancel = false;
    if (ImGui::Begin("Choose a file", nullptr, ImGuiWindowFlags_NoCollapse)) {
        ImGui::Text("Content/%s", folder.c_str());
        ImGui::Separator();
        // The negative height leaves one row free below the listing for the button.
        ImGui::BeginChild("listing", ImVec2(0, -ImGui::GetFrameHeightWithSpacing()));
        if (!folder.empty() && ImGui::Selectable("[..]"))
            enter = "..";
        for (const std::string& name : folders)
            if (ImGui::Selectable(("[" + name + "]").c_str()))
                enter = name;
        for (const std::string& name : fileNames)
            if (ImGui::Selectable(name.c_str()))
                choose = name;
        ImGui::EndChild();
        cancel = ImGui::Button("Cancel");
    }
    // Must stand before End, while this window is still the current one, and before Answer, whose
    // Drop sets the rectangle back to zero.
    ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    drawnLeft = pos.x;
    drawnTop = pos.y;
    drawnWidth = size.x;
    drawnHeight = size.y;
    ImGui::End();
    if (!enter.empty())
        Enter(enter);
    else if (!choose.empty())
        Choose(choose);
    else if (cancel)
        Answer(false, "");
}
