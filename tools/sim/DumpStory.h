#pragma once

class JsonWriter;

// The story scenes' process-wide fields in the dump.
namespace DumpStory {

// "storyCounters": the finished paths of the circus and baby-room animations, and the credits
// still travelling.
void Counters(JsonWriter& w);

} // namespace DumpStory
