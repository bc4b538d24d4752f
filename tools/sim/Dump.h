#pragma once
#include <string>

class JsonWriter;

// The simulator's view of the running game, as JSON.
namespace Dump {

// The whole state after `framesRun` frames: the global fields, then every object.
std::string State(long long framesRun);

// The editor: open, selection, barName, entries in bar order, the definitions issued.
void Editor(JsonWriter& w);

// The objects of the factory in id order.
void Objects(JsonWriter& w);

} // namespace Dump
