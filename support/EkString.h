#pragma once
// Text routines on 8-bit Windows-1252 text with 1-based positions.

#include <cstdint>
#include <string>

namespace kelvar {

// Upper-case letters in positions 1..42, their lower-case partners in 43..84:
// A-Z, eight accented letters in Latin-1, the same eight in code page 437.
extern const std::string NationalLetters;
// Half the length of NationalLetters, fixed before any routine runs.
extern const int32_t NationalHalf;

std::string UpperNational(const std::string& s);
void UpperNationalInPlace(std::string& s);
bool SameNational(const std::string& a, const std::string& b);
std::string RepeatChar(char c, int32_t count);
std::string PadText(const std::string& s, char fill, int32_t width);
std::string TrimBlanksLeft(const std::string& s);
std::string CopyPart(const std::string& s, int32_t pos, int32_t len);
bool FindText(int32_t& pos, const std::string& sought, const std::string& searched, int32_t count,
              int32_t start, bool exact);
std::string QuotedField(const std::string& s, char sep, int32_t n);

// One line of a TLista; created, owned and released by the list.
struct TListaRivi {
    std::string Text; // without a line terminator; empty for a blank line
    TListaRivi* Prev = nullptr;
    TListaRivi* Next = nullptr;
};

// A doubly linked list of text lines with a cursor. The owner walks it by setting Current to
// null and calling MoveForward(1) until it returns null, and may set Current to any of its lines;
// CurrentNo is exact again after the next move from a null cursor.
struct TLista {
    TListaRivi* Current = nullptr;
    TListaRivi* First = nullptr;
    TListaRivi* Last = nullptr;
    int32_t CurrentNo = 0;
    int32_t Count = 0;

    TLista() = default;
    TLista(const TLista&) = delete;
    TLista& operator=(const TLista&) = delete;
    ~TLista() { Clear(); }

    // Makes an empty list; expects one that holds no lines.
    void Init();
    void Done() { Clear(); }
    void Clear();
    // Both add a copy of text and make it the current line.
    void Append(const std::string& text);
    // Before the current line, or at the end when there is none.
    void InsertBefore(const std::string& text);
    // Each returns the line reached, or null when fewer than steps moves were possible; the
    // cursor then stays on the first (last) line. From a null cursor the jump onto the last
    // (first) line counts as the whole move.
    TListaRivi* MoveBack(int32_t steps);
    TListaRivi* MoveForward(int32_t steps);
};

} // namespace kelvar
