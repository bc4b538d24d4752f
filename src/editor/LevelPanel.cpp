/*
 * Draws the level window with ImGui and reports what was clicked through the returned Choice,
 * changing no level data itself. Draw runs once a frame: it lays out the buttons, the status text,
 * the search field and the object list, then records where the window ended up. The search text
 * lives between frames and Shows applies it to each listed object, so typing narrows the list on
 * the same frame.
 */
#include "editor/LevelPanel.h"

#include "objects/Factory.h"
#include "objects/GameObject.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <imgui.h>

namespace {

const float Width = 320, Height = 260, Margin = 10;

std::string Lower(std::string text) {
    // The cast to unsigned char matters: tolower is undefined for negative values, which plain
    // char can hold.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// ".\Objects\Box.txt" shows as "Box.txt".
std::string ShortName(const std::string& path) {
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

// An empty search is found at position 0 of any name, so it lists everything.
bool LevelPanel::Shows(const GameObject& object) const {
    return Lower(object.name).find(Lower(search)) != std::string::npos;
}

LevelPanel::Choice LevelPanel::Draw(float displayWidth, float displayHeight, const std::string& status,
                                    const GameObject* selected) {
    Choice choice;
    // At the bottom right, clear of the bar and of most of the level.
    ImGui::SetNextWindowPos(ImVec2(displayWidth - Width - Margin, displayHeight - Height - Margin),
                            ImGuiCond_Once);
    ImGui::SetNextWindowSize(ImVec2(Width, Height), ImGuiCond_Once);
    if (ImGui::Begin(Title, nullptr, ImGuiWindowFlags_NoCollapse)) {
        for (const char* label : Buttons) {
            if (ImGui::Button(label))
                choice.button = label;
            ImGui::SameLine();
        }
        // Ends the row that the last SameLine left open, or the status would stand beside the
        // buttons.
        ImGui::NewLine();
        if (!status.empty()) {
            ImGui::TextWrapped("%s", status.c_str());
            if (ImGui::IsItemHovered())
                ImGui::SetTooltip("%s", status.c_str());
        }
        // ImGui edits a fixed buffer, so it is refilled from search each frame and copied back
        // only when the user types.
        std::snprintf(searchBuffer, sizeof searchBuffer, "%s", search.c_str());
        if (ImGui::InputText("Search", searchBuffer, sizeof searchBuffer))
            search = searchBuffer;
        if (ImGui::BeginChild("Objects") && gFactory) {
            for (const auto& [id, object] : gFactory->objects) {
                if (!object || !object->alive || !Shows(*object))
                    continue;
                char line[300];
                std::snprintf(line, sizeof line, "%s%s  #%d", object->parent ? "  " : "",
                              ShortName(object->name).c_str(), id);
                // The id keeps rows distinct for ImGui even when long names are cut to the same
                // 299 characters.
                ImGui::PushID(id);
                if (ImGui::Selectable(line, object == selected))
                    choice.object = object;
                if (ImGui::IsItemHovered())
                    ImGui::SetTooltip("%s, id %d", object->name.c_str(), id);
                ImGui::PopID();
            }
        }
        // EndChild and End are called whatever BeginChild and Begin returned; ImGui requires the
        // pairs to match.
        ImGui::EndChild();
    }
    ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    drawnLeft = pos.x;
    drawnTop = pos.y;
    drawnWidth = size.x;
    drawnHeight = size.y;
    ImGui::End();
    return choice;
}
