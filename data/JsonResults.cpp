// Results served as JSON records, laid out as a table the reader of published results takes.
//
// A document tree (QJsonDocument) takes about seven times the text's size (95 MB for 13.7 MB
// of records), which a 64 MiB download under the import's memory bound cannot afford; this
// walks the text itself, twice, and keeps nothing but the table it writes.
#include "data/JsonResults.h"

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_map>

#include "data/Text.h"

namespace keno {

namespace {

// Nesting deeper than this is no file of results, and would only spend the stack.
constexpr int MaxDepth = 64;
// Fields beyond this many names are left out of the table.
constexpr std::size_t MaxFields = 256;

// Seconds since 1970 of the days around the draws (1996-04-28 .. 2085-12-31).
constexpr std::int64_t FirstEpochSecond = 830649600;
// Larger than a signed 32-bit integer can hold, hence the 64-bit type; both bounds times 1000
// still fit in it for the test of milliseconds.
constexpr std::int64_t LastEpochSecond = 3660595200;

// A reader that moves forward through a text it does not own, so the text must outlive it and
// every copy of it. A copy is cheap and marks a place: FindRecords looks ahead with one, and
// JsonResultsTable starts both its passes from the same spot. Methods that read return false on
// failure and leave the reason in the cursor; after that the caller has to stop.
class Cursor {
  public:
    explicit Cursor(std::string_view text) : text_(text) {}

