/*
 * Carries out what the bar's buttons ask for and keeps the bar in step with the selection.
 * ShowSelection hands the buttons the address of the first selection entry, which comes back as
 * client data in PressDelete and, by way of the file chooser, in TextureChosen. An entry must
 * therefore outlive its buttons and any open request, and ClearSelection drops that request before
 * it empties the list. Deleting first detaches the whole tree from the camera, links and meshes,
 * then queues it for destruction.
 */
#include "editor/EditorOperations.h"

#include "editor/Editor.h"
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
#include "objects/LinkedObject.h"
#include "simulation/LinkManager.h"

#include <vector>

namespace {

const char* const ComponentsGroup = "Components";

void PressDelete(void* clientData) {
    auto* entry = static_cast<SelectionEntry*>(clientData);
    if (!entry)
        return;
    // With an editor the deletion goes through its levels; without one the object is simply
    // deleted. The entry must not be used after either call.
    if (gEditor)
        gEditor->levels.Delete(entry->object); // the entry itself goes with the selection
    else
        DeleteObject(entry->object);
}

void TextureChosen(bool chosen, const std::string& path, void* clientData) {
    auto* entry = static_cast<SelectionEntry*>(clientData);
    if (!chosen || !entry || !entry->object)
        return;
    GameObject* object = entry->object;
    auto* sprite = object->Get<Sprite>();
    // Read before the change, since the edit needs the old name. Choosing the texture already in
    // use leaves the name equal and records nothing.
    std::string before = sprite ? sprite->textName : "";
    ChangeTexture(object, path);
    if (!sprite || !gEditor || sprite->textName == before)
        return;
    FieldEdit edit;
    edit.key.type = Sprite::TypeName;
    edit.key.label = TextureLabel;
    edit.before = FieldValue::Text(before);
    edit.after = FieldValue::Text(sprite->textName);
    gEditor->levels.Changed(object, {edit});
}

// The rows of each component, in the order of the object's component map, then those of a
// child's local transform.
void AddComponentRows(GameObject* object, TweakBar* bar, std::vector<EditorState::RowOwner>& owners) {
    for (auto& [type, component] : object->components) {
        // Counting before and after gives a half-open range: three rows added at count 2 are
        // stored as 2 to 5. RowChanged uses it to trace a row back to its component; a null
        // component gets an empty range.
        int first = bar->Count();
        if (component)
            component->AddEditorUI(bar);
        owners.push_back({type, first, bar->Count()});
    }
    if (object->parent) {
        int first = bar->Count();
        object->localTransform.AddEditorUI(bar);
        owners.push_back({"LocalTransform", first, bar->Count()});
    }
}

std::string TitleOf(const GameObject* object) {
    return std::string(Editor::BarName) + ": " + object->name + ", id " + std::to_string(object->id);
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
        // The camera may follow a component, found here by its owner, or a local transform, found
        // below by its address. Either way the target becomes null before the object goes.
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
    // Rows and owner ranges are cleared together, because the ranges are indexes into the rows.
    bar->RemoveAllVars();
    gEditorState->rowOwners.clear();
    bar->title.clear();
    if (gEditorState->selection.empty())
        return;
    SelectionEntry& entry = gEditorState->selection.front();
    entry.selected = true;
    AddButton(PressDelete, bar, "Delete_Object", &entry, ComponentsGroup);
    AddButton(PressChangeTexture, bar, "Change_Texture", &entry, ComponentsGroup);
    if (!entry.object)
        return;
    bar->title = TitleOf(entry.object);
    AddComponentRows(entry.object, bar, gEditorState->rowOwners);
}

void ClearSelection() {
    if (!gEditorState)
        return;
    if (gFileChooser)
        gFileChooser->Drop();
    for (SelectionEntry& entry : gEditorState->selection)
        entry.selected = false;
    gEditorState->selection.clear();
    gEditorState->rowOwners.clear();
    if (gEditorState->editorBar.bar) {
        gEditorState->editorBar.bar->RemoveAllVars();
        gEditorState->editorBar.bar->title.clear();
    }
}

void ChooseFile(FileChooser::Callback callback, void* clientData, const std::string& folder) {
    // Without a chooser the callback runs before this function returns, so callers must be ready
    // for an immediate answer.
    if (gFileChooser)
        gFileChooser->Request(callback, clientData, folder);
    else if (callback)
        callback(false, "", clientData);
}

void DeleteObject(GameObject* object) {
    // The bar must let go of the object before it is destroyed. This happens for a null object
    // too.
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
    // Both slashes end a folder, so C:/art/stone.png gives .\Textures\stone.png; a bare file name
    // is used whole.
    size_t slash = chosenPath.find_last_of("\\/");
    std::string file = slash == std::string::npos ? chosenPath : chosenPath.substr(slash + 1);
    return ".\\Textures\\" + file;
}

void ChangeTexture(GameObject* object, const std::string& chosenPath) {
    auto* sprite = object ? object->Get<Sprite>() : nullptr;
    if (!sprite)
        return;
    sprite->SetTexture(TexturePathOf(chosenPath));
}
