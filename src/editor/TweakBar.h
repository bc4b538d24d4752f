#pragma once
#include <functional>
#include <string>
#include <vector>

// A bar of editable values in nested groups: read-write and read-only variables, variables
// shown and changed through callbacks, and buttons. Entries keep their own identity, so two
// entries may carry the same label and still show and edit their own values. Definition
// strings ("Bar/Name group=Group") move an entry or a group into a group, creating groups as
// they are named. Once a group has been placed, entries defined into a group of its name open
// a new group, so that two components using one group name ("Velocity") keep their own.
class TweakBar {
public:
    enum class Kind { Bool, Int, Float, String, Button };
    // The value is a bool, an int (32 bits), a float or a std::string, as the kind says.
    using SetCallback = void (*)(const void* value, void* clientData);
    using GetCallback = void (*)(void* value, void* clientData);
    using ButtonCallback = void (*)(void* clientData);

    struct Entry {
        std::string label;
        Kind kind = Kind::Float;
        bool readOnly = false;
        void* address = nullptr; // variables bound to memory
        SetCallback set = nullptr;
        GetCallback get = nullptr;
        ButtonCallback button = nullptr;
        void* clientData = nullptr;
        int group = -1; // -1: the bar's top level
        bool defined = false;
        // Where its widget was last drawn, in display pixels (all zero while not drawn).
        float drawnLeft = 0, drawnTop = 0, drawnRight = 0, drawnBottom = 0;
    };

    explicit TweakBar(std::string barName) : name(std::move(barName)) {}
    const std::string& Name() const { return name; }

    void AddVarRW(const std::string& label, Kind kind, void* address);
    void AddVarRO(const std::string& label, Kind kind, const void* address);
    void AddVarCB(const std::string& label, Kind kind, SetCallback set, GetCallback get, void* clientData);
    void AddButton(const std::string& label, ButtonCallback callback, void* clientData);
    // Applies a definition string of this bar; false when it names another bar or has no
    // "group=" option. Every string given is kept in Definitions().
    bool Define(const std::string& definition);
    // Removes every entry and group, and forgets the definitions.
    void RemoveAllVars();

    // The entries as the bar shows them: depth first, each group where it was first placed.
    std::vector<const Entry*> EntriesInOrder() const;
    // The group path of an entry from the top ("Components/Transform/Position"), or "".
    std::string GroupPath(const Entry& entry) const;
    const std::vector<std::string>& Definitions() const { return definitions; }
    bool Empty() const { return entries.empty(); }

    // Calls the first button in bar order with this label; false when there is none.
    bool PressButton(const std::string& label);

    // Reads an int or float entry's value (through its getter for callback entries).
    float ValueOf(const Entry& entry) const;
    // Writes an int or float entry's value unless it is read-only (through its setter for
    // callback entries); false when nothing was written. A value that is not finite, or lies
    // outside the entry's range (whole numbers of 32 bits for ints, MaxMagnitude for floats),
    // is refused and the old value kept.
    bool SetValue(const Entry& entry, double value);
    // Sets an entry from typed text, as a field's Enter does: a bool takes 0 or 1, a number
    // the whole text as a number; anything else is refused (false) and the old value kept.
    bool SetText(const Entry& entry, const std::string& text);
    // The text the entry shows ("" for buttons).
    std::string ValueText(const Entry& entry) const;
    // The position of an entry in the order of addition (the index the change hook gets).
    int IndexOf(const Entry& entry) const { return static_cast<int>(&entry - entries.data()); }
    const Entry& At(int index) const { return entries[index]; }
    int Count() const { return static_cast<int>(entries.size()); }

    // Floats beyond this are refused: squared distances of world points stay finite.
    static constexpr double MaxMagnitude = 1e9;
    // Called after an entry's value was changed from the bar (a field left or entered, a
    // check box, a step button) or through SetText: the entry's index, old and new value.
    std::function<void(int index, double before, double after)> changed;
    // Called around every button press with the button's index: before (false) and after
    // (true) its callback, which may have rebuilt the bar.
    std::function<void(int index, bool after)> pressing;
    // The title shown on the bar's window (its name when empty).
    std::string title;

    // Draws the bar as an ImGui window (between the frame's NewFrame and Render). Button
    // presses run after the bar is drawn. True when a value was changed or a button pressed.
    bool Draw(float left, float top, float width, float height);
    // Where the bar was last drawn, in display pixels; all zero before its first draw.
    float drawnLeft = 0, drawnTop = 0, drawnWidth = 0, drawnHeight = 0;

private:
    struct Node {
        bool isGroup = false;
        int index = 0;
        bool operator==(const Node& o) const { return isGroup == o.isGroup && index == o.index; }
    };
    struct Group {
        std::string name;
        int parent = -1;
        std::vector<Node> children;
        bool placed = false; // a definition has put it somewhere: later entries open a new group
    };

    void Add(Entry entry);
    // The newest group of that name (an unplaced one first when `open`), or -1.
    int FindGroup(const std::string& groupName, bool open) const;
    // The newest unplaced group of that name, made when there is none.
    int GroupNamed(const std::string& groupName);
    // The newest unplaced group of that name, else the newest placed one, else a new one.
    int AnyGroupNamed(const std::string& groupName);
    int FindEntry(const std::string& label) const;
    std::vector<Node>& ChildrenOf(int group);
    void Move(Node node, int from, int to);
    bool Contains(int ancestor, int group) const;
    void Collect(const std::vector<Node>& nodes, std::vector<const Entry*>& out) const;
    bool HasEntries(const Group& group) const;
    bool DrawNodes(const std::vector<Node>& nodes, int& pressed);
    bool DrawEntry(int index, int& pressed);
    bool DrawNumber(int index);
    void Press(int index);
    bool Commit(int index, double value);

    std::string name;
    std::vector<Entry> entries;
    std::vector<Group> groups;
    std::vector<Node> topLevel;
    std::vector<std::string> definitions;
    int editing = -1;        // the number field being typed into
    std::string editingText; // its text so far, applied when the field is left
};
