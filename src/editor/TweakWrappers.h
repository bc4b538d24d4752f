#pragma once
#include "editor/TweakBar.h"
#include <string>

// The operations through which components list their values on the editor's bar. Each adds
// one entry and, when the group is not empty, places it in that group by a definition string
// "Bar/Label group=Group" ("group= Group" for buttons). An empty group leaves the entry at
// the bar's top level and issues no definition.

void AddBool(TweakBar* bar, const std::string& label, bool* value, const std::string& group);
void AddFloat(TweakBar* bar, const std::string& label, float* value, const std::string& group,
              bool readOnly = false);
void AddInt(TweakBar* bar, const std::string& label, int* value, const std::string& group,
            bool readOnly = false);
void AddString(TweakBar* bar, const std::string& label, std::string* value, const std::string& group);
void AddFloatAccessor(TweakBar::GetCallback get, void* client, TweakBar* bar, const std::string& label,
                      TweakBar::SetCallback set, const std::string& group);
void AddIntAccessor(TweakBar::GetCallback get, void* client, TweakBar* bar, const std::string& label,
                    TweakBar::SetCallback set, const std::string& group);
void AddButton(TweakBar::ButtonCallback callback, TweakBar* bar, const std::string& label, void* clientData,
               const std::string& group);
// Places a group inside a parent group: "Bar/Group group= Parent", always issued.
void PlaceGroup(const std::string& group, const std::string& parent, TweakBar* bar);
