/*
 * Holds a bar of editable values and buttons, arranges them in nested groups and draws them with
 * ImGui. Entries and groups sit in flat vectors, while the tree is made of nodes that refer to
 * them by index, so regrouping moves nodes and leaves the indexes valid. Values are read through
 * ValueOf; typed, stepped and ticked edits go through Commit, which checks, stores and reports
 * them. A button pressed while drawing is run only after the window is closed, because its
 * callback may rebuild the bar.
 */
#include "editor/TweakBar.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <imgui.h>
#include <limits>
#include <string>

namespace {

const char* const GroupOption = "group=";

// Strips spaces only, not tabs; text of nothing but spaces gives an empty string.
std::string Trim(const std::string& text) {
    size_t begin = text.find_first_not_of(' ');
    if (begin == std::string::npos)
        return "";
    size_t end = text.find_last_not_of(' ');
    return text.substr(begin, end - begin + 1);
}

} // namespace

// An entry starts at the top level, and its place in the vector becomes the index used by nodes,
// hooks and ImGui ids. Define may move its node later.
void TweakBar::Add(Entry entry) {
    entries.push_back(std::move(entry));
    topLevel.push_back({false, static_cast<int>(entries.size()) - 1});
}

// The bar keeps the address and not a copy, so the variable must outlive the entry.
void TweakBar::AddVarRW(const std::string& label, Kind kind, void* address) {
    Entry e;
    e.label = label;
    e.kind = kind;
    e.address = address;
    Add(std::move(e));
}

void TweakBar::AddVarRO(const std::string& label, Kind kind, const void* address) {
    Entry e;
    e.label = label;
    e.kind = kind;
    e.readOnly = true;
    e.address = const_cast<void*>(address); // never written: the entry is read-only
    Add(std::move(e));
}

// A null setter makes the entry read-only. Where callbacks are given they are used instead of an
// address.
void TweakBar::AddVarCB(const std::string& label, Kind kind, SetCallback set, GetCallback get,
                        void* clientData) {
    Entry e;
    e.label = label;
    e.kind = kind;
    e.readOnly = set == nullptr;
    e.set = set;
    e.get = get;
    e.clientData = clientData;
    Add(std::move(e));
}

void TweakBar::AddButton(const std::string& label, ButtonCallback callback, void* clientData) {
    Entry e;
    e.label = label;
    e.kind = Kind::Button;
    e.button = callback;
    e.clientData = clientData;
    Add(std::move(e));
}

// The edit in progress is dropped too: its index would otherwise attach the typed text to
// whichever new entry takes that place.
void TweakBar::RemoveAllVars() {
    editing = -1;
    editingText.clear();
    entries.clear();
    groups.clear();
    topLevel.clear();
    definitions.clear();
}

// Searches from newest to oldest. With `open` set, only a group that has not yet been placed by
// Define counts; without it, the newest of that name is returned, placed or not. -1 means none.
int TweakBar::FindGroup(const std::string& groupName, bool open) const {
    int newest = -1;
    for (size_t i = groups.size(); i-- > 0;) {
        if (groups[i].name != groupName)
            continue;
        if (!open || !groups[i].placed)
            return static_cast<int>(i);
        if (newest < 0)
            newest = static_cast<int>(i);
    }
    return open ? -1 : newest;
}

// Once a group has been placed, its name is free again: asking for it here creates a second group
// of that name at the top level. This lets the same group name appear under different parents.
int TweakBar::GroupNamed(const std::string& groupName) {
    int found = FindGroup(groupName, true);
    if (found >= 0)
        return found;
    groups.push_back({groupName, -1, {}});
    topLevel.push_back({true, static_cast<int>(groups.size()) - 1});
    return static_cast<int>(groups.size()) - 1;
}

// Prefers an unplaced group, then the newest placed one, and creates a group only when the name is
// unknown.
int TweakBar::AnyGroupNamed(const std::string& groupName) {
    int found = FindGroup(groupName, true);
    if (found < 0)
        found = FindGroup(groupName, false);
    return found >= 0 ? found : GroupNamed(groupName);
}

