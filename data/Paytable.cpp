// Reading a paytable, from its text or its file, and writing it back as lines.
#include "data/Paytable.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "data/Text.h"
#include "data/WholeFile.h"

namespace keno {

namespace {

// An amount paid, digits with an optional sign and decimals; a negative one is refused by
// the caller with its own words.
std::optional<double> Amount(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it can't use, so the end check refuses "5x", which
    // would otherwise read as 5. It takes no leading '+' but does take an exponent, and "inf" and
    // "nan" too, which the caller has to refuse.
    if (text.empty() || result.ec != std::errc() || result.ptr != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// Goes through the text once and gives up at the first bad line, so a partly filled table is never
// returned. error may be null. A text with no data lines gives an empty table, not a failure.
std::optional<Paytable> ParsePaytable(std::string_view text, std::string* error) {
    Paytable table;
    // lineOf[spots][catch]: the line that set it, 0 if none.
    std::array<std::array<int, MaxPickSize + 1>, MaxPickSize + 1> lineOf{};
    bool first = true;
    int number = 0;
    // The count goes up in the loop header, so blank lines and the header line count too and
    // messages match the line numbers of the file.
    for (std::size_t start = 0; start <= text.size(); ++number) {
        // The last line may lack a line break: find then gives npos, which min turns into the
        // text's size.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);  // a line ended CR LF
        }
        line = Trim(line);
        // Moved on before any continue, or a blank line would be read forever. After the last line
        // start is past text.size(), which ends the loop.
        start = end + 1;
        const int lineNumber = number + 1;
        if (line.empty()) {
            continue;
        }
        const auto fail = [&](const std::string& why) -> std::optional<Paytable> {
            if (error != nullptr) {
                *error = "paytable line " + std::to_string(lineNumber) + ": " + why;
            }
            return std::nullopt;
        };
        std::vector<std::string_view> fields = Split(line, ',');
        for (std::string_view& field : fields) {
            field = Trim(field);
        }
        const std::size_t count = fields.size();
        // Accepted only as the first line that isn't blank; further down the same words fail as a
        // bad spots value.
        if (first && count == 3 && fields[0] == "spots" && fields[1] == "catch" &&
            fields[2] == "pays") {
            first = false;
            continue;
        }
        first = false;
        if (count != 3) {
            return fail("'" + std::string(line) + "' is not spots,catch,pays");
        }
        const std::optional<int> spots = ParseWholeNumber(fields[0], 1, MaxPickSize);
        if (!spots) {
            return fail("spots must be a whole number from 1 to 10 (got '" +
                        std::string(fields[0]) + "')");
        }
        // Bounded by this line's own spots, so "3,4,10" is refused.
        const std::optional<int> caught = ParseWholeNumber(fields[1], 0, *spots);
        if (!caught) {
            return fail("catch must be a whole number from 0 to " + std::to_string(*spots) +
                        " (got '" + std::string(fields[1]) + "')");
        }
        const std::optional<double> pays = Amount(fields[2]);
        if (!pays || !std::isfinite(*pays)) {
            return fail("pays must be a number (got '" + std::string(fields[2]) + "')");
        }
        if (*pays < 0) {
            return fail("pays a negative amount (" + std::string(fields[2]) + ")");
        }
        // Line numbers start at 1, so 0 can mean unset. Testing the line and not the amount also
        // catches a repeat of a catch that pays 0: "8,0,0" followed by "8,0,5" is refused.
        int& seen = lineOf[static_cast<std::size_t>(*spots)][static_cast<std::size_t>(*caught)];
        if (seen != 0) {
            return fail(std::to_string(*spots) + " spots catching " + std::to_string(*caught) +
                        " are already paid on line " + std::to_string(seen));
        }
        seen = lineNumber;
        table.pays[static_cast<std::size_t>(*spots)][static_cast<std::size_t>(*caught)] = *pays;
        // Set even when the amount is 0, which is how "8,0,0" names a size that pays nothing.
        table.hasSpots[static_cast<std::size_t>(*spots)] = true;
    }
    return table;
}

std::optional<Paytable> ReadPaytableFile(const QString& path, std::string* error) {
    std::string why;
    const std::optional<QByteArray> bytes =
        ReadWholeFile(path, MaxPaytableBytes, PaytableTooBig, &why);
    if (!bytes) {
        if (error != nullptr) {
            *error = "the paytable " + why;
        }
        return std::nullopt;
    }
    // The view borrows from bytes, which outlives the call; the table keeps only numbers and
    // flags.
    return ParsePaytable(
        std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())), error);
}

std::vector<std::string> PaytableLines(const Paytable& table) {
    std::vector<std::string> lines;
    for (int spots = 1; spots <= MaxPickSize; ++spots) {
        if (!table.hasSpots[static_cast<std::size_t>(spots)]) {
            continue;
        }
        bool any = false;
        for (int caught = 0; caught <= spots; ++caught) {
            const double pays =
                table.pays[static_cast<std::size_t>(spots)][static_cast<std::size_t>(caught)];
            // Left out because a catch without a line reads back as 0 anyway.
            if (pays == 0) {
                continue;
            }
            // The shortest text that reads back as the same amount.
            std::array<char, 32> text{};
            const auto end = std::to_chars(text.data(), text.data() + text.size(), pays);
            lines.push_back(std::to_string(spots) + "," + std::to_string(caught) + "," +
                            std::string(text.data(), end.ptr));
            any = true;
        }
        // Without this line the size would be lost on reading back, and the tables would compare
        // unequal through hasSpots.
        if (!any) {
            lines.push_back(std::to_string(spots) + ",0,0");
        }
    }
    return lines;
}

}  // namespace keno
