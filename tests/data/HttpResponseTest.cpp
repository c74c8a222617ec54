// The framing of an HTTP answer: whole only where its Content-Length or its last chunk says
// so, however the bytes come in pieces and wherever the connection ends.
#include "data/HttpResponse.h"

#include <gtest/gtest.h>

#include <string>

namespace keno {
namespace {

using State = HttpResponseReader::State;
using Fault = HttpResponseReader::Fault;

// Kept small so that the cases over the limit stay short. They reach 1001 in different ways: a
// stated length, a chunk size of 3e9 in hex, two chunks of 500 and 501, and a body with no stated
// length.
constexpr qint64 MaxBody = 1000;

// Ends after the status line, so a case can add its own fields and the blank line. It must stay
// above Chunked and Cases, which are built from it: globals in one source file are initialized in
// the order they are defined.
const std::string Ok = "HTTP/1.1 200 OK\r\n";
// Ends with the blank line, so whatever a case adds is already body, beginning with a chunk size.
const std::string Chunked = Ok + "Transfer-Encoding: chunked\r\n\r\n";

// Open means Close is not called, so the framing alone must decide the outcome. Closed and Broken
// become Close(true) and Close(false), which matters for a body that runs to the end of the
// connection: an orderly close completes it, a broken one leaves it cut off.
enum class End { Open, Closed, Broken };

struct Case {
    const char* name;
    std::string bytes;
    End end;  // what the connection did after the bytes
    // What the reader must report once the bytes are fed and the connection has ended, however the
    // bytes were divided.
    State state;
    Fault fault;
    std::string body;
    // A part of the error text, searched for and not compared whole, so the rest of the message
    // may change.
    std::string words;  // in the error
};

// Chunk sizes are hex, and what follows a semicolon is ignored: "A ; y" announces the 10 bytes of
// " world, ok". Repeated lengths pass if they agree (5, 5 and 5) and fail if they differ (5 and
// 6). In the growing case 1f4 is 500 and fits, then 1f5 would bring the total to 1001, so the
// reader fails on that size line before the chunk's bytes come.
const Case Cases[] = {
    {"length", Ok + "Content-Length: 5\r\n\r\nhello", End::Open, State::Done, Fault::None, "hello",
     ""},
    {"bytes after the length are left", Ok + "Content-Length: 5\r\n\r\nhello, more", End::Closed,
     State::Done, Fault::None, "hello", ""},
    {"one length repeated", Ok + "Content-Length: 5, 5\r\nContent-Length: 5\r\n\r\nhello",
     End::Open, State::Done, Fault::None, "hello", ""},
    {"no body", Ok + "Content-Length: 0\r\n\r\n", End::Open, State::Done, Fault::None, "", ""},
    {"lines ending in LF alone", "HTTP/1.1 200 OK\nContent-Length: 2\n\nok", End::Open, State::Done,
     Fault::None, "ok", ""},
    {"an interim answer first",
     "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", End::Open,
     State::Done, Fault::None, "ok", ""},
    {"unchanged", "HTTP/1.1 304 Not Modified\r\nETag: \"v1\"\r\n\r\n", End::Open, State::Done,
     Fault::None, "", ""},
    {"cut short of its length", Ok + "Content-Length: 10\r\n\r\nhello", End::Closed, State::Failed,
     Fault::CutOff, "", "the body was cut off after 5 of 10 bytes"},
    {"chunks, extensions and trailer fields",
     Chunked + "5;name=x\r\nhello\r\nA ; y\r\n world, ok\r\n0\r\nExpires: never\r\n\r\n", End::Open,
     State::Done, Fault::None, "hello world, ok", ""},
    {"chunks with LF alone", Chunked + "5\nhello\n0\n\n", End::Open, State::Done, Fault::None,
     "hello", ""},
    {"cut inside a chunk", Chunked + "a\r\nhello", End::Closed, State::Failed, Fault::CutOff, "",
     "the body was cut off after 5 bytes, before its last chunk"},
    {"cut after a whole chunk", Chunked + "6\r\nhello\n\r\n", End::Closed, State::Failed,
     Fault::CutOff, "", "the body was cut off after 6 bytes, before its last chunk"},
    {"cut between a chunk and its line end", Chunked + "5\r\nhello\r", End::Closed, State::Failed,
     Fault::CutOff, "", "before its last chunk"},
    {"cut after the last chunk, before the end", Chunked + "5\r\nhello\r\n0\r\n", End::Closed,
     State::Failed, Fault::CutOff, "", "the body was cut off after 5 bytes"},
    {"chunks still coming", Chunked + "5\r\nhello\r\n", End::Open, State::Body, Fault::None,
     "hello", ""},
    {"to the end of the connection", "HTTP/1.0 200 OK\r\n\r\nhello", End::Closed, State::Done,
     Fault::None, "hello", ""},
    {"to a broken connection", "HTTP/1.0 200 OK\r\n\r\nhello", End::Broken, State::Failed,
     Fault::CutOff, "", "the body was cut off after 5 bytes"},
    {"no answer", "", End::Closed, State::Failed, Fault::CutOff, "",
     "the server closed the connection without an answer"},
    {"half a header", Ok + "Content-Le", End::Closed, State::Failed, Fault::CutOff, "",
     "before the end of the server's header"},
    {"not HTTP", "SSH-2.0-OpenSSH_9.2\r\n\r\n", End::Open, State::Failed, Fault::Malformed, "",
     "not HTTP/1.1"},
    {"HTTP/2", "HTTP/2 200\r\n\r\n", End::Open, State::Failed, Fault::Malformed, "",
     "not HTTP/1.1"},
    {"a field name with a space", Ok + "Content Length: 5\r\n\r\nhello", End::Open, State::Failed,
     Fault::Malformed, "", "header line"},
    {"two lengths", Ok + "Content-Length: 5\r\nContent-Length: 6\r\n\r\nhello", End::Open,
     State::Failed, Fault::Malformed, "", "gives its length as \"5, 6\""},
    {"a length that is not a number", Ok + "Content-Length: -5\r\n\r\n", End::Open, State::Failed,
     Fault::Malformed, "", "gives its length as \"-5\""},
    {"another transfer coding", Ok + "Transfer-Encoding: gzip, chunked\r\n\r\n", End::Open,
     State::Failed, Fault::Malformed, "", "transfer coding this program does not read (gzip"},
    {"a chunk size that is not hex", Chunked + "zz\r\nhello\r\n", End::Open, State::Failed,
     Fault::Malformed, "", "no valid size"},
    {"a chunk size of more digits than any size", Chunked + std::string(40, 'f') + "\r\n",
     End::Open, State::Failed, Fault::Malformed, "", "no valid size"},
    {"a chunk longer than its size", Chunked + "3\r\nhello\r\n0\r\n\r\n", End::Open, State::Failed,
     Fault::Malformed, "", "runs past its size"},
    {"a length over the most", Ok + "Content-Length: 1001\r\n\r\n", End::Open, State::Failed,
     Fault::TooBig, "", ""},
    {"a chunk over the most", Chunked + "3e9\r\n", End::Open, State::Failed, Fault::TooBig, "", ""},
    {"chunks that grow over the most", Chunked + "1f4\r\n" + std::string(500, 'x') + "\r\n1f5\r\n",
     End::Open, State::Failed, Fault::TooBig, "", ""},
    {"a body to the end over the most", "HTTP/1.0 200 OK\r\n\r\n" + std::string(1001, 'x'),
     End::Open, State::Failed, Fault::TooBig, "", ""},
    {"a chunk size line past the longest", Chunked + "5;" + std::string(5000, 'x'), End::Open,
     State::Failed, Fault::Malformed, "", "longer than 4096 bytes"},
};

// Feeds the bytes in pieces of `piece` bytes (all at once for 0), then ends the connection.
HttpResponseReader Read(const Case& c, size_t piece, size_t first = 0) {
    HttpResponseReader reader(MaxBody);
    // The reader is fed views into this array, which is gone once Read returns. Expect asks for
    // the body after that, so the reader has to hold its own copy.
    const QByteArray bytes = QByteArray::fromStdString(c.bytes);
    qsizetype at = 0;
    // A first piece of its own length lets a case be split in two at a chosen place: with first 3
    // and piece 0, a 20-byte answer arrives as 3 bytes and then 17.
    if (first > 0) {
        reader.Feed(QByteArrayView(bytes).first(static_cast<qsizetype>(first)));
        at = static_cast<qsizetype>(first);
    }
    // The step is zero just when there are no bytes at all, and then the loop below does not run,
    // so it cannot spin in place.
    const qsizetype step = piece == 0 ? bytes.size() : static_cast<qsizetype>(piece);
    // Feeding goes on even after the reader is done or has failed, so later bytes must not change
    // its result.
    while (at < bytes.size()) {
        reader.Feed(QByteArrayView(bytes).sliced(at, std::min(step, bytes.size() - at)));
        at += step;
    }
    // The end of the connection comes after the last byte, as it would on a socket; closing
    // earlier would turn whole answers into cut-off ones.
    if (c.end != End::Open) {
        reader.Close(c.end == End::Closed);
    }
    return reader;
}

// The error text is printed with a mismatch, because a wrong state seldom explains itself.
void Expect(const Case& c, const HttpResponseReader& reader) {
    EXPECT_EQ(reader.state(), c.state) << reader.Error().toStdString();
    EXPECT_EQ(reader.fault(), c.fault);
    EXPECT_EQ(reader.Body().toStdString(), c.body);
    EXPECT_NE(reader.Error().toStdString().find(c.words), std::string::npos)
        << reader.Error().toStdString();
}

// Runs the cases whole, byte by byte and split in two, expecting the same result. A reader that
// takes a line end, chunk size or field name to arrive in one piece passes the first run and fails
// the others.
TEST(HttpResponse, AnAnswerIsWholeOnlyWhereItsFramingSaysSoInAnyPieces) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        Expect(c, Read(c, 0));
        {
            // The braces end this trace before the split runs, which would otherwise carry it in
            // their messages.
            SCOPED_TRACE("a byte at a time");
            Expect(c, Read(c, 1));
        }
        // Split in two at every place (the long cases at a few).
        const size_t stride = c.bytes.size() > 600 ? 97 : 1;
        // The split is the length of the first piece and stays below the full size, so neither
        // piece is empty. An answer of 1,020 bytes is split at 1, 98, 195 and so on up to 971.
        for (size_t split = 1; split < c.bytes.size(); split += stride) {
            SCOPED_TRACE("split at " + std::to_string(split));
            Expect(c, Read(c, 0, split));
        }
    }
}