// Labels may repeat; the search runs backwards so that the latest addition wins.
int TweakBar::FindEntry(const std::string& label) const {
    for (size_t i = entries.size(); i-- > 0;)
        if (entries[i].label == label)
            return static_cast<int>(i);
    return -1;
}

// The reference into a group is valid only until the groups vector grows, so create groups before
// calling this.
std::vector<TweakBar::Node>& TweakBar::ChildrenOf(int group) {
    return group < 0 ? topLevel : groups[group].children;
}

// The node goes to the end of its new parent, even when that is the parent it had, so the order of
// Define calls sets the order on screen.
void TweakBar::Move(Node node, int from, int to) {
    std::vector<Node>& old = ChildrenOf(from);
    old.erase(std::remove(old.begin(), old.end(), node), old.end());
    ChildrenOf(to).push_back(node);
}

// The walk starts at the group itself, so a group counts as containing itself.
bool TweakBar::Contains(int ancestor, int group) const {
    for (int g = group; g >= 0; g = groups[g].parent)
        if (g == ancestor)
            return true;
    return false;
}

// With the bar named "Bar", "Bar/Speed group=Motion" leaves "Speed group=Motion"; the option is
// found at 5, the target is "Speed" and the group name starts at 12. Strings for another bar or
// without a group option return false, but are still recorded in definitions.
bool TweakBar::Define(const std::string& definition) {
    definitions.push_back(definition);
    const std::string prefix = name + "/";
    if (definition.compare(0, prefix.size(), prefix) != 0)
        return false;
    std::string rest = definition.substr(prefix.size());
    size_t option = rest.find(std::string(" ") + GroupOption);
    if (option == std::string::npos)
        return false;
    std::string target = rest.substr(0, option);
    std::string groupName = Trim(rest.substr(option + 1 + std::string(GroupOption).size()));
    if (target.empty())
        return false;

    // The name is the entry just added when the string follows its addition (as every
    // wrapper's does), else a group of that name, else the last entry of that label, else a
    // new group.
    int entry = -1;
    if (!entries.empty() && !entries.back().defined && entries.back().label == target)
        entry = static_cast<int>(entries.size()) - 1;
    else if (FindGroup(target, false) < 0)
        entry = FindEntry(target);

    if (entry >= 0) {
        Entry& e = entries[entry];
        // An empty group name means the top level. GroupNamed may grow the groups vector, which
        // leaves the reference to the entry valid.
        int to = groupName.empty() ? -1 : GroupNamed(groupName);
        Move({false, entry}, e.group, to);
        e.group = to;
        // From now on a string with this label no longer takes the entry as just added, and looks
        // for a group first.
        e.defined = true;
        return true;
    }
    // Both groups are held as indexes because looking up the second may create it and move the
    // vector's contents.
    int group = FindGroup(target, false) < 0 ? GroupNamed(target) : AnyGroupNamed(target);
    int to = groupName.empty() ? -1 : AnyGroupNamed(groupName);
    // A cycle would make the walks up the parents endless and cut the groups off from the top
    // level.
    if (to >= 0 && Contains(group, to))
        return false; // a group cannot go inside itself
    Move({true, group}, groups[group].parent, to);
    groups[group].parent = to;
    // Closes the group to GroupNamed, so later entries naming it start a new one.
    groups[group].placed = true;
    return true;
}

// Depth first, in the order drawn. The pointers refer into the entries vector and go stale when
// entries are added or removed.
void TweakBar::Collect(const std::vector<Node>& nodes, std::vector<const Entry*>& out) const {
    for (const Node& node : nodes) {
        if (node.isGroup)
            Collect(groups[node.index].children, out);
        else
            out.push_back(&entries[node.index]);
    }
}

std::vector<const TweakBar::Entry*> TweakBar::EntriesInOrder() const {
    std::vector<const Entry*> out;
    out.reserve(entries.size());
    Collect(topLevel, out);
    return out;
}

// Walks from the inner group outwards and puts each name in front, giving "Outer/Inner"; a
// top-level entry gives an empty path.
std::string TweakBar::GroupPath(const Entry& entry) const {
    std::string path;
    for (int g = entry.group; g >= 0; g = groups[g].parent)
        path = path.empty() ? groups[g].name : groups[g].name + "/" + path;
    return path;
}

