#pragma once

class GameObject;

// One selected object. `id` tells a live object from a destroyed one whose memory was reused.
struct SelectionEntry {
    GameObject* object = nullptr;
    int id = 0;
    bool selected = false; // set while the entry is shown, cleared when the selection is dropped
};
