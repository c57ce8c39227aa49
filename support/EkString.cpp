/*
 * Text helpers on 8-bit strings with 1-based positions. Case folding maps each byte through the
 * NationalLetters table, and searching without exact matching folds both texts that way first.
 * CopyPart and FindText give zero and negative positions and counts meanings from the end, worked
 * out in 64-bit arithmetic before PartOf cuts. QuotedField runs a FieldScanner that walks the text
 * once and builds the wanted field from pieces inside and outside quotes.
 */
#include "support/EkString.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace kelvar {

const std::string NationalLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                    "\xC5\xC4\xD6\xDC\xC9\xC6\xC7\xD1"
                                    "\x8F\x8E\x99\x9A\x90\x92\x80\xA5"
                                    "abcdefghijklmnopqrstuvwxyz"
                                    "\xE5\xE4\xF6\xFC\xE9\xE6\xE7\xF1"
                                    "\x86\x84\x94\x81\x82\x91\x87\xA4";

// With 84 table bytes this is 42, the boundary between the upper-case and lower-case positions.
const int32_t NationalHalf = static_cast<int32_t>(NationalLetters.size() / 2);

namespace {

// Positions and counts come from callers as int32 and are combined with text lengths;
// 64-bit arithmetic keeps every sum and |INT32_MIN| exact.
using Wide = int64_t;

Wide LengthOf(const std::string& s) {
    return static_cast<Wide>(s.size());
}

// The one substring rule every cutting routine shares: 1-based start, a start below 1 counts
// as 1 without shortening the length, anything past the end is dropped.
std::string PartOf(const std::string& t, Wide pos, Wide count) {
    const Wide start = std::max<Wide>(pos, 1);
    // substr itself trims a count that runs past the end; for example, PartOf("abc", -2, 2) starts
    // at 1 and gives "ab".
    if (t.empty() || start > LengthOf(t) || count < 0) {
        return {};
    }
    return t.substr(static_cast<size_t>(start - 1), static_cast<size_t>(count));
}

std::string Filler(char c, Wide count) {
    return count > 0 ? std::string(static_cast<size_t>(count), c) : std::string();
}

char UpperNationalChar(char c) {
    const size_t found = NationalLetters.find(c);
    if (found == std::string::npos) {
        return c;
    }
    // A byte found at 1-based position p above NationalHalf maps to the byte at p minus
    // NationalHalf: 'a' sits at 43 and gives index 0, 'A'. Upper-case letters and bytes not in the
    // table come back unchanged.
    const Wide position = static_cast<Wide>(found) + 1;
    return position > NationalHalf
               ? NationalLetters[static_cast<size_t>(position - NationalHalf - 1)]
               : c;
}

} // namespace

std::string UpperNational(const std::string& s) {
    std::string result = s;
    UpperNationalInPlace(result);
    return result;
}

void UpperNationalInPlace(std::string& s) {
    std::transform(s.begin(), s.end(), s.begin(), UpperNationalChar);
}

bool SameNational(const std::string& a, const std::string& b) {
    return UpperNational(a) == UpperNational(b);
}

std::string RepeatChar(char c, int32_t count) {
    return Filler(c, count);
}

std::string PadText(const std::string& s, char fill, int32_t width) {
    if (width < 0) {
        // A negative width never cuts: fill goes in front, and none is added when s is already
        // that long.
        return Filler(fill, -Wide{width} - LengthOf(s)) + s;
    }
    // A text at least width long is cut to width characters; a width of 0 gives an empty string.
    if (LengthOf(s) >= width) {
        return PartOf(s, 1, width);
    }
    return s + Filler(fill, width - LengthOf(s));
}

std::string TrimBlanksLeft(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : s.substr(first);
}

std::string CopyPart(const std::string& s, int32_t pos, int32_t len) {
    const Wide length = LengthOf(s);
    Wide p = pos;
    if (p == 0) {
        p = 1;
    } else if (p < 0) {
        p = length + p + 1;
    }
    Wide n = len;
    // A len of 0 means to the end; a negative len drops that many characters from the end, so
    // CopyPart("abcdef", 2, -1) gives "bcde".
    if (n == 0) {
        n = length;
    } else if (n < 0) {
        n = length - p + n + 1;
    }
    return PartOf(s, p, n);
}

