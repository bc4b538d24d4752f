/*
 * Keeps override words as a tree that can be written back in its original order. Each item is
 * either a word or the index of a child block, which fixes where that child stands among the
 * words.
 */
#include "editor/OverrideBlock.h"

// For "A Child B EndChild C EndObject" the items are A, child 0 and C. The nested call shares
// `at`, so it consumes B and EndChild and this loop resumes at C.
void OverrideBlock::Parse(const std::vector<std::string>& words, size_t& at, const std::string& endWord) {
    while (at < words.size()) {
        const std::string& word = words[at++];
        if (word == endWord)
            return;
        if (word == "Child") {
            children.emplace_back();
            items.push_back({"", static_cast<int>(children.size()) - 1});
            children.back().Parse(words, at, "EndChild");
        } else {
            items.push_back({word, -1});
        }
    }
}

void OverrideBlock::Write(std::vector<std::string>& out) const {
    for (const Item& item : items) {
        if (item.child < 0) {
            out.push_back(item.word);
            continue;
        }
        out.push_back("Child");
        children[item.child].Write(out);
        out.push_back("EndChild");
    }
}

void OverrideBlock::Append(const std::vector<int>& childPath, const std::vector<std::string>& words) {
    OverrideBlock* block = this;
    for (int index : childPath) {
        // A path index of 2 with one child present adds two empty blocks, making indexes 1 and 2
        // valid.
        while (static_cast<int>(block->children.size()) <= index) {
            block->children.emplace_back();
            block->items.push_back({"", static_cast<int>(block->children.size()) - 1});
        }
        block = &block->children[index];
    }
    for (const std::string& word : words)
        block->items.push_back({word, -1});
}
