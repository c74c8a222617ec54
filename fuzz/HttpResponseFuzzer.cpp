// Fuzzes the framing of an HTTP answer: however the bytes come in pieces, the reader ends the
// same way, never takes more than its most, and calls a body whole only as its framing says.
#include <cstddef>
#include <cstdint>

#include "data/HttpResponse.h"
#include "fuzz/FuzzCheck.h"

namespace {

constexpr qint64 MaxBody = 4096;

// The first byte: the size of the pieces (1..64) and how the connection ends (orderly or
// broken); the rest: the bytes from the server.
keno::HttpResponseReader Read(QByteArrayView bytes, qsizetype piece, bool orderly) {
    keno::HttpResponseReader reader(MaxBody);
    for (qsizetype at = 0; at < bytes.size(); at += piece) {
        reader.Feed(bytes.sliced(at, std::min(piece, bytes.size() - at)));
    }
    reader.Close(orderly);
    return reader;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const QByteArrayView bytes(reinterpret_cast<const char*>(data) + 1,
                               static_cast<qsizetype>(size - 1));
    const qsizetype piece = data[0] % 64 + 1;
    const bool orderly = (data[0] & 0x40) == 0;
    const keno::HttpResponseReader whole = Read(bytes, bytes.size() + 1, orderly);
    const keno::HttpResponseReader pieces = Read(bytes, piece, orderly);
    KENO_FUZZ_CHECK(whole.state() == pieces.state());
    KENO_FUZZ_CHECK(whole.fault() == pieces.fault());
    KENO_FUZZ_CHECK(whole.Error() == pieces.Error());
    KENO_FUZZ_CHECK(whole.Status() == pieces.Status());
    KENO_FUZZ_CHECK(whole.Body() == pieces.Body());
    // Closed, the reader has either the whole answer or a reason.
    KENO_FUZZ_CHECK(whole.state() == keno::HttpResponseReader::State::Done ||
                    whole.state() == keno::HttpResponseReader::State::Failed);
    KENO_FUZZ_CHECK(whole.Body().size() <= MaxBody);
    if (whole.state() == keno::HttpResponseReader::State::Failed) {
        KENO_FUZZ_CHECK(whole.Body().isEmpty() && !whole.Error().isEmpty());
    } else if (whole.Length() >= 0) {
        KENO_FUZZ_CHECK(whole.Body().size() == whole.Length());
    }
    return 0;
}
