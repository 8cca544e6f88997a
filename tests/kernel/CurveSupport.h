#pragma once

#include "kernel/Crv.h"
#include "kernel/Isc.h"
#include "kernel/Lst.h"

#include <memory>
#include <vector>

namespace test_support {

struct CrvDeleter {
    void operator()(Crv* c) const { DelCrv(c); }
};
using CrvPtr = std::unique_ptr<Crv, CrvDeleter>;

// A list that frees its intersection records with itself.
struct IscList {
    Lst list;
    ~IscList() { ForLst<Isc>(&list, DelIsc); }
    std::vector<Isc> Items() const {
        std::vector<Isc> items;
        ForLst<Isc>(&list, [&](Isc* i) { items.push_back(*i); });
        return items;
    }
};

// A list that frees its curves with itself.
struct CrvList {
    Lst list;
    ~CrvList() { ForLst<Crv>(&list, DelCrv); }
    Crv* operator[](int i) const {
        LstNod* n = list.Head;
        while (i-- > 0) n = n->Next;
        return static_cast<Crv*>(n->Data);
    }
    int Count() const { return list.Count; }
};

} // namespace test_support
