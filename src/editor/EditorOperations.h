#pragma once
#include "editor/FileChooser.h"
#include <string>

class GameObject;

// The editor's operations on the global editor state (each does nothing while it is null).

// Rebuilds the bar for the first selected object: the "Delete_Object" and "Change_Texture"
// buttons, then every component's values in map order, then those of the local transform of
// a child object.
void ShowSelection();
// Clears every entry's flag, empties the selection and the bar, and drops an open file request.
void ClearSelection();
// Asks the file chooser for a file; without one the answer is a cancel, at once.
void ChooseFile(FileChooser::Callback callback, void* clientData, const std::string& folder = "Textures");

// What "Delete_Object" does to an object: clears the selection, takes the object and its
// descendants out of the camera's target and of every link, and queues them all for destruction.
void DeleteObject(GameObject* object);
// What "Change_Texture" does with a chosen path: the sprite takes ".\Textures\" + the file's
// name and extension, releasing its old texture and loading the new one.
void ChangeTexture(GameObject* object, const std::string& chosenPath);
// ".\Textures\" + the name and extension of a path (the text after its last "\").
std::string TexturePathOf(const std::string& chosenPath);
