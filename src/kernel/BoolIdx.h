#pragma once

#include "kernel/BoxTree.h"
#include "kernel/Edg.h"

#include <algorithm>
#include <utility>
#include <vector>

struct Pce;

// The edges of contours in their order (contour after contour), with a box tree over their curve boxes,
// so that the preparation of a boolean compares an edge or a point only with the other operand's edges
// near it. The contours must not change while the index is used.
class EdgBoxIdx {
public:
    explicit EdgBoxIdx(const Lst* contours);
    explicit EdgBoxIdx(const Ctr* ctr);

    Edg* EdgAt(int i) const { return edges_[i]; }
    const Ctr* CtrAt(int i) const { return owners_[i]; }

    // Calls leaf(i) in ascending order for the edges whose curve boxes meets holds for, until leaf
    // returns false; leaf makes the full test. meets is asked anew before each stretch of edges, so a
    // leaf may move what it looks for. When a box is not a number, leaf is called for every edge (the
    // tree's rule for such boxes).
    template <class Meets, class Leaf> void Visit(const Meets& meets, const Leaf& leaf) const {
        tree_.Visit(meets, leaf);
    }

private:
    void Add(const Ctr* ctr, std::vector<Box>* boxes);

    std::vector<Edg*> edges_;
    std::vector<const Ctr*> owners_;
    BoxTree tree_;
};

// The pending pieces of a boolean's operand by their ends, so that the pieces with an end near a point
// are found without a walk over all of them. The list only loses pieces while the index is used, and
// whoever takes one out tells the index.
class PceEndIdx {
public:
    PceEndIdx(const Lst* pending, double tol);

    // Calls f(node) for the pieces still pending that have an end within tol of p, in list order, until
    // f returns true; returns that node, else null.
    template <class F> LstNod* Find(const Pnt& p, const F& f) const {
        for (int k : Near(p))
            if (nodes_[k] && f(nodes_[k])) return nodes_[k];
        return nullptr;
    }
    void Taken(const Pce* piece); // the piece has left the list

private:
    std::vector<int> Near(const Pnt& p) const; // the pieces, ascending, each once

    double reach_;                                   // twice tol: beyond rounding of the distance
    std::vector<LstNod*> nodes_;                     // in list order; null once taken
    std::vector<std::pair<const Pce*, int>> places_; // by piece
    BoxTree
        ends_; // the start and the end of each piece in turn, as boxes of one point; empty when not finite
};