    void SkipBlank() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '\n') {
                // Lines are counted here and inside String, the two places where a newline can be
                // passed, so that an error names the right line.
                ++line_;
            } else if (c != ' ' && c != '\t' && c != '\r') {
                return;
            }
            ++pos_;
        }
    }
    // The next character after blanks, or 0 at the end.
    char Peek() {
        SkipBlank();
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }
    // A mismatch is no error, only blanks are passed, so Take also serves as a test for an
    // optional comma or closing bracket. Expect is the form that reports.
    bool Take(char c) {
        if (Peek() != c) {
            return false;
        }
        ++pos_;
        return true;
    }
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    int ErrorLine() const { return errorLine_; }
    bool Fail(const std::string& what) {
        // The first error stays: callers further out may fail again as they unwind, and their
        // message and line would be less exact. Returning false lets a reader end with a single
        // return.
        if (error_.empty()) {
            error_ = what;
            errorLine_ = line_;
        }
        return false;
    }

    // A string at the cursor, decoded into out (when given).
    bool String(std::string* out) {
        if (!Take('"')) {
            return Fail("a text in quotes was expected");
        }
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"') {
                return true;
            }
            // A raw line break inside a text is accepted, and is counted to keep later line
            // numbers right.
            if (c == '\n') {
                ++line_;
            }
            if (c != '\\') {
                // Without out the text is only passed over, yet its escapes are checked just the
                // same.
                if (out != nullptr) {
                    *out += c;
                }
                continue;
            }
            // A backslash as the very last byte has nothing after it to read, and falls through to
            // the "not closed" error.
            if (pos_ >= text_.size()) {
                break;
            }
            const char e = text_[pos_++];
            if (e == 'u') {
                std::optional<char32_t> code = Hex4();
                if (!code) {
                    return Fail("a \\u escape needs four hexadecimal digits");
                }
                if (*code >= 0xD800 && *code <= 0xDBFF && text_.substr(pos_, 2) == "\\u") {
                    pos_ += 2;
                    const std::optional<char32_t> low = Hex4();
                    code = low && *low >= 0xDC00 && *low <= 0xDFFF
                               ? 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00)
                               : 0xFFFD;
                } else if (*code >= 0xD800 && *code <= 0xDFFF) {
                    // Half a pair on its own is no character and has no UTF-8 form, so the
                    // replacement character takes its place.
                    code = 0xFFFD;
                }
                if (out != nullptr) {
                    AppendUtf8(*out, *code);
                }
                continue;
            }
            static constexpr std::string_view From = "\"\\/bfnrt";
            static constexpr std::string_view To = "\"\\/\b\f\n\r\t";
            // The two strings run in step: the escape n is found at 5 in From, and To holds the
            // newline at 5.
            const std::size_t k = From.find(e);
            if (k == std::string_view::npos) {
                // The byte is echoed only when it is plain ASCII: a message is text.
                return Fail(e > ' ' && e < '\x7F'
                                ? std::string("\\") + e + " is no escape of JSON"
                                : std::string("a backslash stands before no escape"));
            }
            if (out != nullptr) {
                *out += To[k];
            }
        }
        return Fail("a text in quotes is not closed");
    }

    // A number at the cursor, as written.
    bool Number(std::string_view* out) {
        SkipBlank();
        const std::size_t start = pos_;
        // Takes the longest run of characters a number may hold without checking their order, so
        // an unquoted 1996-04-28 comes out whole. The result is a view into the text, not a copy.
        while (pos_ < text_.size() &&
               std::string_view("+-.eE0123456789").find(text_[pos_]) != std::string_view::npos) {
            ++pos_;
        }
        if (pos_ == start) {
            return Fail("a value was expected");
        }
        *out = text_.substr(start, pos_ - start);
        return true;
    }

    bool Literal() {
        SkipBlank();
        // Comparing through substr is in range even near the end, as pos_ does not pass the text's
        // size and substr cuts the length short.
        for (std::string_view word : {"true", "false", "null"}) {
            if (text_.substr(pos_, word.size()) == word) {
                pos_ += word.size();
                return true;
            }
        }
        return Fail("a value was expected");
    }

    // Passes over one value of any kind.
    bool Skip(int depth) {
        // Skip calls itself once for each level of nesting, so this test bounds the stack a
        // hostile depth of brackets could use.
        if (depth > MaxDepth) {
            return Fail("the values are nested too deep");
        }
        const char c = Peek();
        if (c == '"') {
            return String(nullptr);
        }
        if (c == '[' || c == '{') {
            const char close = c == '[' ? ']' : '}';
            ++pos_;
            // An empty list or object has to be settled first, since the loop below demands a
            // value. For the same reason a comma right before the closing bracket is an error.
            if (Take(close)) {
                return true;
            }
            do {
                if (c == '{' && (!String(nullptr) || !Expect(':'))) {
                    return false;
                }
                if (!Skip(depth + 1)) {
                    return false;
                }
            } while (Take(','));
            return Expect(close);
        }
        if (c == 't' || c == 'f' || c == 'n') {
            return Literal();
        }
        std::string_view number;
        return Number(&number);
    }

    // Take that insists: the error is set only when the character is not there.
    bool Expect(char c) { return Take(c) || Fail(std::string("'") + c + "' was expected"); }

  private:
    // Reads exactly four digits, so the result is at most 0xFFFF: "0041" gives 0x41. It sets no
    // error itself, leaving String to decide between failing and a replacement character.
    std::optional<char32_t> Hex4() {
        if (pos_ + 4 > text_.size()) {
            return std::nullopt;
        }
        char32_t code = 0;
        for (int k = 0; k < 4; ++k) {
            const char h = text_[pos_++];
            const int digit = HexDigitValue(h);
            if (digit < 0) {
                return std::nullopt;
            }
            code = code * 16 + static_cast<char32_t>(digit);
        }
        return code;
    }

    std::string_view text_;
    // Next byte to read, from 0 up to the text's size.
    std::size_t pos_ = 0;
    int line_ = 1;
    // Empty means no failure so far; Failed relies on it, so a message must not be empty.
    std::string error_;
    int errorLine_ = 0;
};

// One value of a record as a table field.
struct Value {
    // Left empty for objects, true, false, null and mixed arrays, which makes them look like a
    // missing field in the table.
    std::string text;
    std::optional<std::int64_t> whole;  // a number written as digits alone
};