namespace {

// Start position after the zero and from-the-end conventions; one still below 1 is clamped.
Wide SearchStart(int32_t start, Wide searchedLength) {
    Wide p = start;
    if (p == 0) {
        p = 1;
    } else if (p < 0) {
        // For a 10-character text, a start of -3 gives position 7.
        p = searchedLength + p;
    }
    return std::max<Wide>(p, 1);
}

// i runs from 1 to the last position where the needle still fits.
bool MatchesAt(const std::string& haystack, Wide i, const std::string& needle) {
    return haystack.compare(static_cast<size_t>(i - 1), needle.size(), needle) == 0;
}

} // namespace

bool FindText(int32_t& pos, const std::string& sought, const std::string& searched, int32_t count,
              int32_t start, bool exact) {
    pos = 0;
    std::string needle = sought;
    std::string haystack = searched;
    if (!exact) {
        // Folding is byte by byte, so folding both once equals comparing each part folded.
        UpperNationalInPlace(needle);
        UpperNationalInPlace(haystack);
    }
    const Wide first = SearchStart(start, LengthOf(haystack));
    const Wide last = LengthOf(haystack) - LengthOf(needle) + 1;
    // Count picks the match: a positive count numbers matches forward from first, a negative one
    // backward from last, and zero means the first forward match. Overlapping matches each count,
    // so searching "aa" in "aaa" with count 2 gives 2.
    const Wide wanted = count == 0 ? 1 : std::abs(Wide{count});
    const bool forward = count >= 0;
    Wide matches = 0;
    // When the needle is longer than the text or first lies past last, the loop never runs and pos
    // stays 0.
    for (Wide step = 0; step <= last - first; ++step) {
        const Wide i = forward ? first + step : last - step;
        if (!MatchesAt(haystack, i, needle)) {
            continue;
        }
        if (++matches == wanted) {
            pos = static_cast<int32_t>(i);
            return true;
        }
    }
    return false;
}

namespace {

// One left-to-right pass over a separated list; see QuotedField.
class FieldScanner {
public:
    FieldScanner(const std::string& text, char sep, int32_t wanted)
        : text_(text), sep_(sep), wanted_(wanted) {}

    std::string Run() {
        size_t i = 0;
        while (i < text_.size() && !done_) {
            i = Step(i);
        }
        // The text ran out before the separator that opens field n was reached.
        if (field_ < wanted_) {
            return {};
        }
        return collected_ +
               text_.substr(pieceStart_, pieceEnd_.value_or(text_.size()) - pieceStart_);
    }

private:
    bool Wanted() const { return field_ == wanted_; }

    // Handles the character at i and returns the index of the next one to look at.
    size_t Step(size_t i) {
        const char c = text_[i];
        if (inQuotes_) {
            if (c == '"') {
                CloseQuotes(i);
            }
            return i + 1;
        }
        // A quote opens only at the start of a piece; elsewhere it is kept as ordinary text.
        if (c == '"' && i == pieceStart_) {
            OpenQuotes(i);
            return i + 1;
        }
        if (c == sep_) {
            return EndField(i);
        }
        return i + 1;
    }

    void OpenQuotes(size_t i) {
        // A quote right after a closing quote stands for one literal quote, so the quoted pieces a
        // and b written back to back read as a"b.
        if (Wanted() && closedAt_ && *closedAt_ + 1 == i) {
            collected_ += '"';
        }
        inQuotes_ = true;
        pieceStart_ = i + 1;
    }

    void CloseQuotes(size_t i) {
        if (Wanted()) {
            collected_ += text_.substr(pieceStart_, i - pieceStart_);
        }
        inQuotes_ = false;
        closedAt_ = i;
        pieceStart_ = i + 1;
    }

    size_t EndField(size_t i) {
        if (Wanted()) {
            pieceEnd_ = i;
            done_ = true;
            return i;
        }
        size_t next = i + 1;
        // With a space as separator, a run of spaces counts as one separator.
        if (sep_ == ' ') {
            while (next < text_.size() && text_[next] == ' ') {
                ++next;
            }
        }
        ++field_;
        pieceStart_ = next;
        return next;
    }

    // Refers to the caller's string, so a scanner lives only within the call that made it.
    const std::string& text_;
    const char sep_;
    const int32_t wanted_;
    int32_t field_ = 1;
    bool inQuotes_ = false;
    bool done_ = false;
    size_t pieceStart_ = 0;
    // Set only when the wanted field's separator is reached; unset means the field runs to the end
    // of the text.
    std::optional<size_t> pieceEnd_;
    std::optional<size_t> closedAt_;
    std::string collected_;
};

} // namespace

std::string QuotedField(const std::string& s, char sep, int32_t n) {
    // Fields are numbered from 1; zero or a negative n gives an empty string.
    if (n < 1) {
        return {};
    }
    return FieldScanner(s, sep, n).Run();
}

} // namespace kelvar
