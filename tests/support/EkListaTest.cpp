/*
 * Exercises TLista, a doubly linked list of TListaRivi lines with First, Last and Count, plus a
 * cursor Current and its 1-based position CurrentNo. Cases in a table start from a list built with
 * Init and Append, place the cursor using the list's own moves, run one operation, and then check
 * the texts, the returned line, Current and CurrentNo. TextsOf also checks that Prev mirrors Next
 * and that Last and Count agree. Further tests cover a single line, a walk from no cursor, Clear
 * followed by reuse, and direct assignment to Current.
 */
#include "support/EkString.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kelvar {
namespace {

using Lines = std::vector<std::string>;

// The texts from First along Next; fails the test when Prev, Last or Count disagree.
Lines TextsOf(const TLista& list) {
    Lines texts;
    const TListaRivi* previous = nullptr;
    for (const TListaRivi* line = list.First; line != nullptr; line = line->Next) {
        EXPECT_EQ(line->Prev, previous) << "Prev does not mirror Next at " << line->Text;
        texts.push_back(line->Text);
        previous = line;
    }
    EXPECT_EQ(list.Last, previous);
    EXPECT_EQ(list.Count, static_cast<int32_t>(texts.size()));
    return texts;
}

void Fill(TLista& list, const Lines& texts) {
    list.Init();
    for (const std::string& text : texts) {
        list.Append(text);
    }
}

// Puts the cursor on line `at` (1-based) by the list's own moves, so CurrentNo is exact;
// 0 leaves no cursor.
void PlaceCursor(TLista& list, int32_t at) {
    // Clearing the cursor first makes the next MoveForward a single jump to First with CurrentNo
    // 1, whatever its step count; the remaining at - 1 steps then move one line each.
    list.Current = nullptr;
    if (at > 0) {
        list.MoveForward(1);
        list.MoveForward(at - 1);
    }
}

// One list operation: the list before it, the starting cursor, the operation, and the expected
// list, returned line, current line and CurrentNo.
struct TListCase {
    const char* Name;
    Lines Before;
    int32_t Cursor; // 0: none
    // Returns the line the operation reports; for the moves this is MoveForward's or MoveBack's
    // own result.
    std::function<const TListaRivi*(TLista&)> Operation;
    Lines After;
    const char* Returned;    // text of the line returned; nullptr for null
    const char* CurrentText; // nullptr for no current line
    int32_t CurrentNo;
};

// Append leaves the cursor on the new line, so Current is the line just added.
const TListaRivi* AppendN(TLista& l) {
    l.Append("n");
    return l.Current;
}
const TListaRivi* InsertN(TLista& l) {
    l.InsertBefore("n");
    return l.Current;
}
// Wraps a move of a fixed step count in the shape of Operation, so the table can list it.
auto Forward(int32_t steps) {
    return [steps](TLista& l) -> const TListaRivi* { return l.MoveForward(steps); };
}
auto Back(int32_t steps) {
    return [steps](TLista& l) -> const TListaRivi* { return l.MoveBack(steps); };
}

const Lines kAbc{"a", "b", "c"};
const Lines kAbcd{"a", "b", "c", "d"};

const TListCase kListCases[] = {
    {"append on empty list", {}, 0, AppendN, {"n"}, "n", "n", 1},
    {"append with cursor on first line", kAbc, 1, AppendN, {"a", "b", "c", "n"}, "n", "n", 4},
    {"insert on empty list", {}, 0, InsertN, {"n"}, "n", "n", 1},
    {"insert without cursor goes to the end", kAbc, 0, InsertN, {"a", "b", "c", "n"}, "n", "n", 4},
    {"insert before second line", kAbc, 2, InsertN, {"a", "n", "b", "c"}, "n", "n", 2},
    {"insert before first line", kAbc, 1, InsertN, {"n", "a", "b", "c"}, "n", "n", 1},
    {"insert before last line", kAbc, 3, InsertN, {"a", "b", "n", "c"}, "n", "n", 3},
    {"forward 1 on last line", kAbc, 3, Forward(1), kAbc, nullptr, "c", 3},
    {"forward 3 from second of four", kAbcd, 2, Forward(3), kAbcd, nullptr, "d", 4},
    {"forward 2 from second of four", kAbcd, 2, Forward(2), kAbcd, "d", "d", 4},
    {"forward 0 stays", kAbc, 2, Forward(0), kAbc, "b", "b", 2},
    {"forward 0 without cursor gives first", kAbc, 0, Forward(0), kAbc, "a", "a", 1},
    {"forward 5 without cursor is one jump", kAbc, 0, Forward(5), kAbc, "a", "a", 1},
    {"forward on empty list", {}, 0, Forward(1), {}, nullptr, nullptr, 1},
    {"back 5 without cursor is one jump", kAbc, 0, Back(5), kAbc, "c", "c", 3},
    {"back 1 on first line", kAbc, 1, Back(1), kAbc, nullptr, "a", 1},
    {"back 2 from last of three", kAbc, 3, Back(2), kAbc, "a", "a", 1},
    {"back 3 from last of three stops on first", kAbc, 3, Back(3), kAbc, nullptr, "a", 1},
    {"back 0 stays", kAbc, 2, Back(0), kAbc, "b", "b", 2},
    {"back on empty list", {}, 0, Back(1), {}, nullptr, nullptr, 0},
};

TEST(TLista, OperationsFollowTheirRules) {
    for (const TListCase& c : kListCases) {
        SCOPED_TRACE(c.Name);
        TLista list;
        Fill(list, c.Before);
        PlaceCursor(list, c.Cursor);
        // The operation runs on a list whose cursor PlaceCursor has just set, so the expected
        // CurrentNo values all count from that position.
        const TListaRivi* returned = c.Operation(list);
        EXPECT_EQ(TextsOf(list), c.After);
        if (c.Returned == nullptr) {
            EXPECT_EQ(returned, nullptr);
        } else {
            ASSERT_NE(returned, nullptr);
            EXPECT_EQ(returned->Text, c.Returned);
        }
        if (c.CurrentText == nullptr) {
            EXPECT_EQ(list.Current, nullptr);
        } else {
            ASSERT_NE(list.Current, nullptr);
            EXPECT_EQ(list.Current->Text, c.CurrentText);
        }
        EXPECT_EQ(list.CurrentNo, c.CurrentNo);
    }
}

TEST(TLista, SingleLineIsFirstLastAndCurrent) {
    // Both ways of adding to an empty list must set First, Last and Current to the same line.
    for (const auto& add : {AppendN, InsertN}) {
        TLista list;
        list.Init();
        add(list);
        EXPECT_EQ(list.First, list.Last);
        EXPECT_EQ(list.Current, list.First);
        EXPECT_EQ(list.Count, 1);
    }
}

TEST(TLista, InsertBeforeFirstLineMakesItFirst) {
    TLista list;
    Fill(list, kAbc);
    PlaceCursor(list, 1);
    list.InsertBefore("n");
    EXPECT_EQ(list.First, list.Current);
    EXPECT_EQ(list.First->Next->Text, "a");
}

// From no cursor, repeated MoveForward(1) yields First and then each following line, and returns
// null after Last while the cursor stays on Last. For the empty list, Last and Current are both
// null.
TEST(TLista, WalkFromNullCursorVisitsEveryLineOnce) {
    for (const Lines& texts : {Lines{}, Lines{"x"}, kAbcd}) {
        TLista list;
        Fill(list, texts);
        list.Current = nullptr;
        Lines walked;
        while (const TListaRivi* line = list.MoveForward(1)) {
            walked.push_back(line->Text);
        }
        EXPECT_EQ(walked, texts);
        EXPECT_EQ(list.Current, list.Last);
    }
}

// Leaks of released lines would be reported by the sanitizer build.
TEST(TLista, ClearReleasesEveryLineAndAllowsReuse) {
    for (const Lines& texts : {Lines{}, Lines{"x"}, kAbcd}) {
        TLista list;
        Fill(list, texts);
        PlaceCursor(list, 1);
        // After Clear the list can be appended to again without Init, and Done leaves Count at 0.
        list.Clear();
        EXPECT_EQ(list.Count, 0);
        EXPECT_EQ(list.CurrentNo, 0);
        EXPECT_EQ(list.First, nullptr);
        EXPECT_EQ(list.Last, nullptr);
        EXPECT_EQ(list.Current, nullptr);
        list.Append("again");
        EXPECT_EQ(TextsOf(list), Lines{"again"});
        list.Done();
        EXPECT_EQ(list.Count, 0);
    }
}

// After four Appends CurrentNo is 4, and assigning First to Current does not change it. Only a
// move from no cursor resets the count, to 1 and then 2.
TEST(TLista, DirectCursorSettingKeepsCurrentNoUntilNextMoveFromNull) {
    TLista list;
    Fill(list, kAbcd);
    list.Current = list.First;
    EXPECT_EQ(list.CurrentNo, 4);
    list.Current = nullptr;
    list.MoveForward(1);
    list.MoveForward(1);
    EXPECT_EQ(list.CurrentNo, 2);
}

} // namespace
} // namespace kelvar
