#include "editor/EditorOperations.h"

#include "editor/EditorState.h"
#include "editor/TweakBar.h"
#include "editor/TweakWrappers.h"
#include "graphics/DynamicMeshContainer.h"
#include "graphics/Graphics.h"
#include "graphics/ResourcesManager.h"
#include "graphics/Sprite.h"
#include "objects/CompTransform.h"
#include "objects/Component.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "simulation/LinkManager.h"
#include "simulation/LinkedObject.h"

#include <vector>

namespace {

const char* const ComponentsGroup = "Components";

void PressDelete(void* clientData) {
    auto* entry = static_cast<SelectionEntry*>(clientData);
    if (entry)
        DeleteObject(entry->object); // the entry itself goes with the selection
}

void TextureChosen(bool chosen, const std::string& path, void* clientData) {
    auto* entry = static_cast<SelectionEntry*>(clientData);
    if (chosen && entry)
        ChangeTexture(entry->object, path);
}

void PressChangeTexture(void* clientData) {
    ChooseFile(TextureChosen, clientData);
}

void CollectTree(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    for (GameObject* child : object->children)
        CollectTree(child, out);
}

// Nothing that outlives the objects may keep pointing at them.
void Unhook(const std::vector<GameObject*>& doomed) {
    Camera* camera = gGraphics ? gGraphics->camera : nullptr;
    for (GameObject* object : doomed) {
        if (gGraphics)
            for (Component* container : gGraphics->meshContainers)
                if (auto* meshes = dynamic_cast<DynamicMeshContainer*>(container))
                    meshes->RemoveWavesTo(object);
        if (camera && camera->target && camera->target->owner == object)
            camera->target = nullptr;
        if (camera && camera->target == &object->localTransform)
            camera->target = nullptr;
        for (auto& [typeName, component] : object->components) {
            if (camera && camera->target == component)
                camera->target = nullptr;
            if (auto* linked = dynamic_cast<LinkedObject*>(component); linked && gLinkManager)
                gLinkManager->RemoveLinkedObject(linked);
        }
    }
}

} // namespace

void ShowSelection() {
    if (!gEditorState)
        return;
    TweakBar* bar = gEditorState->editorBar.bar;
    if (!bar)
        return;
    bar->RemoveAllVars();
    if (gEditorState->selection.empty())
        return;
    SelectionEntry& entry = gEditorState->selection.front();
    entry.selected = true;
    AddButton(PressDelete, bar, "Delete_Object", &entry, ComponentsGroup);
    AddButton(PressChangeTexture, bar, "Change_Texture", &entry, ComponentsGroup);
    if (entry.object)
        entry.object->AddEditorUI(bar);
}

void ClearSelection() {
    if (!gEditorState)
        return;
    if (gFileChooser)
        gFileChooser->Drop();
    for (SelectionEntry& entry : gEditorState->selection)
        entry.selected = false;
    gEditorState->selection.clear();
    if (gEditorState->editorBar.bar)
        gEditorState->editorBar.bar->RemoveAllVars();
}

void ChooseFile(FileChooser::Callback callback, void* clientData) {
    if (gFileChooser)
        gFileChooser->Request(callback, clientData);
    else if (callback)
        callback(false, "", clientData);
}

void DeleteObject(GameObject* object) {
    ClearSelection();
    if (!object)
        return;
    std::vector<GameObject*> doomed;
    CollectTree(object, doomed);
    Unhook(doomed);
    if (gFactory)
        gFactory->QueueForDestruction(object);
    object->alive = false;
    object->QueueChildrenForDestruction();
}

std::string TexturePathOf(const std::string& chosenPath) {
    size_t slash = chosenPath.find_last_of("\\/");
    std::string file = slash == std::string::npos ? chosenPath : chosenPath.substr(slash + 1);
    return ".\\Textures\\" + file;
}

void ChangeTexture(GameObject* object, const std::string& chosenPath) {
    auto* sprite = object ? object->Get<Sprite>("Sprite") : nullptr;
    if (!sprite)
        return;
    sprite->SetTexture(TexturePathOf(chosenPath));
}
