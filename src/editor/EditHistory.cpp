/*
 * Steps move between a done queue and an undone stack; the caller applies their edits.
 */
#include "editor/EditHistory.h"

void EditHistory::Push(Step step) {
    undone.clear();
    done.push_back(std::move(step));
    while (done.size() > Capacity)
        done.pop_front();
}

bool EditHistory::Undo(Step& step) {
    if (done.empty())
        return false;
    // Copied before the pop, which destroys the element that back() refers to.
    step = done.back();
    done.pop_back();
    undone.push_back(step);
    return true;
}

bool EditHistory::Redo(Step& step) {
    if (undone.empty())
        return false;
    step = undone.back();
    undone.pop_back();
    done.push_back(step);
    return true;
}

void EditHistory::Clear() {
    done.clear();
    undone.clear();
}