bool TweakBar::PressButton(const std::string& label) {
    for (const Entry* e : EntriesInOrder())
        if (e->kind == Kind::Button && e->label == label) {
            // Returns straight after the press, since the callback may have invalidated the
            // collected pointers.
            Press(IndexOf(*e));
            return true;
        }
    return false;
}

// The callback, its data and the hook are copied first, so the second hook call works even if the
// entry is gone. The hook gets false before the callback and true after it, with the same index.
void TweakBar::Press(int index) {
    ButtonCallback callback = entries[index].button;
    void* data = entries[index].clientData;
    auto hook = pressing; // the callback may rebuild the bar
    if (hook)
        hook(index, false);
    if (callback)
        callback(data); // may rebuild the bar: nothing of it is used afterwards
    if (hook)
        hook(index, true);
}

// A getter takes precedence over the address, and an entry with neither reads as 0. Bool is read
// by address only; strings and buttons give 0.
float TweakBar::ValueOf(const Entry& e) const {
    if (e.kind == Kind::Int) {
        int v = 0;
        if (e.get)
            e.get(&v, e.clientData);
        else if (e.address)
            v = *static_cast<const int*>(e.address);
        return static_cast<float>(v);
    }
    if (e.kind == Kind::Float) {
        float v = 0;
        if (e.get)
            e.get(&v, e.clientData);
        else if (e.address)
            v = *static_cast<const float*>(e.address);
        return v;
    }
    if (e.kind == Kind::Bool && e.address)
        return *static_cast<const bool*>(e.address) ? 1.0f : 0.0f;
    return 0;
}

namespace {

// NaN and infinities are refused first. An Int then needs a whole number that fits, so 2.5 fails;
// a Float is limited by MaxMagnitude, and a Bool takes just 0 or 1. Checking here keeps the casts
// in SetValue within range.
bool InRange(TweakBar::Kind kind, double value) {
    if (!std::isfinite(value))
        return false;
    if (kind == TweakBar::Kind::Int)
        return value == std::trunc(value) && value >= std::numeric_limits<int>::min() &&
               value <= std::numeric_limits<int>::max();
    if (kind == TweakBar::Kind::Float)
        return std::fabs(value) <= TweakBar::MaxMagnitude;
    return value == 0 || value == 1;
}

// The whole text as a number (blanks around it allowed); false for anything else.
bool ParseNumber(const std::string& text, double& out) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old value must be
    // reset first.
    errno = 0;
    out = std::strtod(begin, &end);
    // No character consumed means no number, which covers empty text as well.
    if (end == begin || errno == ERANGE)
        return false;
    while (*end == ' ')
        ++end;
    return *end == '\0';
}

// The shortest text that reads back as the same float: 0.12 rather than 0.119999997, and
// whole numbers written out (700, not 7e+02).
std::string NumberText(float value) {
    if (value == 0)
        return "0"; // -0 too
    char text[64];
    // Below 1e9 a whole float is printed in full, without an exponent.
    if (value == std::trunc(value) && std::fabs(value) < 1e9f) {
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
        return text;
    }
    // Tries one digit more each time: for 0.12 the first try "0.1" reads back as another float,
    // the second "0.12" matches. Nine digits are enough for any float, so the fallback below needs
    // no check.
    for (int digits = 1; digits < 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value)
            return text;
    }
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

} // namespace

// Returns false when the entry is read-only, the value is out of range or there is nowhere to
// store it. A setter takes precedence over the address.
bool TweakBar::SetValue(const Entry& e, double value) {
    if (e.readOnly || !InRange(e.kind, value))
        return false;
    if (e.kind == Kind::Int) {
        int v = static_cast<int>(value);
        if (e.set)
            e.set(&v, e.clientData);
        else if (e.address)
            *static_cast<int*>(e.address) = v;
        else
            return false;
        return true;
    }
    if (e.kind == Kind::Float) {
        float v = static_cast<float>(value);
        if (e.set)
            e.set(&v, e.clientData);
        else if (e.address)
            *static_cast<float*>(e.address) = v;
        else
            return false;
        return true;
    }
    if (e.kind == Kind::Bool && e.address) {
        *static_cast<bool*>(e.address) = value != 0;
        return true;
    }
    return false;
}

