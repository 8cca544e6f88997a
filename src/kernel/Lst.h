#pragma once

// The kernel's doubly linked list of untyped item pointers. A list owns its nodes, never its items,
// unless a function below is handed an item destructor. The ends are null: the first node's Prev and
// the last node's Next, and Head and Tail of an empty list. A list on the stack or from CreLst frees
// its nodes when it is destroyed.

struct LstNod {
    LstNod* Prev = nullptr;
    LstNod* Next = nullptr;
    void* Data = nullptr;
};

// Live list headers and nodes: bookkeeping that the tests read, never a kernel decision.
inline int LiveLstCnt = 0;
inline int LiveNodCnt = 0;

struct Lst {
    LstNod* Head = nullptr;
    LstNod* Tail = nullptr;
    int Count = 0;

    Lst() { ++LiveLstCnt; }
    ~Lst();
    Lst(const Lst&) = delete;
    Lst& operator=(const Lst&) = delete;
};

// Creation and deletion.
Lst* CreLst(); // null when the allocation fails
LstNod* CreLstNod();
void ClrLst(Lst* list);       // frees every node, not the items; the list must not be null
void DelLst(Lst* list);       // frees the nodes and the header; null ignored; the items are not touched
void DelLstNod(LstNod* node); // null ignored

// Calls destroy on every item, head to tail, then DelLst. A null list is ignored.
template <class T> void DelLstFn(Lst* list, void (*destroy)(T*)) {
    if (!list) return;
    for (LstNod* n = list->Head; n; n = n->Next) destroy(static_cast<T*>(n->Data));
    DelLst(list);
}

// Access; each accepts null and then gives null (0 for the count).
LstNod* GetLstHead(const Lst* list);
LstNod* GetLstSecond(const Lst* list);
void* GetLstHeadData(const Lst* list);
LstNod* GetLstTail(const Lst* list);
void* GetLstTailData(const Lst* list);
int GetLstCnt(const Lst* list);
LstNod* GetNodNext(const LstNod* node);
LstNod* GetNodPrev(const LstNod* node);
void* GetNodData(const LstNod* node);
LstNod* GetNodNextCyc(const LstNod* node, const Lst* list); // the first node after the last one

// Insertion; the list must not be null. Each returns the new node, or null (list unchanged) when the
// node cannot be allocated.
LstNod* AddLstTail(Lst* list, void* data);
LstNod* InsLstAft(Lst* list, LstNod* node, void* data); // null node: before the first node
LstNod* InsLstBef(Lst* list, LstNod* node, void* data); // null node: after the last node
LstNod* AddLstEnd(Lst* list, void* data, bool atHead);

// Removal; nodes are freed, items stay.
void RmvLstNod(Lst* list, LstNod* node);
void RmvLstHead(Lst* list);
void RmvLstTail(Lst* list);
int RmvLstData(Lst* list, void* data); // 1 when a node held the item
// Removes the nodes from first (null: the first node) up to, not including, stop (null: to the end).
void RmvLstRange(Lst* list, LstNod* first, LstNod* stop);
// As RmvLstRange, appending each removed item to target first (null target: a new list); returns it.
Lst* CutLstRange(Lst* list, LstNod* first, LstNod* stop, Lst* target);

template <class T = void, class F> int RmvLstDataFn(Lst* list, T* data, F fn) {
    fn(data);
    return RmvLstData(list, data);
}
template <class T = void, class F> void RmvLstRangeFn(Lst* list, LstNod* first, LstNod* stop, F fn) {
    if (!list) return;
    LstNod* n = first ? first : list->Head;
    while (n && n != stop) {
        LstNod* next = n->Next;
        fn(static_cast<T*>(n->Data));
        RmvLstNod(list, n);
        n = next;
    }
}

// Reordering and whole lists.
void MovLstHead(Lst* list, LstNod* node);
void MovLstTail(Lst* list, LstNod* node);
void RevLst(Lst* list);
Lst* RotLst(Lst* list, LstNod* node); // the list starts at the node, as on a ring; null node: null
void SwpNodData(LstNod* a, LstNod* b);
Lst* CatLst(Lst* a, Lst* b); // moves every node of b behind a; b stays allocated and empty
Lst* AddLstAll(Lst* a, const Lst* b);
Lst* CpyLst(const Lst* source, Lst* target); // null target: a new list; null source: null
Lst* DupLst(const Lst* source);              // a null source gives an empty list

template <class T = void, class F> Lst* MapLst(const Lst* source, F fn) {
    if (!source) return nullptr;
    Lst* out = CreLst();
    if (!out) return nullptr;
    for (LstNod* n = source->Head; n; n = n->Next) AddLstTail(out, fn(static_cast<T*>(n->Data)));
    return out;
}

// Appends to target (null: a new list) every item for which pred(item, arg) holds. When the target
// ends up empty, null is returned; a target created here is then freed, the caller's is left alone.
template <class T = void, class A, class P> Lst* SelLst(const Lst* source, P pred, A arg, Lst* target) {
    const bool created = target == nullptr;
    if (created) target = CreLst();
    if (!target) return nullptr;
    if (source)
        for (LstNod* n = source->Head; n; n = n->Next)
            if (pred(static_cast<T*>(n->Data), arg)) AddLstTail(target, n->Data);
    if (target->Count == 0) {
        if (created) DelLst(target);
        return nullptr;
    }
    return target;
}

