/*
 * Puts one entry on a bar, then moves it into its group with a definition string, so the entry
 * exists before the string names it. A null bar makes each function do nothing. The bar is given
 * the pointers passed in, so the variables and client data must live as long as their entries.
 */
#include "editor/TweakWrappers.h"

namespace {

// For a bar "Main", label "Speed" and group "Physics" this sends "Main/Speed group=Physics".
void Place(TweakBar* bar, const std::string& label, const std::string& group) {
    if (!group.empty())
        bar->Define(bar->Name() + "/" + label + " group=" + group);
}

} // namespace

void AddBool(TweakBar* bar, const std::string& label, bool* value, const std::string& group) {
    if (!bar)
        return;
    bar->AddVarRW(label, TweakBar::Kind::Bool, value);
    Place(bar, label, group);
}

void AddFloat(TweakBar* bar, const std::string& label, float* value, const std::string& group,
              bool readOnly) {
    if (!bar)
        return;
    if (readOnly)
        bar->AddVarRO(label, TweakBar::Kind::Float, value);
    else
        bar->AddVarRW(label, TweakBar::Kind::Float, value);
    Place(bar, label, group);
}

void AddInt(TweakBar* bar, const std::string& label, int* value, const std::string& group, bool readOnly) {
    if (!bar)
        return;
    if (readOnly)
        bar->AddVarRO(label, TweakBar::Kind::Int, value);
    else
        bar->AddVarRW(label, TweakBar::Kind::Int, value);
    Place(bar, label, group);
}

void AddString(TweakBar* bar, const std::string& label, std::string* value, const std::string& group) {
    if (!bar)
        return;
    // Bound read-only, so unlike the other types a string is shown but not edited.
    bar->AddVarRO(label, TweakBar::Kind::String, value);
    Place(bar, label, group);
}

void AddFloatAccessor(TweakBar::GetCallback get, void* client, TweakBar* bar, const std::string& label,
                      TweakBar::SetCallback set, const std::string& group) {
    if (!bar)
        return;
    // The setter goes before the getter here, the reverse of this function's own parameters.
    bar->AddVarCB(label, TweakBar::Kind::Float, set, get, client);
    Place(bar, label, group);
}

void AddIntAccessor(TweakBar::GetCallback get, void* client, TweakBar* bar, const std::string& label,
                    TweakBar::SetCallback set, const std::string& group) {
    if (!bar)
        return;
    bar->AddVarCB(label, TweakBar::Kind::Int, set, get, client);
    Place(bar, label, group);
}

void AddButton(TweakBar::ButtonCallback callback, TweakBar* bar, const std::string& label, void* clientData,
               const std::string& group) {
    if (!bar)
        return;
    bar->AddButton(label, callback, clientData);
    if (!group.empty())
        bar->Define(bar->Name() + "/" + label + " group= " + group);
}

// Call this after the group's entries are added: once a group is placed, a later entry naming it
// opens a second group.
void PlaceGroup(const std::string& group, const std::string& parent, TweakBar* bar) {
    if (bar)
        bar->Define(bar->Name() + "/" + group + " group= " + parent);
}
