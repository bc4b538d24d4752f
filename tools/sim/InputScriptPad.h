#pragma once
#include "InputScriptVerb.h"

// The readers of the game controller's and the window focus's script lines (pad-connect,
// pad-disconnect, pad BUTTON down|up, pad-axis AXIS VALUE, focus-out, focus-in), with the
// signature of InputScriptVerb::Reader.
namespace InputScriptPad {

bool Connect(long long frame, const std::vector<std::string>& args, std::vector<ScriptedEvent>& out,
             std::string& problem);
bool Disconnect(long long frame, const std::vector<std::string>& args, std::vector<ScriptedEvent>& out,
                std::string& problem);
bool Button(long long frame, const std::vector<std::string>& args, std::vector<ScriptedEvent>& out,
            std::string& problem);
bool Axis(long long frame, const std::vector<std::string>& args, std::vector<ScriptedEvent>& out,
          std::string& problem);
bool FocusOut(long long frame, const std::vector<std::string>& args, std::vector<ScriptedEvent>& out,
              std::string& problem);
bool FocusIn(long long frame, const std::vector<std::string>& args, std::vector<ScriptedEvent>& out,
             std::string& problem);

} // namespace InputScriptPad
