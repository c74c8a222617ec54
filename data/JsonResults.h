// Results served as JSON records, laid out as a table the reader of published results takes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace keno {

// The records as tab-separated lines: a header of the fields' names, in the order they first
// appear, then one line a record. A number array, or an array of numbers written as text,
// becomes one field of numbers separated by spaces; objects, other arrays, true, false and
// null become empty fields. Tabs and line breaks inside values become spaces.
struct JsonTable {
    std::string text;
    // Fields whose values are all whole numbers of seconds (or milliseconds) since 1970 in the
    // years of the draws; with a time zone they are written as dates and times of that zone.
    std::vector<std::string> epochFields;
    std::string fault;  // why the text is no JSON records (with the line), empty when it is
};

// Whether a text is to be read as JSON: its first non-blank character is '[' or '{'.
bool LooksLikeJson(std::string_view text);

// The records of the first array of objects in the text: the text itself, or the first such
// array found inside its objects ({"content": [...]}, {"data": {"items": [...]}}). timeZone
// is an IANA name, or empty to leave epoch times as numbers.
JsonTable JsonResultsTable(std::string_view text, const std::string& timeZone);

}  // namespace keno
