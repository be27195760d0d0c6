#pragma once

#include <cstddef>
#include <string>
#include <vector>

class MEObject;

// What a container element (a row, a compound element) knows of the selections below it, so
// that clearing the selections of a formula after a key visits only the elements that may hold
// one: the cost of a key is the depth of the caret path, not the size of the formula.
//
// A row whose caret and anchor differ is marked, and so is every element above it up to the
// root. A container keeps the children it holds that can be marked (every part of a compound,
// the children of a row other than symbols), each knowing its slot among them, and a list of
// those that are marked. An element that is not yet held by its parent (a fresh clone, a row
// being read) marks only itself; the container that takes it in takes its mark along. A mark
// may outlive its selection: it is dropped when the selection is cleared.
class SelectionMarks {
public:
    // Marks the element and every unmarked element above it that holds the one below.
    static void Mark(MEObject& element);
    // What is wrong with the marks of the tree below the element, or nothing: a row whose caret
    // and anchor differ and is not marked, a child a container does not hold, a marked child
    // its holder does not list. Tests and fuzz targets ask it.
    static std::string Check(const MEObject& element);

    // The child is held now, in no particular order; a marked child marks the holder.
    void Add(MEObject& child, MEObject& holder);
    // The child is held no more.
    void Remove(MEObject& child);
    // Nothing is held.
    void Clear();
    bool Holds(const MEObject& child) const;
    const std::vector<MEObject*>& Held() const { return held_; }

    // Visits the marked children; then forgets those whose mark the visit dropped. The visit
    // must not mark anything.
    template <class Visit>
    void ForEachMarked(Visit visit) {
        for (size_t i = 0; i < marked_.size(); ++i) visit(*marked_[i]);
        ForgetUnmarked();
    }
    // Whether the test holds for a marked child.
    template <class Test>
    bool AnyMarked(Test test) const {
        for (const MEObject* child : marked_) {
            if (test(*child)) return true;
        }
        return false;
    }
    bool AnyMarked() const { return !marked_.empty(); }

private:
    void List(MEObject& child);
    void ForgetUnmarked();

    std::vector<MEObject*> held_;
    std::vector<MEObject*> marked_;
};
