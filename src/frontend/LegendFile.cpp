/*
 * Turns the text of a legend file into entries and a list of plain-word problems. The parser reads
 * the JSON, hands each member of "array" to the element reader, which refuses or mends it, and
 * then checks the ranks of the kept entries together. A fault in the root ends the reading with no
 * entries, while a fault in one element costs at most that element. Log output is left to the
 * caller, who can have the problems joined into one line.
 */
#include "frontend/LegendFile.h"

#include <picojson.h>

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <set>
#include <tuple>

namespace LegendFile {

namespace {

// Kept as a double, which holds it exactly, so that values are compared before they are cast to
// int; casting a double outside int's range is undefined.
constexpr double kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr size_t kProblemsListed = 3;
constexpr size_t kSnippetCharacters = 40;

// These phrases are also compared as type names in readElement, so a change of wording here must
// be made there too.
const char* kindOf(const picojson::value& v) {
    if (v.is<picojson::null>()) return "null";
    if (v.is<bool>()) return "a boolean";
    if (v.is<double>()) return "a number";
    if (v.is<std::string>()) return "a string";
    if (v.is<picojson::array>()) return "an array";
    return "an object";
}

// The length of the UTF-8 sequence starting at text[at] and its code point, or 0 when the bytes
// there are not a well-formed sequence (overlong forms and surrogates included).
size_t decodeUtf8(std::string_view text, size_t at, char32_t& code) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    size_t length = 0;
    // The smallest code point that needs this many bytes. Anything below it is an overlong form:
    // C0 80 decodes to 0, under 0x80, and is refused.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        // Each following byte adds six bits: E3 83 9B starts as 0x3, becomes 0xC3, then 0x30DB.
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

bool isControl(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

// The cleaned text with one flag for each kind of change, so that the caller can word a separate
// note for each.
struct CleanText {
    std::string text;
    bool hadControls = false;
    bool hadBadBytes = false;
    bool wasCut = false;
};

// The text without control characters (a newline would break the row) and bytes that are not
// UTF-8 (the font cannot draw them), cut to `maxCharacters` characters.
CleanText clean(std::string_view text, size_t maxCharacters) {
    CleanText out;
    size_t characters = 0;
    for (size_t at = 0; at < text.size();) {
        char32_t code = 0;
        const size_t length = decodeUtf8(text, at, code);
        if (length == 0) {
            out.hadBadBytes = true;
            // Only one byte is skipped, so a sound character right after a broken lead byte is
            // still found.
            ++at;
            continue;
        }
        // Controls are tested before the limit, so they neither use up a character nor count as a
        // cut when they trail a name of full length.
        if (isControl(code)) {
            out.hadControls = true;
        } else if (characters == maxCharacters) {
            // Set only when a further printable character turns up: with a limit of 24, the 25th
            // sets it and exactly 24 do not. Faults beyond that point go unreported.
            out.wasCut = true;
            break;
        } else {
            out.text.append(text.substr(at, length));
            ++characters;
        }
        at += length;
    }
    return out;
}

// picojson writes whole numbers without a fraction, "-3" where std::to_string would give
// "-3.000000".
std::string numberText(double n) {
    picojson::value v(n);
    return v.to_str();
}

// One element checked whole before anything is taken from it. Returns false (with the reason in
// `why`) when it cannot be a row; smaller faults are added to `notes` and mended.
bool readElement(const picojson::value& element, LegendEntry& entry, std::string& why,
                 std::vector<std::string>& notes) {
    if (!element.is<picojson::object>()) {
        why = std::string("it is ") + kindOf(element) + ", not an object";
        return false;
    }
    const picojson::object& members = element.get<picojson::object>();
    const auto member = [&](const char* name) -> const picojson::value* {
        const auto found = members.find(name);
        return found == members.end() ? nullptr : &found->second;
    };
    const picojson::value* rank = member("rank");
    const picojson::value* name = member("name");
    const picojson::value* score = member("score");
    // All three members are checked for presence and type before any is read, because picojson's
    // get throws on the wrong type. The first fault found, in this order, becomes the reason.
    for (const auto& [key, value, wanted] : {std::tuple{"rank", rank, "a number"}, std::tuple{"name", name, "a string"},
                                             std::tuple{"score", score, "a number"}}) {
        if (!value) {
            why = std::string("it has no \"") + key + "\"";
            return false;
        }
        if (std::string_view(kindOf(*value)) != wanted) {
            why = std::string("\"") + key + "\" is " + kindOf(*value) + ", not " + wanted;
            return false;
        }
    }
    // Truncation comes before the range check, so -0.5 counts as 0 and passes, while -1 is
    // refused.
    const double rankValue = std::trunc(rank->get<double>());
    if (rankValue < 0 || rankValue > kIntMax) {
        why = "its rank " + numberText(rankValue) + " is outside 0 to 2147483647";
        return false;
    }
    entry.rank = static_cast<int>(rankValue);

    // Unlike a rank, a score out of range does not cost the row: -5 becomes 0 and 3000000000
    // becomes 2147483647, each with a note.
    double scoreValue = std::trunc(score->get<double>());
    if (scoreValue < 0 || scoreValue > kIntMax) {
        notes.push_back("score " + numberText(scoreValue) + " is outside 0 to 2147483647 and was clamped");
        scoreValue = scoreValue < 0 ? 0 : kIntMax;
    }
    entry.score = static_cast<int>(scoreValue);

    CleanText cleaned = clean(name->get<std::string>(), kMaxNameCharacters);
    if (cleaned.hadControls) notes.push_back("control characters were taken out of the name");
    if (cleaned.hadBadBytes) notes.push_back("bytes that are not UTF-8 were taken out of the name");
    if (cleaned.wasCut) notes.push_back("the name was cut to " + std::to_string(kMaxNameCharacters) + " characters");
    // The name may be empty by now, if nothing printable was in it; the row is kept all the same.
    entry.name = std::move(cleaned.text);
    return true;
}

// Row i shows the entry of rank i, so a missing rank repeats the first entry and a repeated rank
// hides the later one: both worth telling the author of the file.
void checkRanks(const std::vector<LegendEntry>& entries, std::vector<std::string>& problems) {
    std::set<int> seen;
    for (const LegendEntry& entry : entries) {
        if (!seen.insert(entry.rank).second) {
            problems.push_back("rank " + std::to_string(entry.rank) + " appears more than once; only the first is shown");
            break;
        }
    }
    // Only ranks below the number of entries are looked for, one for each row of the table. Ranks
    // 1, 2, 3 lack rank 0, which the message tells as row 1, since rows are counted from 1 there.
    for (size_t row = 0; row < entries.size(); ++row) {
        if (!seen.count(static_cast<int>(row))) {
            problems.push_back("no entry has rank " + std::to_string(row) + " (ranks start at 0), so row " +
                               std::to_string(row + 1) + " shows the first entry");
            break;
        }
    }
}

// Accepts just the four characters that JSON counts as white space.
bool onlySpaceLeft(std::string_view::const_iterator from, std::string_view::const_iterator end) {
    for (; from != end; ++from) {
        if (*from != ' ' && *from != '\t' && *from != '\n' && *from != '\r') return false;
    }
    return true;
}

}  // namespace

LegendList parse(std::string_view text) {
    LegendList list;
    // Editors on some systems start UTF-8 files with a byte-order mark; it is not JSON.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    picojson::value root;
    std::string error;
    std::string_view::const_iterator end = text.end();
    try {
        // picojson stops after the first complete value and returns the place, which is how text
        // left over behind it is noticed below.
        end = picojson::parse(root, text.begin(), text.end(), &error);
    } catch (const std::exception&) {
        // picojson throws on numbers beyond the range of a double, such as 1e999.
        error = "a number is too large";
    }
    if (!error.empty()) {
        // picojson's message quotes the file's text near the fault, so it is cleaned and cut like
        // any other text from the file before it reaches the log.
        list.problems.push_back("it is not JSON: " + clean(error, kSnippetCharacters).text);
        return list;
    }
    // Extra text is only noted; the value before it is still used.
    if (!onlySpaceLeft(end, text.end())) list.problems.push_back("there is more text after the JSON value");
    if (!root.is<picojson::object>()) {
        list.problems.push_back(std::string("the root is ") + kindOf(root) + ", not an object");
        return list;
    }
    const picojson::object& members = root.get<picojson::object>();
    const auto array = members.find("array");
    if (array == members.end()) {
        list.problems.push_back("the root has no \"array\"");
        return list;
    }
    if (!array->second.is<picojson::array>()) {
        list.problems.push_back(std::string("\"array\" is ") + kindOf(array->second) + ", not an array");
        return list;
    }
    const picojson::array& elements = array->second.get<picojson::array>();
    for (size_t i = 0; i < elements.size(); ++i) {
        LegendEntry entry;
        std::string why;
        std::vector<std::string> notes;
        // Counted from 0 over the file's array, refused elements included, so the number leads to
        // the right place in the file.
        const std::string where = "element " + std::to_string(i);
        if (!readElement(elements[i], entry, why, notes)) {
            list.problems.push_back(where + " left out: " + why);
            continue;
        }
        for (const std::string& note : notes) list.problems.push_back(where + ": " + note);
        list.entries.push_back(std::move(entry));
    }
    // Runs on the kept entries only, so an element left out above can also show up here as a
    // missing rank.
    checkRanks(list.entries, list.problems);
    return list;
}

std::string describeProblems(const std::string& file, const std::vector<std::string>& problems) {
    std::string line = "legend file " + file + ":";
    // Up to three problems are listed in full, with no count after them; an empty list leaves the
    // line ending at the colon.
    for (size_t i = 0; i < problems.size() && i < kProblemsListed; ++i) line += (i ? "; " : " ") + problems[i];
    if (problems.size() > kProblemsListed) {
        line += " (and " + std::to_string(problems.size() - kProblemsListed) + " more)";
    }
    return line;
}

}  // namespace LegendFile
