/*
 * Keeps a doubly linked list of untyped pointers, with node and header counters that follow
 * creation and destruction. Insertions all end in LinkNod and single removals in UnlinkNod, so the
 * neighbour links, Head, Tail and Count change together there. Moving, reversing, rotating and
 * joining relink existing nodes instead and have to keep those fields in step themselves. Copying
 * duplicates the stored pointers into new nodes, so both lists then refer to the same items.
 */
#include "kernel/Lst.h"

#include <new>

Lst::~Lst() {
    ClrLst(this);
    --LiveLstCnt;
}

Lst* CreLst() {
    return new (std::nothrow) Lst;
}

LstNod* CreLstNod() {
    LstNod* node = new (std::nothrow) LstNod;
    // Counted only on success, to pair with the decrement in DelLstNod; nodes created or freed by
    // other means would upset the balance.
    if (node) ++LiveNodCnt;
    return node;
}

void DelLstNod(LstNod* node) {
    if (!node) return;
    --LiveNodCnt;
    delete node;
}

void ClrLst(Lst* list) {
    LstNod* n = list->Head;
    while (n) {
        // The successor is read first because the node is gone after DelLstNod.
        LstNod* next = n->Next;
        DelLstNod(n);
        n = next;
    }
    // Resetting the header leaves a valid empty list that can be filled again.
    list->Head = list->Tail = nullptr;
    list->Count = 0;
}

void DelLst(Lst* list) {
    delete list;
}

LstNod* GetLstHead(const Lst* list) {
    return list ? list->Head : nullptr;
}
LstNod* GetLstSecond(const Lst* list) {
    return list && list->Head ? list->Head->Next : nullptr;
}
void* GetLstHeadData(const Lst* list) {
    return list && list->Head ? list->Head->Data : nullptr;
}
LstNod* GetLstTail(const Lst* list) {
    return list ? list->Tail : nullptr;
}
void* GetLstTailData(const Lst* list) {
    return list && list->Tail ? list->Tail->Data : nullptr;
}
int GetLstCnt(const Lst* list) {
    return list ? list->Count : 0;
}
LstNod* GetNodNext(const LstNod* node) {
    return node ? node->Next : nullptr;
}
LstNod* GetNodPrev(const LstNod* node) {
    return node ? node->Prev : nullptr;
}
void* GetNodData(const LstNod* node) {
    return node ? node->Data : nullptr;
}

LstNod* GetNodNextCyc(const LstNod* node, const Lst* list) {
    // In a list of one node, the successor is that node itself.
    return node->Next ? node->Next : GetLstHead(list);
}

// Links a fresh node between prev and next (either may be null).
static LstNod* LinkNod(Lst* list, LstNod* prev, LstNod* next, void* data) {
    // Allocation comes before any link is touched, so a failure leaves the list as it was.
    LstNod* node = CreLstNod();
    if (!node) return nullptr;
    node->Data = data;
    node->Prev = prev;
    node->Next = next;
    // A missing neighbour means the node becomes that end of the list. In an empty list both are
    // null, so Head and Tail both become the new node.
    if (prev)
        prev->Next = node;
    else
        list->Head = node;
    if (next)
        next->Prev = node;
    else
        list->Tail = node;
    ++list->Count;
    return node;
}

LstNod* AddLstTail(Lst* list, void* data) {
    return LinkNod(list, list->Tail, nullptr, data);
}

LstNod* InsLstAft(Lst* list, LstNod* node, void* data) {
    if (!node) return LinkNod(list, nullptr, list->Head, data);
    return LinkNod(list, node, node->Next, data);
}

LstNod* InsLstBef(Lst* list, LstNod* node, void* data) {
    if (!node) return AddLstTail(list, data);
    return LinkNod(list, node->Prev, node, data);
}

LstNod* AddLstEnd(Lst* list, void* data, bool atHead) {
    return atHead ? InsLstAft(list, nullptr, data) : InsLstBef(list, nullptr, data);
}

// Unlinks the node from the list without freeing it.
static void UnlinkNod(Lst* list, LstNod* node) {
    if (node->Prev)
        node->Prev->Next = node->Next;
    else
        list->Head = node->Next;
    if (node->Next)
        node->Next->Prev = node->Prev;
    else
        list->Tail = node->Prev;
    // MovLstHead and MovLstTail set only one link afterwards and rely on the other being null
    // already.
    node->Prev = node->Next = nullptr;
    --list->Count;
}

void RmvLstHead(Lst* list) {
    if (!list || !list->Head) return;
    LstNod* node = list->Head;
    UnlinkNod(list, node);
    DelLstNod(node);
}

void RmvLstTail(Lst* list) {
    if (!list || !list->Tail) return;
    LstNod* node = list->Tail;
    UnlinkNod(list, node);
    DelLstNod(node);
}

