/*
 * Keeps a level file as text together with the edits made to its entries, and merges the two when
 * written. Load splits the text into words, notes the offsets of each entry and pairs it with a
 * live object. Write copies the source from offset to offset and replaces only the entries that
 * changed. Edited entries pass through EditBlocks, which replays the edits on a shadow object and
 * takes whole component blocks from it. Source, offsets and entries belong together, so Load
 * replaces them all at once.
 */
#include "editor/LevelDocument.h"

#include "editor/FieldAccess.h"
#include "editor/ShadowObject.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/TextSerializer.h"
#include "platform/IFileSystem.h"
#include "platform/Platform.h"
#include "platform/disk/RegularFile.h"

#include <cctype>
#include <cstdint>

#include <map>
#include <utility>

namespace {

struct Word {
    // `end` is one past the last character: in "Object a.txt" the words stand at [0, 6) and [7,
    // 12).
    std::string text;
    long begin = 0, end = 0; // where it stands in the file's text
};

// Words as the word-token reader takes them: runs of characters between white space.
std::vector<Word> Split(const std::string& text) {
    std::vector<Word> words;
    size_t at = 0;
    while (at < text.size()) {
        // The cast is needed because isspace is undefined for negative char values.
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
        size_t from = at;
        while (at < text.size() && !std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
        if (at > from)
            words.push_back({text.substr(from, at - from), static_cast<long>(from), static_cast<long>(at)});
    }
    return words;
}

bool ReadSource(const std::string& levelPath, std::string& text) {
    IFileSystem* files = GetPlatform().files;
    std::vector<std::uint8_t> bytes;
    if (!ReadRegularFile(files ? files->Resolve(levelPath) : levelPath, bytes))
        return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

// A line ends before these words in a written entry.
bool StartsLine(const std::string& word) {
    for (const char* keyword : {"Object", "EndObject", "Child", "EndChild", "LocalTransform"})
        if (word == keyword)
            return true;
    // Component type names start a line too, but they are known only while a factory exists.
    return gFactory && gFactory->creators.count(word);
}

// Where the header ends: after the saved-tag block's end word, which follows the camera's and
// the checkpoints' end words.
size_t HeaderEnd(const std::vector<Word>& words) {
    // Each search goes on from where the last one stopped, so the three end words must come in
    // this order. If one is missing, the result is the word count and Load finds no entries.
    size_t at = words.empty() ? 0 : 1;
    for (const char* end : {"EndCamera", "EndCheckpoints", "EndSaves"}) {
        while (at < words.size() && words[at].text != end)
            ++at;
        if (at < words.size())
            ++at;
    }
    return at;
}

bool Opens(const std::string& objectPath) {
    TextSerializer reader;
    return reader.Open(objectPath);
}

bool IsKnown(const LevelDocument& document, const GameObject* object) {
    // The id is compared as well as the pointer, because a new object can be given the address of
    // a deleted one.
    for (const LevelDocument::Placed& entry : document.placed)
        if (entry.live == object && object && entry.liveId == object->id)
            return true;
    return false;
}

} // namespace

bool LevelDocument::Load(const std::string& levelPath, const std::list<GameObject*>& levelObjects) {
    level = levelPath;
    source.clear();
    placed.clear();
    endFile = -1;
    if (!ReadSource(levelPath, source))
        return false;
    // `split` and `words` share their indices, so a position found in the words also gives the
    // offset in the text.
    std::vector<Word> split = Split(source);
    std::vector<std::string> words;
    for (const Word& word : split)
        words.push_back(word.text);
    size_t at = HeaderEnd(split);
    auto next = levelObjects.begin();
    while (at < words.size() && words[at] != "ENDFILE") {
        size_t objectWord = at;
        // Words outside an entry are passed over one at a time until the next "Object" that has a
        // word after it.
        if (words[at++] != "Object" || at >= words.size())
            continue;
        Placed entry;
        entry.path = words[at++];
        OverrideBlock block;
        size_t from = at;
        block.Parse(words, at, "EndObject");
        // A file that is cut short may lack the end word, and then the last word belongs to the
        // overrides. For "Object a T 1 EndObject" the overrides are "T 1".
        bool closed = words[at - 1] == "EndObject";
        entry.overrides.assign(words.begin() + static_cast<long>(from),
                               words.begin() + static_cast<long>(at) - (closed ? 1 : 0));
        entry.begin = split[objectWord].begin;
        entry.end = split[at - 1].end;
        // The live list moves on only when an entry is paired. An entry whose object file doesn't
        // open gets no object, and the entries after it still meet their own.
        if (next != levelObjects.end() && (*next)->name == entry.path && Opens(entry.path)) {
            entry.live = *next;
            entry.liveId = (*next)->id;
            ++next;
        }
        placed.push_back(std::move(entry));
    }
    if (at < words.size())
        endFile = split[at].begin;
    return true;
}

bool LevelDocument::Describes(const std::string& levelPath,
                              const std::list<GameObject*>& levelObjects) const {
    if (levelPath != level)
        return false;
    // One known object is enough, since others may have been added or deleted since the load. With
    // an empty list the level's name alone decides.
    for (const GameObject* object : levelObjects)
        if (IsKnown(*this, object))
            return true;
    return levelObjects.empty();
}

int LevelDocument::Locate(const GameObject* object, std::vector<int>& childPath) const {
    childPath.clear();
    const GameObject* top = object;
    // Climbs to the topmost parent and puts each index in front, so the path reads from the top
    // down: the second child of the first child gives {0, 1}. The path is filled in even when no
    // entry matches.
    while (top && top->parent) {
        const GameObject* parent = top->parent;
        int index = 0;
        while (index < static_cast<int>(parent->children.size()) && parent->children[index] != top)
            ++index;
        childPath.insert(childPath.begin(), index);
        top = parent;
    }
    for (size_t i = 0; i < placed.size(); ++i)
        if (!placed[i].deleted && placed[i].live == top && top && placed[i].liveId == top->id)
            return static_cast<int>(i);
    return -1;
}

GameObject* LevelDocument::Live(int index) const {
    if (index < 0 || index >= static_cast<int>(placed.size()) || !gFactory)
        return nullptr;
    const Placed& entry = placed[index];
    // The stored pointer may outlive its object, so it is only compared with the factory's entry
    // for the id and never followed here.
    auto found = gFactory->objects.find(entry.liveId);
    return found != gFactory->objects.end() && found->second == entry.live ? entry.live : nullptr;
}

int LevelDocument::AddPlaced(const std::string& objectPath) {
    Placed entry;
    entry.path = objectPath;
    // May move the entries in memory, so references into `placed` don't survive this call; indices
    // do.
    placed.push_back(std::move(entry));
    return static_cast<int>(placed.size()) - 1;
}

std::string LevelDocument::Format(const std::vector<std::string>& words) {
    std::string text;
    for (size_t i = 0; i < words.size(); ++i) {
        // The word after "Object" is its path and stays on that line whatever it is. "Object",
        // "a.txt", "LocalTransform", "1", "EndObject" become three lines, with no line break after
        // the last.
        if (i > 0)
            text += StartsLine(words[i]) && words[i - 1] != "Object" ? "\n" : " ";
        text += words[i];
    }
    return text;
}

bool LevelDocument::EditBlocks(const Placed& entry, std::vector<Block>& blocks, std::string& reason) const {
    if (!entry.deletedChildren.empty()) {
        reason = "a child object of " + entry.path + " was deleted: a level file cannot leave it out";
        return false;
    }
    if (entry.edits.empty())
        return true;
    // The shadow is built from the object file and the overrides, not from the live object, which
    // the game may have moved since.
    ShadowObject shadow;
    if (!shadow.Build(entry.path, entry.overrides)) {
        reason = "cannot read " + entry.path;
        return false;
    }
    using Edits = std::vector<std::pair<FieldKey, FieldValue>>;
    // Groups the edits by child and component, so that changes to PositionX and PositionY of one
    // transform end up in a single block.
    std::map<std::pair<std::vector<int>, std::string>, Edits> touched;
    // The map's key order matters: an empty label sorts first, so a component's whole block is
    // applied before the edits of its single rows, which would otherwise be overwritten.
    for (const auto& [key, value] : entry.edits) {
        shadow.Apply(key, value);
        touched[{key.childPath, key.type}].push_back({key, value});
    }
    for (const auto& [where, edits] : touched) {
        Block block{where.first, {}};
        if (!shadow.WriteBlock(where.first, where.second, block.words, reason, edits)) {
            reason = entry.path + ": " + reason;
            return false;
        }
        blocks.push_back(std::move(block));
    }
    return true;
}

bool LevelDocument::WriteEntry(const Placed& entry, std::vector<std::string>& words,
                               std::string& reason) const {
    std::vector<Block> blocks;
    // Comes before anything is added to `words`, so a refused edit leaves them as they were.
    if (!EditBlocks(entry, blocks, reason))
        return false;
    OverrideBlock tree;
    size_t at = 0;
    tree.Parse(entry.overrides, at, "EndObject");
    for (const Block& block : blocks)
        tree.Append(block.childPath, block.words);
    words.push_back("Object");
    words.push_back(entry.path);
    tree.Write(words);
    words.push_back("EndObject");
    return true;
}

// An entry edited only in its own components keeps its text, with the blocks added before its
// "EndObject"; false when the edits reach into its children.
bool LevelDocument::AppendInPlace(const Placed& entry, std::string& text, std::string& reason,
                                  bool& done) const {
    // The result and `done` differ: false means an edit can't be written at all, while true with
    // `done` false sends Write on to WriteEntry.
    done = false;
    std::vector<Block> blocks;
    if (!EditBlocks(entry, blocks, reason))
        return false;
    const std::string endWord = "EndObject";
    // "EndObject" has 9 characters, so an entry ending at offset 30 has its end word at 21. An
    // entry that ends in another word is left to WriteEntry.
    long close = entry.end - static_cast<long>(endWord.size());
    if (close < entry.begin || source.compare(close, endWord.size(), endWord) != 0)
        return true;
    for (const Block& block : blocks)
        if (!block.childPath.empty())
            return true;
    std::string head = source.substr(entry.begin, close - entry.begin);
    if (!head.empty() && head.back() != '\n')
        head += "\n";
    for (const Block& block : blocks)
        head += Format(block.words) + "\n";
    text += head + endWord;
    done = true;
    return true;
}

// Unedited entries keep their text as it was, so that a save changes no more of the file
// than the edits did.
bool LevelDocument::Write(std::string& text, std::string& reason) const {
    text.clear();
    // Everything in the source before `at` has been copied or dropped. It only moves forward,
    // because loaded entries stand in file order and added ones follow them.
    long at = 0;
    std::string added;
    for (const Placed& entry : placed) {
        bool fresh = entry.begin < 0 || !entry.edits.empty() || !entry.deletedChildren.empty();
        std::vector<std::string> words;
        if (entry.begin < 0) {
            if (entry.deleted)
                continue;
            if (!WriteEntry(entry, words, reason))
                return false;
            added += Format(words) + "\n";
            continue;
        }
        // Carries over the text between entries, and before the first entry the header.
        text.append(source, static_cast<size_t>(at), static_cast<size_t>(entry.begin - at));
        at = entry.end;
        if (entry.deleted) {
            while (at < static_cast<long>(source.size()) && (source[at] == '\r' || source[at] == '\n'))
                ++at; // its line goes with it
            continue;
        }
        if (!fresh) {
            text.append(source, static_cast<size_t>(entry.begin),
                        static_cast<size_t>(entry.end - entry.begin));
            continue;
        }
        bool inPlace = false;
        if (!AppendInPlace(entry, text, reason, inPlace))
            return false;
        if (inPlace)
            continue;
        if (!WriteEntry(entry, words, reason))
            return false;
        text += Format(words);
    }
    long tail = endFile >= 0 ? endFile : static_cast<long>(source.size());
    // Keeps the length below from going negative, which would turn into a huge size.
    if (tail < at)
        tail = at;
    // The added entries go between the last loaded entry and "ENDFILE", starting on a line of
    // their own. Without an "ENDFILE" the tail is the end of the source, and one is written only
    // when entries were added.
    text.append(source, static_cast<size_t>(at), static_cast<size_t>(tail - at));
    if (!added.empty() && !text.empty() && text.back() != '\n')
        text += "\n";
    text += added;
    text.append(source, static_cast<size_t>(tail), std::string::npos);
    if (endFile < 0 && !added.empty())
        text += "ENDFILE\n";
    return true;
}
