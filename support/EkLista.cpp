/*
 * Holds a TLista's lines as heap nodes linked both ways, with the cursor in Current and its
 * 1-based number in CurrentNo. Append and InsertBefore link a new node and make it current; Clear
 * deletes every node from First on and then resets through Init; the two Move methods walk the
 * cursor and restart from Last or First when it is null.
 */
#include "support/EkString.h"

namespace kelvar {

void TLista::Init() {
    Current = nullptr;
    First = nullptr;
    Last = nullptr;
    CurrentNo = 0;
    Count = 0;
}

void TLista::Clear() {
    TListaRivi* line = First;
    while (line != nullptr) {
        // Next is read first because the node is gone after the delete.
        TListaRivi* next = line->Next;
        delete line;
        line = next;
    }
    Init();
}

void TLista::Append(const std::string& text) {
    auto* line = new TListaRivi{text, Last, nullptr};
    if (First == nullptr) {
        First = line;
    } else {
        Last->Next = line;
    }
    Last = line;
    Current = line;
    ++Count;
    CurrentNo = Count;
}

void TLista::InsertBefore(const std::string& text) {
    if (Current == nullptr) {
        // At the end, exactly as Append, also for an empty list.
        Append(text);
        return;
    }
    // The new line takes the current line's number; the old one moves one further.
    auto* line = new TListaRivi{text, Current->Prev, Current};
    if (line->Prev == nullptr) {
        First = line;
    } else {
        line->Prev->Next = line;
    }
    Current->Prev = line;
    Current = line;
    ++Count;
}

TListaRivi* TLista::MoveBack(int32_t steps) {
    int32_t taken = 0;
    if (Current == nullptr) {
        Current = Last;
        CurrentNo = Count;
        // Setting taken to steps skips the loop, so the result is Last, or null on an empty list.
        taken = steps;
    }
    while (Current != nullptr && Current->Prev != nullptr && taken < steps) {
        Current = Current->Prev;
        ++taken;
        --CurrentNo;
    }
    return taken < steps ? nullptr : Current;
}

TListaRivi* TLista::MoveForward(int32_t steps) {
    int32_t taken = 0;
    if (Current == nullptr) {
        Current = First;
        CurrentNo = 1;
        taken = steps;
    }
    while (Current != nullptr && Current->Next != nullptr && taken < steps) {
        Current = Current->Next;
        ++taken;
        ++CurrentNo;
    }
    return taken < steps ? nullptr : Current;
}

} // namespace kelvar
