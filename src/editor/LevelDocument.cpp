#include "editor/LevelDocument.h"

#include "editor/FieldAccess.h"
#include "editor/ShadowObject.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/TextSerializer.h"

#include <set>

namespace {

std::vector<std::string> ReadWords(TextSerializer& reader) {
    std::vector<std::string> words;
    for (;;) {
        std::string word;
        reader.ReadString(word);
        if (word.empty())
            return words;
        words.push_back(word);
    }
}

// Where the header ends: after the saved-tag block's end word, which follows the camera's and
// the checkpoints' end words.
size_t HeaderEnd(const std::vector<std::string>& words) {
    size_t at = words.empty() ? 0 : 1;
    for (const char* end : {"EndCamera", "EndCheckpoints", "EndSaves"}) {
        while (at < words.size() && words[at] != end)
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
    for (const LevelDocument::Placed& entry : document.placed)
        if (entry.live == object && object && entry.liveId == object->id)
            return true;
    return false;
}

} // namespace

bool LevelDocument::Load(const std::string& levelPath, const std::list<GameObject*>& levelObjects) {
    level = levelPath;
    header.clear();
    placed.clear();
    TextSerializer reader;
    if (!reader.Open(levelPath))
        return false;
    std::vector<std::string> words = ReadWords(reader);
    size_t at = HeaderEnd(words);
    header.assign(words.begin(), words.begin() + static_cast<long>(at));
    auto next = levelObjects.begin();
    while (at < words.size() && words[at] != "ENDFILE") {
        if (words[at++] != "Object" || at >= words.size())
            continue;
        Placed entry;
        entry.path = words[at++];
        OverrideBlock block;
        size_t from = at;
        block.Parse(words, at, "EndObject");
        entry.overrides.assign(words.begin() + static_cast<long>(from),
                               words.begin() + static_cast<long>(at) -
                                   (words[at - 1] == "EndObject" ? 1 : 0));
        if (next != levelObjects.end() && (*next)->name == entry.path && Opens(entry.path)) {
            entry.live = *next;
            entry.liveId = (*next)->id;
            ++next;
        }
        placed.push_back(std::move(entry));
    }
    return true;
}

bool LevelDocument::Describes(const std::string& levelPath,
                              const std::list<GameObject*>& levelObjects) const {
    if (levelPath != level)
        return false;
    for (const GameObject* object : levelObjects)
        if (IsKnown(*this, object))
            return true;
    return levelObjects.empty();
}

int LevelDocument::Locate(const GameObject* object, std::vector<int>& childPath) const {
    childPath.clear();
    const GameObject* top = object;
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
    auto found = gFactory->objects.find(entry.liveId);
    return found != gFactory->objects.end() && found->second == entry.live ? entry.live : nullptr;
}

int LevelDocument::AddPlaced(const std::string& objectPath) {
    Placed entry;
    entry.path = objectPath;
    placed.push_back(std::move(entry));
    return static_cast<int>(placed.size()) - 1;
}

bool LevelDocument::WriteEntry(const Placed& entry, std::vector<std::string>& words,
                               std::string& reason) const {
    if (!entry.deletedChildren.empty()) {
        reason = "a child object of " + entry.path + " was deleted: a level file cannot leave it out";
        return false;
    }
    std::vector<std::string> block = entry.overrides;
    if (!entry.edits.empty()) {
        ShadowObject shadow;
        if (!shadow.Build(entry.path, entry.overrides)) {
            reason = "cannot read " + entry.path;
            return false;
        }
        std::set<std::pair<std::vector<int>, std::string>> touched;
        for (const auto& [key, value] : entry.edits) {
            FieldAccess::Apply(FieldAccess::Resolve(shadow.Top(), key.childPath), key, value);
            touched.insert({key.childPath, key.type});
        }
        OverrideBlock tree;
        size_t at = 0;
        tree.Parse(entry.overrides, at, "EndObject");
        for (const auto& [childPath, type] : touched) {
            std::vector<std::string> component;
            if (!shadow.WriteBlock(childPath, type, component, reason))
                return false;
            tree.Append(childPath, component);
        }
        block.clear();
        tree.Write(block);
    }
    words.push_back("Object");
    words.push_back(entry.path);
    words.insert(words.end(), block.begin(), block.end());
    words.push_back("EndObject");
    return true;
}

bool LevelDocument::Write(std::vector<std::string>& words, std::string& reason) const {
    words = header;
    for (const Placed& entry : placed)
        if (!entry.deleted && !WriteEntry(entry, words, reason))
            return false;
    words.push_back("ENDFILE");
    return true;
}
