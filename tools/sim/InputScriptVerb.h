#pragma once
#include "platform/headless/HeadlessWindow.h"
#include <cstddef>
#include <string>
#include <vector>

// One verb of the input script: its name, how many words follow it on the line, and the
// reader that turns those words into events. The parser checks the count before the reader
// sees the words.
struct InputScriptVerb {
    // Appends the events of a line of frame `frame` with the verb's words `args`; false, with
    // `problem` set and nothing appended, when one of the words is bad.
    using Reader = bool (*)(long long frame, const std::vector<std::string>& args,
                            std::vector<ScriptedEvent>& out, std::string& problem);

    const char* name;
    std::size_t arguments;
    Reader read;
};