// The node must belong to this list, since Head, Tail and Count are adjusted without a search.
void RmvLstNod(Lst* list, LstNod* node) {
    if (!list || !node) return;
    if (node == list->Head) return RmvLstHead(list);
    if (node == list->Tail) return RmvLstTail(list);
    UnlinkNod(list, node);
    DelLstNod(node);
}

// Compares pointers, not contents, and removes only the first match; later duplicates stay.
int RmvLstData(Lst* list, void* data) {
    LstNod* node = FndLstNod(list, data);
    if (!node) return 0;
    RmvLstNod(list, node);
    return 1;
}

void RmvLstRange(Lst* list, LstNod* first, LstNod* stop) {
    RmvLstRangeFn(list, first, stop, [](void*) {});
}

Lst* CutLstRange(Lst* list, LstNod* first, LstNod* stop, Lst* target) {
    if (!target) target = CreLst();
    if (!target) return nullptr;
    // Items are appended in the order they are removed, so the range keeps its order in the
    // target.
    RmvLstRangeFn(list, first, stop, [target](void* data) { AddLstTail(target, data); });
    return target;
}

void MovLstHead(Lst* list, LstNod* node) {
    if (!list || !node || node == list->Head) return;
    UnlinkNod(list, node);
    node->Next = list->Head;
    if (list->Head)
        list->Head->Prev = node;
    else
        list->Tail = node;
    list->Head = node;
    // Offsets the decrement in UnlinkNod, as the node never left for good.
    ++list->Count;
}

void MovLstTail(Lst* list, LstNod* node) {
    if (!list || !node || node == list->Tail) return;
    UnlinkNod(list, node);
    node->Prev = list->Tail;
    if (list->Tail)
        list->Tail->Next = node;
    else
        list->Head = node;
    list->Tail = node;
    ++list->Count;
}

void RevLst(Lst* list) {
    if (!list || list->Count < 2) return;
    // The body swaps the links, so Prev now holds the old Next and the loop still advances towards
    // the old tail.
    for (LstNod* n = list->Head; n; n = n->Prev) {
        LstNod* next = n->Next;
        n->Next = n->Prev;
        n->Prev = next;
    }
    LstNod* head = list->Head;
    list->Head = list->Tail;
    list->Tail = head;
}

// Closes the list into a ring, then cuts it before the node: A B C D rotated to C gives C D A B.
// Count is unaffected, and the node must be in the list.
Lst* RotLst(Lst* list, LstNod* node) {
    if (!node) return nullptr;
    if (node == list->Head) return list;
    list->Tail->Next = list->Head;
    list->Head->Prev = list->Tail;
    // Must be read before the node's Prev is cleared below, as it is the new last node.
    list->Tail = node->Prev;
    list->Tail->Next = nullptr;
    node->Prev = nullptr;
    list->Head = node;
    return list;
}

void SwpNodData(LstNod* a, LstNod* b) {
    void* data = a->Data;
    a->Data = b->Data;
    b->Data = data;
}

Lst* CatLst(Lst* a, Lst* b) {
    // Joining a list to itself would make a ring and then empty the header, hence the a == b test.
    if (!b || !b->Head || a == b) return a;
    if (a->Tail) {
        a->Tail->Next = b->Head;
        b->Head->Prev = a->Tail;
    } else {
        a->Head = b->Head;
    }
    a->Tail = b->Tail;
    a->Count += b->Count;
    b->Head = b->Tail = nullptr;
    b->Count = 0;
    return a;
}

Lst* AddLstAll(Lst* a, const Lst* b) {
    if (!b) return a;
    for (LstNod* n = b->Head; n; n = n->Next) AddLstTail(a, n->Data);
    return a;
}

// A given target is not cleared first; the source's items go behind those it already holds.
Lst* CpyLst(const Lst* source, Lst* target) {
    if (!source) return nullptr;
    if (!target) target = CreLst();
    if (!target) return nullptr;
    return AddLstAll(target, source);
}

// Unlike CpyLst, null here means only that the header could not be allocated.
Lst* DupLst(const Lst* source) {
    Lst* out = CreLst();
    if (out && source) AddLstAll(out, source);
    return out;
}

LstNod* FndLstNod(const Lst* list, const void* data) {
    if (!list) return nullptr;
    for (LstNod* n = list->Head; n; n = n->Next)
        if (n->Data == data) return n;
    return nullptr;
}

int FndLstNod2(const Lst* list, const void* a, const void* b, LstNod** outA, LstNod** outB) {
    if (!list) return 0;
    bool metA = false, metB = false, aFirst = false;
    for (LstNod* n = list->Head; n; n = n->Next) {
        if (n->Data == a) {
            *outA = n;
            // Tested before b is looked at in the same node, so equal a and b give 1 when found.
            // For items b, a the result is 0; for a alone it is 1, even though b never turns up.
            if (!metA && !metB) aFirst = true;
            metA = true;
        }
        if (n->Data == b) {
            *outB = n;
            metB = true;
        }
    }
    return aFirst ? 1 : 0;
}