// Reads one value into the text of a single table field and leaves the cursor behind it, also when
// the value is of no use. False means the JSON itself is broken, not that the value was
// unsuitable.
bool ReadValue(Cursor& cursor, int depth, Value* value) {
    const char c = cursor.Peek();
    if (c == '"') {
        return cursor.String(&value->text);
    }
    if (c == '{' || (c == 't' || c == 'f' || c == 'n')) {
        return cursor.Skip(depth);
    }
    if (c == '[') {
        // The numbers of a draw: numbers, or numbers written as text. Anything else is
        // skipped.
        cursor.Take('[');
        // Turns false at the first item that is neither a number nor a text. Reading goes on to
        // the closing bracket all the same, because the cursor must end up behind the array.
        bool numbers = true;
        std::string joined;
        if (!cursor.Take(']')) {
            do {
                const char e = cursor.Peek();
                std::string item;
                std::string_view number;
                if (e == '"') {
                    if (!cursor.String(&item)) {
                        return false;
                    }
                } else if ((e >= '0' && e <= '9') || e == '-') {
                    if (!cursor.Number(&number)) {
                        return false;
                    }
                    item = std::string(number);
                } else {
                    numbers = false;
                    if (!cursor.Skip(depth + 1)) {
                        return false;
                    }
                }
                // Items are parted by a space: [3, "17", 70] becomes "3 17 70", one field with the
                // numbers in the file's order.
                joined += (joined.empty() ? "" : " ") + item;
            } while (cursor.Take(','));
            if (!cursor.Expect(']')) {
                return false;
            }
        }
        value->text = numbers ? joined : std::string();
        return true;
    }
    std::string_view number;
    if (!cursor.Number(&number)) {
        return false;
    }
    value->text = std::string(number);
    // Fifteen digits always fit in 64 bits, and times in milliseconds within the range need no
    // more than 13. A sign, point or exponent leaves whole unset, as does a number in quotes.
    if (number.size() <= 15 && std::all_of(number.begin(), number.end(), IsDigit)) {
        value->whole = ParseWholeNumber<std::int64_t>(number);
    }
    return true;
}

using RecordVisitor = std::function<void(std::vector<std::pair<std::string, Value>>& fields)>;

// Each element of the array at the cursor; a value that is no object is a record without
// fields.
bool ForEachRecord(Cursor& cursor, const RecordVisitor& visit) {
    // The cursor must stand on the opening bracket. The visitor gets a record as soon as it is
    // read, so when a later error returns false the earlier records have been visited already.
    if (!cursor.Expect('[')) {
        return false;
    }
    if (cursor.Take(']')) {
        return true;
    }
    // One list serves every record, so the visitor may move values out of it but must not keep
    // references to it.
    std::vector<std::pair<std::string, Value>> fields;
    do {
        fields.clear();
        const char first = cursor.Peek();
        if (first == '{') {
            cursor.Take('{');
            if (!cursor.Take('}')) {
                do {
                    std::string key;
                    Value value;
                    if (!cursor.String(&key) || !cursor.Expect(':') ||
                        !ReadValue(cursor, 2, &value)) {
                        return false;
                    }
                    // A name given twice in a record is kept twice, in order; when the rows are
                    // written the later value wins.
                    fields.emplace_back(std::move(key), std::move(value));
                } while (cursor.Take(','));
                if (!cursor.Expect('}')) {
                    return false;
                }
            }
        } else if (!cursor.Skip(1)) {
            return false;
        }
        visit(fields);
    } while (cursor.Take(','));
    return cursor.Expect(']');
}

// Moves the cursor onto the first array whose first element is an object, looking into the
// objects of the value at the cursor; false when there is none (the value is passed over).
bool FindRecords(Cursor& cursor, int depth) {
    // Goes depth first in the order of the text: in {"a":{"b":1},"c":[{}]} it passes over a and
    // stops on the bracket of c. What follows the array found is not read. False can mean either
    // no records or broken JSON, which Failed tells apart.
    if (depth > MaxDepth) {
        return cursor.Fail("the values are nested too deep");
    }
    const char c = cursor.Peek();
    if (c == '[') {
        // The look past the bracket is made on a copy, since ForEachRecord needs the original
        // still standing on it.
        Cursor inside = cursor;
        inside.Take('[');
        if (inside.Peek() == '{') {
            return true;
        }
        // An array that does not start with an object is passed over as a whole; arrays or objects
        // inside it are not searched.
        cursor.Skip(depth);
        return false;
    }
    if (c != '{') {
        cursor.Skip(depth);
        return false;
    }
    cursor.Take('{');
    if (cursor.Take('}')) {
        return false;
    }
    do {
        if (!cursor.String(nullptr) || !cursor.Expect(':')) {
            return false;
        }
        if (FindRecords(cursor, depth + 1)) {
            return true;
        }
        // The value held no records, or reading it failed; only in the first case does it make
        // sense to try the next name.
        if (cursor.Failed()) {
            return false;
        }
    } while (cursor.Take(','));
    cursor.Expect('}');
    return false;
}

// Tabs and line breaks part the fields and rows of the table, so within a value each becomes a
// space; otherwise one value could shift the columns or split a row.
std::string TableField(std::string text) {
    for (char& c : text) {
        c = c == '\t' || c == '\n' || c == '\r' || c == '\0' ? ' ' : c;
    }
    return text;
}