TEST(HttpResponse, TheHeaderIsReadAsTheServerWroteIt) {
    HttpResponseReader reader(MaxBody);
    // One answer with several things to get right: an escape character in the reason, a field
    // continued on an indented line, the same field again in another case, and a length field in
    // lower case.
    reader.Feed(
        "HTTP/1.1 404 Not \x1b[31mFound\r\nETag: \"v2\"\r\nX-Note: one\r\n  two\r\n"
        "x-note: three\r\ncontent-length: 3\r\n\r\nno!");
    ASSERT_EQ(reader.state(), State::Done) << reader.Error().toStdString();
    EXPECT_EQ(reader.Status(), 404);
    EXPECT_EQ(reader.Reason(), "Not ?[31mFound") << "control characters are not echoed";
    EXPECT_EQ(reader.Field("etag"), "\"v2\"");
    // The continued line joins with one space, and the repeated field is added after a comma, in
    // the order received.
    EXPECT_EQ(reader.Field("X-NOTE"), "one two, three");
    EXPECT_EQ(reader.Field("Location"), "");
    EXPECT_EQ(reader.Length(), 3);
    EXPECT_EQ(reader.TakeBody(), "no!");

    // No reason at all, and a chunked answer has no length.
    HttpResponseReader bare(MaxBody);
    // The coding is written with a capital C and must still be recognized. The header is complete
    // but no chunk has come, so the reader waits in Body.
    bare.Feed("HTTP/1.1 200\r\nTransfer-Encoding: Chunked\r\n\r\n");
    EXPECT_EQ(bare.state(), State::Body);
    EXPECT_EQ(bare.Reason(), "");
    // -1 keeps an unstated length apart from a stated length of 0.
    EXPECT_EQ(bare.Length(), -1);

    // A header past 64 KiB, fed as it comes, is not waited on for ever.
    HttpResponseReader endless(MaxBody);
    endless.Feed(QByteArray::fromStdString(Ok));
    const QByteArray field = "X-Filler: " + QByteArray(1000, 'x') + "\r\n";
    // A field is 1,012 bytes, so with the 17-byte status line the 65th brings the header to
    // 65,797, past 65,536. The bound of 70 ends the loop even if the reader does not fail, and the
    // state check then reports it.
    for (int i = 0; i < 70 && endless.state() == State::Head; ++i) {
        endless.Feed(field);
    }
    EXPECT_EQ(endless.state(), State::Failed);
    EXPECT_EQ(endless.Error(), "the server's header is longer than 64 KiB");
}

}  // namespace
}  // namespace keno