// The value is read back after setting, so the report holds what was really stored: if a setter
// limits 10 to 8 and the old value was 5, changed receives 5 and 8. A set that leaves the value as
// it was succeeds without a report.
bool TweakBar::Commit(int index, double value) {
    const Entry& e = entries[index];
    double before = ValueOf(e);
    if (!SetValue(e, value))
        return false;
    double after = ValueOf(e);
    if (changed && after != before)
        changed(index, before, after);
    return true;
}

// Does in one call what typing into a field does, with the same parsing, range check and report.
// Strings and buttons are refused.
bool TweakBar::SetText(const Entry& e, const std::string& text) {
    double value = 0;
    if (e.kind == Kind::String || e.kind == Kind::Button || !ParseNumber(text, value))
        return false;
    return Commit(IndexOf(e), value);
}

std::string TweakBar::ValueText(const Entry& e) const {
    if (e.kind == Kind::String)
        return e.address ? *static_cast<const std::string*>(e.address) : "";
    if (e.kind == Kind::Button)
        return "";
    if (e.kind == Kind::Bool)
        return ValueOf(e) != 0 ? "1" : "0";
    if (e.kind == Kind::Int)
        return std::to_string(static_cast<int>(ValueOf(e)));
    return NumberText(ValueOf(e));
}

// Looks through nested groups, so a group holding only empty groups counts as empty and is not
// drawn.
bool TweakBar::HasEntries(const Group& group) const {
    for (const Node& node : group.children)
        if (!node.isGroup || HasEntries(groups[node.index]))
            return true;
    return false;
}

namespace {

// ImGui reports the rectangle of the last item submitted, so this must come directly after the
// item and before its tooltip or label.
void KeepRect(TweakBar::Entry& e) {
    ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    e.drawnLeft = min.x;
    e.drawnTop = min.y;
    e.drawnRight = max.x;
    e.drawnBottom = max.y;
}

} // namespace

// Draws one entry and returns whether its value was edited. A button is not run here: its index
// goes into `pressed` for Draw to handle. Each return must first pop the id pushed at the top.
bool TweakBar::DrawEntry(int index, int& pressed) {
    Entry& e = entries[index];
    ImGui::PushID(index);
    bool edited = false;
    const char* label = e.label.c_str();
    if (e.kind == Kind::Button) {
        if (ImGui::Button(label))
            pressed = index;
        KeepRect(e);
        if (ImGui::IsItemHovered())
            ImGui::SetTooltip("%s", label);
        ImGui::PopID();
        return false;
    }
    if (e.kind == Kind::String) {
        const auto* text = static_cast<const std::string*>(e.address);
        ImGui::TextWrapped("%s: %s", label, text ? text->c_str() : "");
        KeepRect(e);
        if (ImGui::IsItemHovered())
            ImGui::SetTooltip("%s: %s", label, text ? text->c_str() : "");
        ImGui::PopID();
        return false;
    }
    // A read-only entry is still drawn, greyed out and without taking input.
    ImGui::BeginDisabled(e.readOnly);
    if (e.kind == Kind::Bool) {
        bool v = ValueOf(e) != 0;
        if (ImGui::Checkbox(label, &v) && !e.readOnly)
            edited = Commit(index, v ? 1 : 0);
        KeepRect(e);
    } else {
        edited = DrawNumber(index);
    }
    ImGui::EndDisabled();
    ImGui::PopID();
    return edited;
}