// Accepts seconds or milliseconds. The ranges cannot meet, as the smallest time in milliseconds,
// 830649600000, is far above the largest in seconds, so the size alone tells the unit later.
bool InEpochRange(std::int64_t value) {
    return (value >= FirstEpochSecond && value <= LastEpochSecond) ||
           (value >= FirstEpochSecond * 1000 && value <= LastEpochSecond * 1000);
}

std::string InvalidText(const Cursor& cursor) {
    return "the JSON is not valid at line " + std::to_string(cursor.ErrorLine()) + ": " +
           cursor.Error();
}

}  // namespace

// Looks at the first character that is not blank and no further; whether the JSON is valid comes
// out only when it is read.
bool LooksLikeJson(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && (text[first] == '[' || text[first] == '{');
}

// The first pass gathers the names and finds the time columns, the second writes the rows, since
// neither is settled before the last record is seen. On a fault the table's text stays empty.
JsonTable JsonResultsTable(std::string_view text, const std::string& timeZone) {
    JsonTable table;
    Cursor cursor(text);
    // Kept now because FindRecords moves the cursor, and the message below depends on whether the
    // text began as an array.
    const char top = cursor.Peek();
    if (!FindRecords(cursor, 0)) {
        table.fault = cursor.Failed() ? InvalidText(cursor)
                      : top == '['    ? "the JSON array holds no records (objects)"
                                      : "the JSON holds no array of records";
        return table;
    }

    // The fields' names in the order they first appear, and which hold epoch times.
    std::vector<std::string> names;
    // Gives a name's position, which is the same in names, epoch and row; the first two must grow
    // together.
    std::unordered_map<std::string, std::size_t> column;
    std::vector<char> epoch;
    Cursor first = cursor;
    const bool read = ForEachRecord(first, [&](auto& fields) {
        for (auto& [key, value] : fields) {
            auto at = column.find(key);
            if (at == column.end()) {
                // Past the limit only new names are dropped; names already known go on being read.
                if (names.size() >= MaxFields) {
                    continue;
                }
                at = column.emplace(key, names.size()).first;
                names.push_back(key);
                epoch.push_back(1);
            }
            // A column starts as a time and loses that for good at its first value that is not
            // one, be it null, a text or a number out of range. A record that lacks the field does
            // not count against it.
            epoch[at->second] = epoch[at->second] && value.whole && InEpochRange(*value.whole);
        }
    });
    if (!read) {
        table.fault = InvalidText(first);
        return table;
    }
    const QTimeZone zone(QByteArray::fromStdString(timeZone));
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (epoch[k]) {
            // Time columns are reported even when no usable time zone was given and their numbers
            // stay as written.
            table.epochFields.push_back(names[k]);
        }
    }

    for (std::size_t k = 0; k < names.size(); ++k) {
        table.text += (k == 0 ? "" : "\t") + TableField(names[k]);
    }
    table.text += '\n';
    std::vector<std::string> row(names.size());
    Cursor second = cursor;
    // The result can be ignored: the first pass has read this same array to its end without an
    // error.
    ForEachRecord(second, [&](auto& fields) {
        // Clears the record before, whose values would otherwise show up in fields this one lacks.
        std::fill(row.begin(), row.end(), std::string());
        for (auto& [key, value] : fields) {
            const auto at = column.find(key);
            if (at == column.end()) {
                continue;
            }
            std::string& field = row[at->second];
            if (epoch[at->second] && !timeZone.empty() && zone.isValid()) {
                // whole is surely set here, as one value without it would have cleared the
                // column's flag. A number above the last second is in milliseconds: 830649600000
                // becomes 830649600, which is 1996-04-28 00:00:00 in UTC and is written in the
                // clock time of the zone.
                const std::int64_t seconds =
                    *value.whole > LastEpochSecond ? *value.whole / 1000 : *value.whole;
                field = QDateTime::fromSecsSinceEpoch(seconds, zone)
                            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                            .toStdString();
            } else {
                field = TableField(std::move(value.text));
            }
        }
        for (std::size_t k = 0; k < row.size(); ++k) {
            table.text += (k == 0 ? "" : "\t") + row[k];
        }
        // A record without a field the table has still takes its line.
        if (row.empty() || std::all_of(row.begin(), row.end(), [](auto& f) { return f.empty(); })) {
            table.text += "(a record without values)";
        }
        table.text += '\n';
    });
    return table;
}

}  // namespace keno
