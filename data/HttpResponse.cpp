// One HTTP/1.1 answer read as its bytes arrive, framed as the protocol frames it.
#include "data/HttpResponse.h"

#include <QByteArrayList>
#include <algorithm>
#include <string_view>
#include <utility>

#include "data/Text.h"

namespace keno {

namespace {

// Far more than any server's header; a longer one is not an answer.
constexpr qsizetype MaxHeadBytes = 64 * 1024;
// The longest line of a chunk's size (with its extensions) or of a trailer field.
constexpr qsizetype MaxLineBytes = 4096;
// Up to 2^60: past any body taken, short of an overflow.
constexpr int MaxSizeDigits = 15;

// Line ends are left out on purpose: WithoutCr and the searches for LF deal with those.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Takes off one CR at most, so a line ended by a bare LF passes unchanged.
QByteArrayView WithoutCr(QByteArrayView line) {
    return line.endsWith('\r') ? line.chopped(1) : line;
}

// A length written as digits only, at most 18 of them, or -1.
qint64 LengthValue(QByteArrayView text) {
    // Eighteen digits stay below 10^18, which a qint64 holds. Leading zeros count towards the
    // limit too.
    if (text.size() > 18) {
        return -1;
    }
    return ParseWholeNumber<qint64>(
               std::string_view(text.data(), static_cast<std::size_t>(text.size())), 0)
        .value_or(-1);
}

}  // namespace

QString PrintableText(QByteArrayView bytes) {
    // Latin-1 maps each byte to one character, so no sequence of bytes can fail to convert.
    QString text = QString::fromLatin1(bytes);
    for (QChar& c : text) {
        if (!c.isPrint()) {
            c = u'?';
        }
    }
    return text;
}

HttpResponseReader::HttpResponseReader(qint64 maxBody) : maxBody_(maxBody) {}

// Takes pieces cut at any point: what cannot be read yet waits in pending_ for the next call. One
// call may finish the header and go straight on to the body bytes behind it. Once Done or Failed,
// further bytes change nothing.
HttpResponseReader::State HttpResponseReader::Feed(QByteArrayView bytes) {
    if (state_ == State::Done || state_ == State::Failed) {
        return state_;
    }
    anyBytes_ = anyBytes_ || !bytes.isEmpty();
    // Drops what earlier calls read, so pending_ starts at the first unread byte. headScanned_
    // counts from at_ and so still holds, but a view into pending_ from an earlier call does not.
    pending_.remove(0, at_);
    at_ = 0;
    pending_.append(bytes);
    // ReadHead gives true only after an interim answer, when another header has to follow; the
    // loop reads several of them from one piece.
    while (state_ == State::Head && ReadHead()) {
    }
    if (state_ == State::Body) {
        ReadBody();
    }
    return state_;
}

HttpResponseReader::State HttpResponseReader::Close(bool orderly) {
    switch (state_) {
        case State::Done:
        case State::Failed:
            return state_;
        case State::Head:
            Fail(Fault::CutOff, anyBytes_
                                    ? "the connection closed before the end of the server's header"
                                    : "the server closed the connection without an answer");
            return state_;
        case State::Body:
            break;
    }
    const QString received = QString::number(body_.size());
    switch (framing_) {
        // The one framing in which the close itself marks the end, so only here can an orderly end
        // make the answer whole.
        case Framing::UntilClose:
            if (orderly) {
                state_ = State::Done;
            } else {
                Fail(Fault::CutOff, "the body was cut off after " + received + " bytes");
            }
            break;
        // A body that had reached its length would already be Done through ReadBody, so one still
        // open here is short.
        case Framing::Length:
            Fail(Fault::CutOff,
                 QString("the body was cut off after %1 of %2 bytes").arg(received).arg(length_));
            break;
        // None does not come here in the Body state, as TakeHead sets it together with Done; it is
        // listed to complete the switch.
        case Framing::Chunked:
        case Framing::None:
            Fail(Fault::CutOff,
                 "the body was cut off after " + received + " bytes, before its last chunk");
            break;
    }
    return state_;
}

// Values are joined in the order they arrived, so two Content-Length fields of 10 come back as
// "10, 10", which TakeHead splits again.
QByteArray HttpResponseReader::Field(QByteArrayView name) const {
    QByteArrayList values;
    for (const auto& [field, value] : fields_) {
        if (QByteArrayView(field).compare(name, Qt::CaseInsensitive) == 0) {
            values << value;
        }
    }
    return values.join(", ");
}

// Looks for the end of the header and passes what stands before it to TakeHead. False does not
// mean failure alone: it also means that more bytes are needed or that the final header has been
// read, and state_ tells which.
bool HttpResponseReader::ReadHead() {
    // The blank line that ends the header: CR LF CR LF, or LF LF from a lax server.
    const QByteArrayView rest = QByteArrayView(pending_).sliced(at_);
    qsizetype end = -1;
    qsizetype blank = 0;
    // Bytes looked through before are not looked through again, but for the last two.
    for (qsizetype i = rest.indexOf('\n', std::max<qsizetype>(0, headScanned_ - 2));
         i >= 0 && i + 1 < rest.size(); i = rest.indexOf('\n', i + 1)) {
        if (rest[i + 1] == '\n') {
            end = i;
            blank = 1;
            break;
        }
        if (rest[i + 1] == '\r' && i + 2 < rest.size() && rest[i + 2] == '\n') {
            end = i;
            blank = 2;
            break;
        }
    }
    if (end < 0) {
        // The next search steps back two bytes because a piece may end inside the blank line.
        // After "A: b", CR LF CR, seven bytes are scanned and the search resumes at 5, the LF.
        headScanned_ = rest.size();
        // Tested while the end is still missing, so a header that never ends cannot make pending_
        // grow on and on.
        if (rest.size() > MaxHeadBytes) {
            Fail(Fault::Malformed, "the server's header is longer than 64 KiB");
        }
        return false;
    }
    if (end > MaxHeadBytes) {
        return Fail(Fault::Malformed, "the server's header is longer than 64 KiB");
    }
    const QByteArrayView head = rest.first(end);
    // Skips the header, the LF that closes its last line and the one or two bytes of the blank
    // line. head remains a view into pending_, so TakeHead copies whatever it keeps.
    at_ += end + 1 + blank;
    headScanned_ = 0;
    return TakeHead(head);
}

// Reads the status line and the fields, then chooses the framing in a fixed order: no body by
// status, chunks, a stated length, and otherwise the end of the connection. True asks ReadHead's
// caller for another header.
bool HttpResponseReader::TakeHead(QByteArrayView head) {
    // Cleared for each header, so fields of an interim answer cannot mix with those of the real
    // one.
    status_ = 0;
    reason_.clear();
    fields_.clear();
    qsizetype lineEnd = head.indexOf('\n');
    const QByteArrayView status = WithoutCr(lineEnd < 0 ? head : head.first(lineEnd));
    // HTTP/1.x, a space, three digits, then a space and the reason (which may be empty) or
    // nothing at all.
    const bool statusLine = status.size() >= 12 && status.startsWith("HTTP/1.") &&
                            IsDigit(status[7]) && status[8] == ' ' &&
                            std::all_of(status.begin() + 9, status.begin() + 12, IsDigit) &&
                            (status.size() == 12 || status[12] == ' ');
    // The second test refuses codes 000 to 099, which are three digits but no status.
    if (!statusLine || status[9] == '0') {
        return Fail(Fault::Malformed, "the server's answer is not HTTP/1.1");
    }
    status_ = static_cast<int>(LengthValue(status.sliced(9, 3)));
    reason_ = status.size() > 13 ? status.sliced(13).toByteArray() : QByteArray();
    while (lineEnd >= 0) {
        const qsizetype start = lineEnd + 1;
        lineEnd = head.indexOf('\n', start);
        const QByteArrayView line =
            WithoutCr(lineEnd < 0 ? head.sliced(start) : head.sliced(start, lineEnd - start));
        // A folded line with no field before it falls through to the checks below and is refused
        // there.
        if (!line.isEmpty() && IsBlank(line.front()) && !fields_.isEmpty()) {
            // A field folded onto the next line: one value.
            fields_.back().second += ' ' + line.trimmed().toByteArray();
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        // A blank before the colon, as in "Content-Length : 5", is refused: kept as it stands, the
        // name would not match in Field and the length would be missed.
        if (colon <= 0 || std::any_of(line.begin(), line.begin() + colon, IsBlank)) {
            return Fail(Fault::Malformed, "a header line of the server's answer is malformed");
        }
        fields_.append(
            {line.first(colon).toByteArray(), line.sliced(colon + 1).trimmed().toByteArray()});
    }

    if (status_ < 200) {
        if (status_ == 101) {
            return Fail(Fault::Malformed, "the server switched to another protocol");
        }
        return true;  // an interim answer (100 Continue, 103 Early Hints): the real one follows
    }
    // These two statuses carry no body whatever their fields say, so a Content-Length here must
    // not make the reader wait.
    if (status_ == 204 || status_ == 304) {
        framing_ = Framing::None;
        state_ = State::Done;
        return false;
    }
    const QByteArray coding = Field("Transfer-Encoding");
    const QByteArray length = Field("Content-Length");
    // Chunks go before a length: when both fields are present, Content-Length is not looked at.
    if (!coding.isEmpty()) {
        // Chunks alone: no other transfer coding was asked for.
        if (coding.trimmed().compare("chunked", Qt::CaseInsensitive) != 0) {
            return Fail(Fault::Malformed,
                        "the body comes in a transfer coding this program does not read (" +
                            PrintableText(coding) + ")");
        }
        framing_ = Framing::Chunked;
        chunk_ = ChunkPart::Size;
    } else if (!length.isEmpty()) {
        // One length, however often it is repeated.
        qint64 value = -1;
        for (const QByteArray& part : length.split(',')) {
            const qint64 one = LengthValue(part.trimmed());
            // "10, 10" passes as 10, while "10, 11" fails on its second part, since two lengths
            // would put the end of the body in two places.
            if (one < 0 || (value >= 0 && one != value)) {
                return Fail(Fault::Malformed, "the server's answer gives its length as \"" +
                                                  PrintableText(length) + "\"");
            }
            value = one;
        }
        // An announced size over the limit fails at once, before any of the body is stored.
        if (value > maxBody_) {
            return Fail(Fault::TooBig, "the body is " + QString::number(value) + " bytes");
        }
        framing_ = Framing::Length;
        length_ = value;
    } else {
        framing_ = Framing::UntilClose;
    }
    state_ = framing_ == Framing::Length && length_ == 0 ? State::Done : State::Body;
    return false;
}

// Feed ignores the result and goes by state_, which the steps below set when the body ends or
// fails.
bool HttpResponseReader::ReadBody() {
    const qint64 available = pending_.size() - at_;
    switch (framing_) {
        case Framing::Length:
            // Takes no more than the length still lacks, so bytes behind the answer stay in
            // pending_.
            Take(std::min(available, length_ - body_.size()));
            if (body_.size() == length_) {
                state_ = State::Done;
            }
            return true;
        case Framing::UntilClose:
            // The sum is tested before the copy, so body_ does not pass maxBody_ even for a
            // moment.
            if (body_.size() + available > maxBody_) {
                return Fail(Fault::TooBig,
                            "the body is over " + QString::number(maxBody_) + " bytes");
            }
            return Take(available);
        case Framing::Chunked:
            return ReadChunks();
        case Framing::None:
            break;
    }
    return true;
}

// Works through the parts until the bytes run out or the answer ends; chunk_ and chunkLeft_ keep
// the place between calls. A body of 5, "hello" and 0 goes through Size, Data, DataEnd, Size and
// Trailer.
bool HttpResponseReader::ReadChunks() {
    QByteArrayView line;
    for (;;) {
        const qint64 available = pending_.size() - at_;
        switch (chunk_) {
            case ChunkPart::Size: {
                if (!NextLine(&line)) {
                    return false;
                }
                // Hex digits, then maybe spaces and extensions after a ';', which say nothing
                // this reader needs.
                qint64 size = 0;
                qsizetype digits = 0;
                // "1a" gives 1 * 16 + 10 = 26. Digits past the fifteenth are counted but not
                // added, so size cannot overflow and the count then refuses the line.
                for (; digits < line.size() && HexDigitValue(line[digits]) >= 0; ++digits) {
                    if (digits < MaxSizeDigits) {
                        size = size * 16 + HexDigitValue(line[digits]);
                    }
                }
                qsizetype after = digits;
                while (after < line.size() && IsBlank(line[after])) {
                    ++after;
                }
                if (digits == 0 || digits > MaxSizeDigits ||
                    (after < line.size() && line[after] != ';')) {
                    return Fail(Fault::Malformed, "a chunk of the body has no valid size");
                }
                // Written as a subtraction so that a huge size cannot overflow a sum; the chunk is
                // refused on its size line, before its data.
                if (size > maxBody_ - body_.size()) {
                    return Fail(Fault::TooBig,
                                "a chunk of the body is " + QString::number(size) + " bytes");
                }
                chunkLeft_ = size;
                chunk_ = size == 0 ? ChunkPart::Trailer : ChunkPart::Data;
                break;
            }
            case ChunkPart::Data: {
                const qint64 count = std::min(available, chunkLeft_);
                if (count == 0) {
                    return false;
                }
                Take(count);
                chunkLeft_ -= count;
                if (chunkLeft_ > 0) {
                    return false;
                }
                chunk_ = ChunkPart::DataEnd;
                break;
            }
            case ChunkPart::DataEnd: {
                // A chunk's data ends with CR LF (or LF).
                const char* next = pending_.constData() + at_;
                // A lone CR may be the first half of CR LF, so it waits. Past this test a CR has a
                // byte behind it for the next line to look at.
                if (available == 0 || (available == 1 && next[0] == '\r')) {
                    return false;
                }
                const qsizetype end =
                    next[0] == '\n' ? 1 : (next[0] == '\r' && next[1] == '\n' ? 2 : 0);
                if (end == 0) {
                    return Fail(Fault::Malformed, "a chunk of the body runs past its size");
                }
                at_ += end;
                chunk_ = ChunkPart::Size;
                break;
            }
            case ChunkPart::Trailer:
                // Fields after the last chunk, until a blank line: the end of the answer.
                if (!NextLine(&line)) {
                    return false;
                }
                // NextLine limits each line and this sum limits them together; the trailer fields
                // themselves are not kept.
                trailerBytes_ += line.size();
                if (trailerBytes_ > MaxHeadBytes) {
                    return Fail(Fault::Malformed,
                                "the fields after the body's last chunk are longer than 64 KiB");
                }
                if (line.isEmpty()) {
                    state_ = State::Done;
                    return true;
                }
                break;
        }
    }
}

bool HttpResponseReader::NextLine(QByteArrayView* line) {
    const QByteArrayView rest = QByteArrayView(pending_).sliced(at_);
    const qsizetype end = rest.indexOf('\n');
    // Catches both a line that ended too late and one that has no end yet but is already too long.
    // Otherwise false leaves state_ alone and only means to wait.
    if (end < 0 || end > MaxLineBytes) {
        if (end > MaxLineBytes || rest.size() > MaxLineBytes) {
            Fail(Fault::Malformed, "a line of the body's chunks is longer than 4096 bytes");
        }
        return false;
    }
    *line = WithoutCr(rest.first(end));
    at_ += end + 1;
    return true;
}

// count must not exceed the unread bytes; the callers see to that. The result is constant so that
// ReadBody can return it directly.
bool HttpResponseReader::Take(qint64 count) {
    body_.append(pending_.constData() + at_, count);
    at_ += count;
    return true;
}

// Throws away the partial body, so Body() cannot hand out half an answer, while the status and
// fields stay readable. It returns false so that callers can fail and return in one statement.
// Views into pending_ end here.
bool HttpResponseReader::Fail(Fault fault, const QString& why) {
    state_ = State::Failed;
    fault_ = fault;
    error_ = why;
    body_.clear();
    pending_.clear();
    at_ = 0;
    return false;
}

}  // namespace keno