// Traversal and search.
template <class T = void, class F> void ForLst(const Lst* list, F fn) {
    if (!list) return;
    for (LstNod* n = list->Head; n; n = n->Next) fn(static_cast<T*>(n->Data));
}
template <class T = void, class A, class F> void ForLstArg(const Lst* list, F fn, A arg) {
    if (!list) return;
    for (LstNod* n = list->Head; n; n = n->Next) fn(static_cast<T*>(n->Data), arg);
}
template <class T = void, class P> bool AllLst(const Lst* list, P pred) {
    if (!list) return true;
    for (LstNod* n = list->Head; n; n = n->Next)
        if (!pred(static_cast<T*>(n->Data))) return false;
    return true;
}
LstNod* FndLstNod(const Lst* list, const void* data);
// Stores every node holding a to outA and every node holding b to outB (the last such node wins; an
// output stays unwritten when its item is absent); 1 when a was met before b.
int FndLstNod2(const Lst* list, const void* a, const void* b, LstNod** outA, LstNod** outB);

// Sorting and ordering. inOrder(x, y) tells that x may stand before y.
// Bubble sort by exchanging items; items in order both ways are never exchanged.
template <class T = void, class P> void SrtLst(Lst* list, P inOrder) {
    for (int pass = 0; pass < list->Count - 1; ++pass) {
        bool exchanged = false;
        for (LstNod* n = list->Head; n && n->Next; n = n->Next) {
            if (!inOrder(static_cast<T*>(n->Data), static_cast<T*>(n->Next->Data))) {
                SwpNodData(n, n->Next);
                exchanged = true;
            }
        }
        if (!exchanged) break;
    }
}
template <class T = void, class A, class P> void SrtLstArg(Lst* list, P inOrder, A arg) {
    SrtLst<T>(list, [&](T* x, T* y) { return inOrder(x, y, arg); });
}

// Inserts the item after the first node q whose predecessor's item may stand before it and whose
// successor's item may stand after it; appends when none qualifies.
template <class T = void, class P> LstNod* InsLstSrt(Lst* list, T* data, P inOrder) {
    for (LstNod* q = list->Head; q; q = q->Next) {
        const bool afterPrev = !q->Prev || inOrder(static_cast<T*>(q->Prev->Data), data);
        const bool beforeNext = !q->Next || inOrder(data, static_cast<T*>(q->Next->Data));
        if (afterPrev && beforeNext) return InsLstAft(list, q, data);
    }
    return AddLstTail(list, data);
}

// Merges the nodes of b into a: each run of b's nodes whose items stand before a node of a is spliced
// in front of it; what is left of b goes to the end. b is left empty (its header stays allocated).
template <class T = void, class P> Lst* MrgLst(Lst* a, Lst* b, P before) {
    if (!b || b->Count == 0) return a;
    LstNod* p = a->Head;
    LstNod* q = b->Head;
    while (p && q) {
        if (before(static_cast<T*>(q->Data), static_cast<T*>(p->Data))) {
            LstNod* last = q;
            while (last->Next && before(static_cast<T*>(last->Next->Data), static_cast<T*>(p->Data)))
                last = last->Next;
            LstNod* rest = last->Next;
            q->Prev = p->Prev;
            if (p->Prev)
                p->Prev->Next = q;
            else
                a->Head = q;
            last->Next = p;
            p->Prev = last;
            q = rest;
        } else {
            p = p->Next;
        }
    }
    if (q) {
        q->Prev = a->Tail;
        if (a->Tail)
            a->Tail->Next = q;
        else
            a->Head = q;
        a->Tail = b->Tail;
    }
    a->Count += b->Count;
    b->Head = b->Tail = nullptr;
    b->Count = 0;
    return a;
}

// Among the nodes from start (null: the first) to the end, moves the item with the least dist(arg,
// item) (the earliest on ties) into the start node by exchange. Nothing when arg is null.
template <class T = void, class A, class D> void MinLstFront(Lst* list, LstNod* start, D dist, A* arg) {
    if (!arg || !list) return;
    if (!start) start = list->Head;
    if (!start) return;
    LstNod* best = start;
    double bestDist = dist(arg, static_cast<T*>(start->Data));
    for (LstNod* n = start->Next; n; n = n->Next) {
        const double d = dist(arg, static_cast<T*>(n->Data));
        if (d < bestDist) {
            bestDist = d;
            best = n;
        }
    }
    if (best != start) SwpNodData(best, start);
}

// Among the nodes after node (null: after the first node), the one with the least dist(node's item,
// item), the earliest on ties; null when there is none.
template <class T = void, class D> LstNod* FndLstNear(const Lst* list, LstNod* node, D dist) {
    if (!list) return nullptr;
    if (!node) node = list->Head;
    if (!node) return nullptr;
    LstNod* best = nullptr;
    double bestDist = 0.0;
    for (LstNod* n = node->Next; n; n = n->Next) {
        const double d = dist(static_cast<T*>(node->Data), static_cast<T*>(n->Data));
        if (!best || d < bestDist) {
            best = n;
            bestDist = d;
        }
    }
    return best;
}

// Greedy nearest-neighbour order from the item nearest to arg.
template <class T = void, class A, class D> Lst* SrtLstNear(Lst* list, LstNod* start, D dist, A* arg) {
    MinLstFront<T>(list, start, dist, arg);
    if (list->Count <= 2) return list;
    for (LstNod* p = start; p; p = p->Next) {
        LstNod* q = FndLstNear<T>(list, p, dist);
        if (q) SwpNodData(q, p->Next);
    }
    return list;
}
