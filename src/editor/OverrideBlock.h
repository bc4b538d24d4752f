#pragma once
#include <string>
#include <vector>

// The override words of one placed object (or of one of its "Child" blocks), as the level
// file holds them: its own words in file order, with its "Child" blocks where they stand.
// Written back unchanged it gives the same words; blocks appended to it come after what the
// file held, so that they are read last and win.
class OverrideBlock {
public:
    // Reads words from `at` up to the end word ("EndObject" for an object, "EndChild" for a
    // child), which is consumed; a missing end word ends the block at the end of the words.
    void Parse(const std::vector<std::string>& words, size_t& at, const std::string& endWord);
    // The block's words without its end word; child blocks as "Child" ... "EndChild".
    void Write(std::vector<std::string>& out) const;
    // Appends words to the block of the child at this path (empty: this block), adding empty
    // "Child" blocks up to it where the file had none.
    void Append(const std::vector<int>& childPath, const std::vector<std::string>& words);

private:
    struct Item {
        std::string word;
        int child = -1; // the index of a child block, or -1 for a word
    };
    std::vector<Item> items;
    std::vector<OverrideBlock> children;
};