// A number field keeps what is typed and applies it when the field is left (Enter, a click
// elsewhere, Tab), so that a value is never applied half typed; text that is not a number in
// the entry's range is dropped. Whole numbers have - and + buttons that apply at once.
bool TweakBar::DrawNumber(int index) {
    Entry& e = entries[index];
    char text[64];
    // While this field is being edited it shows the typed text; otherwise it shows the current
    // value, so changes made elsewhere appear at once.
    std::snprintf(text, sizeof text, "%s", (editing == index ? editingText : ValueText(e)).c_str());
    bool edited = false;
    // Room for the two step buttons, each one frame height wide, is taken from the field so that
    // Int and Float rows line up.
    float buttons = e.kind == Kind::Int ? 2 * ImGui::GetFrameHeight() : 0;
    ImGui::PushItemWidth(ImGui::CalcItemWidth() - buttons);
    // The "##" hides the label, which is drawn after the buttons instead; the id pushed by
    // DrawEntry keeps the fields apart.
    ImGui::InputText("##value", text, sizeof text,
                     ImGuiInputTextFlags_CharsScientific | ImGuiInputTextFlags_AutoSelectAll);
    ImGui::PopItemWidth();
    KeepRect(e);
    // The text is saved on every active frame, so the last of it is at hand when the field is
    // left.
    if (ImGui::IsItemActive()) {
        editing = index;
        editingText = text;
    }
    if (ImGui::IsItemDeactivated() && editing == index) {
        // With editing cleared, the next frame shows the stored value again, which also replaces
        // text that was refused.
        editing = -1;
        double value = 0;
        if (ParseNumber(editingText, value))
            edited = Commit(index, value);
    }
    if (e.kind == Kind::Int) {
        // Holding a button down keeps stepping the value.
        ImGui::PushButtonRepeat(true);
        for (int step : {-1, 1}) {
            ImGui::SameLine(0, 0);
            if (ImGui::Button(step < 0 ? "-" : "+", ImVec2(ImGui::GetFrameHeight(), 0)))
                edited |= Commit(index, ValueOf(e) + static_cast<float>(step));
        }
        ImGui::PopButtonRepeat();
    }
    ImGui::SameLine();
    ImGui::TextUnformatted(e.label.c_str());
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip("%s", e.label.c_str());
    return edited;
}

// Edits are gathered with |=, which still draws every node after the first edit; a
// short-circuiting || would skip them.
bool TweakBar::DrawNodes(const std::vector<Node>& nodes, int& pressed) {
    bool edited = false;
    for (const Node& node : nodes) {
        if (!node.isGroup) {
            edited |= DrawEntry(node.index, pressed);
            continue;
        }
        const Group& group = groups[node.index];
        if (!HasEntries(group))
            continue;
        // Group ids count down from -1 while entry ids count up from 0, so group 0 and entry 0 do
        // not clash.
        ImGui::PushID(-1 - node.index);
        if (ImGui::TreeNodeEx(group.name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
            edited |= DrawNodes(group.children, pressed);
            ImGui::TreePop();
        }
        ImGui::PopID();
    }
    return edited;
}

bool TweakBar::Draw(float left, float top, float width, float height) {
    // Position and size are applied once only, so the user can move and resize the window
    // afterwards.
    ImGui::SetNextWindowPos(ImVec2(left, top), ImGuiCond_Once);
    ImGui::SetNextWindowSize(ImVec2(width, height), ImGuiCond_Once);
    int pressed = -1;
    bool edited = false;
    // The window keeps its identity (name) whatever its title says.
    std::string shown = (title.empty() ? name : title) + "###" + name;
    if (ImGui::Begin(shown.c_str(), nullptr, ImGuiWindowFlags_NoCollapse)) {
        // A negative width leaves that many pixels free at the right edge, here 160 for the
        // labels.
        ImGui::PushItemWidth(-160);
        if (entries.empty())
            ImGui::TextDisabled("Click an object to edit it.");
        edited = DrawNodes(topLevel, pressed);
        ImGui::PopItemWidth();
    }
    // Must be read before End, while this window is still the current one.
    ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    drawnLeft = pos.x;
    drawnTop = pos.y;
    drawnWidth = size.x;
    drawnHeight = size.y;
    ImGui::End();
    // The index is checked again because an edit callback during drawing may have changed the
    // entries. A press returns true whether or not its callback changed anything.
    if (pressed >= 0 && pressed < static_cast<int>(entries.size())) {
        Press(pressed);
        return true;
    }
    return edited;
}
