// Any text given to the published-results importer, with options picked by the first
// byte: the report's counts agree with its lines, a clean report gives a store that the
// loader reads back whole with the old draws kept, and that store written out as CSV and
// read back with replace gives the same history.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/DrawStore.h"
#include "data/PublishedResults.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/StoreChecks.h"

namespace {

using namespace keno;

// Bits 0-1 the date order, bits 2-4 the delimiter (0 or above 4: found from the text),
// bit 5 replace.
ImportOptions OptionsOf(std::uint8_t byte) {
    ImportOptions options;
    const int order = byte & 3;
    options.dateOrder = order == 1 ? DateOrder::Dmy : order == 2 ? DateOrder::Mdy : DateOrder::Iso;
    constexpr char Delimiters[] = {0, ',', ';', '\t', ' '};
    const int delimiter = (byte >> 2) & 7;
    options.delimiter = delimiter < 5 ? Delimiters[delimiter] : 0;
    options.replace = (byte & 32) != 0;
    return options;
}

void CheckCounts(const ImportReport& report) {
    int added = 0, present = 0, conflicts = 0, errors = 0;
    for (const ImportLine& line : report.lines) {
        added += line.status == LineStatus::Added ? 1 : 0;
        present += line.status == LineStatus::Present ? 1 : 0;
        conflicts += line.status == LineStatus::Conflict ? 1 : 0;
        errors += line.status == LineStatus::Error ? 1 : 0;
        KENO_FUZZ_CHECK(line.line >= 0);
        if (line.status == LineStatus::Conflict || line.status == LineStatus::Error) {
            KENO_FUZZ_CHECK(!line.message.empty());
        }
    }
    KENO_FUZZ_CHECK(added == report.added && present == report.present &&
                    conflicts == report.conflicts && errors == report.errors);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const DrawStore& store = DrawStore::BuiltIn();
    const ImportOptions options = OptionsOf(data[0]);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const ImportReport report = ReadPublishedResults(text, store, options);
    CheckCounts(report);
    KENO_FUZZ_CHECK(!ImportReportText(report, false).empty());
    if (!report.Clean()) {
        return 0;
    }

    StoreError error;
    const std::optional<DrawStore> imported = ImportedStore(store, report, &error);
    if (!imported) {
        KENO_FUZZ_CHECK(!error.message.empty());
        return 0;
    }
    const std::vector<std::uint8_t> bytes = imported->ToBytes();
    const std::optional<DrawStore> reread = DrawStore::FromBytes(bytes, &error);
    KENO_FUZZ_CHECK(reread.has_value());
    fuzz::CheckAcceptedStore(*reread, bytes);
    if (!options.replace) {
        KENO_FUZZ_CHECK(imported->DrawCount() == store.DrawCount() + report.added);
        for (int i = 0; i < store.DrawCount(); ++i) {
            KENO_FUZZ_CHECK(imported->History(i) == store.History(i));
        }
    }

    // The export reads back as the same history.
    const std::string csv = HistoryCsv(*imported);
    ImportOptions back;
    back.replace = true;
    const ImportReport again = ReadPublishedResults(csv, store, back);
    KENO_FUZZ_CHECK(again.Clean());
    const std::optional<DrawStore> same = ImportedStore(store, again, &error);
    KENO_FUZZ_CHECK(same.has_value() && same->DrawCount() == imported->DrawCount());
    for (int i = 0; i < imported->DrawCount(); ++i) {
        KENO_FUZZ_CHECK(same->History(i) == imported->History(i));
    }
    return 0;
}
