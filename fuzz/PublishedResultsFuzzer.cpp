// Fuzzes the import of published results: the report adds up and only a clean one makes a store.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/PublishedResults.h"
#include "data/Text.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/StoreChecks.h"

namespace {

// 200 draws from Monday April 29, 1996; the same as tests/data/fixtures expect.
keno::DrawStore SmallStore() {
    const int count = 200;
    std::vector<std::uint8_t> block(
        static_cast<std::size_t>(keno::HistoryOffset + keno::RowBytes * count));
    // The header holds the newest draw's slot and the full turns before it: 199 % 182 + 1 = 18 and
    // 199 / 182 = 1. They must agree with the block's length, since 1 * 182 + 18 = 200.
    block[0] = static_cast<std::uint8_t>((count - 1) % keno::RingSlots + 1);
    block[1] = static_cast<std::uint8_t>((count - 1) / keno::RingSlots);
    for (int d = 0; d < count; ++d) {
        // Draws 70 apart hold the same 20 numbers, so each further 70 draws start one place on:
        // draw 0 begins 1, 4, 7 and draw 70 begins 4, 7, 10.
        const int rotation = (d / 70) % keno::NumbersPerDraw;
        for (int k = 0; k < keno::NumbersPerDraw; ++k) {
            const int source = (k + rotation) % keno::NumbersPerDraw;
            // The offsets 0, 3 .. 57 stay below 70, so no number comes twice in a draw.
            const auto n = static_cast<std::uint8_t>((d + 3 * source) % 70 + 1);
            block[static_cast<std::size_t>(keno::HistoryOffset + keno::RowBytes * d + k)] = n;
            // The ring holds the last 182 draws only, one row each after the header row: draw 18
            // goes to row 19, draw 181 to row 182, draw 182 to row 1 and draw 199 to row 18.
            if (d >= count - keno::RingSlots) {
                block[static_cast<std::size_t>(keno::RowBytes * (d % keno::RingSlots + 1) + k)] = n;
            }
        }
    }
    std::optional<keno::DrawStore> store = keno::DrawStore::FromBytes(block, nullptr);
    KENO_FUZZ_CHECK(store.has_value());
    return *std::move(store);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Made once and shared by all inputs, so it stays const; an import gives a new store beside
    // it.
    static const keno::DrawStore store = SmallStore();
    // The first byte picks the date order (or none), the delimiter and replace; the second
    // the draw of the day, a layout named, and a time zone for epoch times.
    if (size < 2) {
        return 0;
    }
    keno::ImportOptions options;
    // The remainder 3 leaves the order unset, so that ChooseDateOrder has to find it from the
    // rows.
    if (data[0] % 4 != 3) {
        options.dateOrder = static_cast<keno::DateOrder>(data[0] % 4);
    }
    constexpr char Delimiters[] = {0, ',', ';', '\t', ' '};
    options.delimiter = Delimiters[(data[0] / 4) % 5];
    // The divisors 4 and 4 * 5 = 20 keep the three choices of this byte apart. 150 gives order 2,
    // then 37 % 5 = 2 for the semicolon, then 7 for replace; only 140..159 turn replace on.
    options.replace = (data[0] / 20) % 8 == 7;
    constexpr int DrawsOfDay[] = {0, 1, 2, keno::LastDrawOfDay};
    options.drawOfDay = DrawsOfDay[data[1] % 4];
    const int column = (data[1] / 16) % 4;
    // The second byte is read in bit fields. 156 gives draw of the day 0, layout 3, column 1 and,
    // being 128 or more, the time zone: dates in column 1, numbers in columns 2..21.
    switch ((data[1] / 4) % 4) {
        case 1:
            options.dateColumn = column;
            break;
        case 2:
            options.numberColumns = {column + 1};
            break;
        case 3:
            options.dateColumn = column;
            for (int c = column + 1; c <= column + keno::NumbersPerDraw; ++c) {
                options.numberColumns.push_back(c);
            }
            break;
        default:
            break;
    }
    if (data[1] >= 128) {
        options.timeZone = "Europe/Paris";
    }
    // A view into the fuzzer's own bytes, with no closing zero; it is empty when size is 2.
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

    const keno::ImportReport report = keno::ReadPublishedResults(text, store, options);
    const std::string reportText = keno::ImportReportText(report, false);
    // Rows read once and checked again in any order report as reading the text afresh.
    const keno::ResultRows rows = keno::ReadResultRows(text, options);
    const keno::DateOrderChoice choice = keno::ChooseDateOrder(rows, options.dateOrder);
    KENO_FUZZ_CHECK(keno::ImportReportText(keno::CheckResultRows(rows, store, options, choice),
                                           false) == reportText);
    for (const keno::DateOrder order :
         {keno::DateOrder::Iso, keno::DateOrder::Dmy, keno::DateOrder::Mdy}) {
        // Only the date order and replace differ from the options the rows were read with. The
        // same rows must serve for both, so neither setting may influence ReadResultRows.
        keno::ImportOptions other = options;
        other.dateOrder = order;
        other.replace = !options.replace;
        const keno::ImportReport again =
            keno::CheckResultRows(rows, store, other, keno::ChooseDateOrder(rows, order));
        KENO_FUZZ_CHECK(
            keno::ImportReportText(again, false) ==
            keno::ImportReportText(keno::ReadPublishedResults(text, store, other), false));
    }
    // A file whose dates read both ways is not imported until the order is named.
    KENO_FUZZ_CHECK(!(choice.bothFit && report.Clean()));
    // Naming an order settles the question, so bothFit may be set only when none was given.
    KENO_FUZZ_CHECK(!choice.bothFit || !options.dateOrder);
    for (const auto& [line, shown] : report.skipped) {
        // Skipped lines count from 1 and stand above the header; with headerLine 0 the list has to
        // be empty.
        KENO_FUZZ_CHECK(line > 0 && line < report.headerLine);
    }
    int added = 0, present = 0, conflicts = 0, errors = 0;
    int previousLine = 0;
    for (const keno::ImportLine& line : report.lines) {
        added += line.status == keno::LineStatus::Added ? 1 : 0;
        present += line.status == keno::LineStatus::Present ? 1 : 0;
        conflicts += line.status == keno::LineStatus::Conflict ? 1 : 0;
        errors += line.status == keno::LineStatus::Error ? 1 : 0;
        KENO_FUZZ_CHECK(line.line == 0 || line.line > previousLine);
        previousLine = line.line == 0 ? previousLine : line.line;
        KENO_FUZZ_CHECK((line.status == keno::LineStatus::Added ||
                         line.status == keno::LineStatus::Present) == line.message.empty());
        if (line.status != keno::LineStatus::Error) {
            // A conflict must name a draw too; only an error may come without a usable index.
            KENO_FUZZ_CHECK(line.index >= 0 && line.index < keno::MaxDrawCount);
        }
    }
    // Faults past the first of each kind are counted, not listed.
    std::map<keno::FaultKind, int> listed;
    for (const keno::ImportLine& line : report.lines) {
        KENO_FUZZ_CHECK(
            (line.kind == keno::FaultKind::None) ==
            (line.status == keno::LineStatus::Added || line.status == keno::LineStatus::Present));
        ++listed[line.kind];
    }
    for (const auto& [kind, count] : report.unlisted) {
        // A kind may have unlisted faults only once its list is full. A kind never listed reads as
        // 0 here and fails, so the loop above must have counted every line first.
        KENO_FUZZ_CHECK(count > 0 && listed[kind] == keno::MaxListedPerKind);
        (kind == keno::FaultKind::Conflict ? conflicts : errors) += count;
    }
    // The totals cover listed and unlisted faults together: a full list of conflicts and 3
    // unlisted ones must report MaxListedPerKind + 3.
    KENO_FUZZ_CHECK(added == report.added && present == report.present &&
                    conflicts == report.conflicts && errors == report.errors);
    KENO_FUZZ_CHECK(!reportText.empty());
    // Whatever the bytes, every message is text.
    KENO_FUZZ_CHECK(keno::IsUtf8(reportText));

    keno::StoreError error;
    const std::optional<keno::DrawStore> imported = keno::ImportedStore(store, report, &error);
    KENO_FUZZ_CHECK(imported.has_value() == report.Clean());
    if (imported) {
        // The loader takes it back whole.
        const std::vector<std::uint8_t> bytes = imported->ToBytes();
        const std::optional<keno::DrawStore> reread = keno::DrawStore::FromBytes(bytes, &error);
        KENO_FUZZ_CHECK(reread.has_value());
        keno::fuzz::CheckAcceptedStore(*reread, bytes);
        // With replace none of the old draws stay; without it all 200 do. Lines already present
        // add nothing, so 3 added and 2 present give 203.
        const int kept = options.replace ? 0 : store.DrawCount();
        KENO_FUZZ_CHECK(imported->DrawCount() == kept + report.added);
        for (int i = 0; i < kept; ++i) {
            KENO_FUZZ_CHECK(imported->History(i) == store.History(i));
        }
        for (const keno::ImportLine& line : report.lines) {
            if (line.status == keno::LineStatus::Added) {
                // New draws go behind the kept ones and never into their places.
                KENO_FUZZ_CHECK(line.index >= kept && line.index < imported->DrawCount());
            }
        }
        // What the import makes, read back as a whole history, is the same store.
        const keno::ImportReport back = keno::ReadPublishedResults(
            keno::HistoryCsv(*imported), store, {keno::DateOrder::Iso, 0, true});
        // The order is named for this reading, so dates that fit both ways cannot hold it up.
        KENO_FUZZ_CHECK(back.Clean());
        const std::optional<keno::DrawStore> again = keno::ImportedStore(store, back, nullptr);
        KENO_FUZZ_CHECK(again && again->ToBytes() == imported->ToBytes());
    }
    return 0;
}
