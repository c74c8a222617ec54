// One HTTP/1.1 answer read as its bytes arrive, for the downloads of results: the status line
// and the header fields, then a body framed by its Content-Length, by chunks up to the last
// one, or by the end of the connection. The body is whole only where that framing says so,
// whatever the connection does.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>
#include <utility>

namespace keno {

// Bytes from a server as text a message may show: Latin-1, each control character as '?'.
QString PrintableText(QByteArrayView bytes);

class HttpResponseReader {
  public:
    enum class State {
        Head,    // the header fields not yet all there
        Body,    // the header read, the body coming
        Done,    // the whole answer
        Failed,  // Fault() and Error() say why
    };
    enum class Fault {
        None,
        Malformed,  // not an answer this reader can frame
        CutOff,     // the connection ended before the answer's end
        TooBig,     // a body over the most bytes taken, announced or received
    };

    // maxBody: the most body bytes taken.
    explicit HttpResponseReader(qint64 maxBody);

    // Reads the bytes that came next; bytes after the end of the answer are left unread.
    State Feed(QByteArrayView bytes);
    // The connection ended: an orderly end finishes a body that runs to the end of the
    // connection; a broken connection or any other body unfinished is cut off.
    State Close(bool orderly = true);

    State state() const { return state_; }
    Fault fault() const { return fault_; }
    const QString& Error() const { return error_; }
    int Status() const { return status_; }  // 0 before the status line
    QString Reason() const { return PrintableText(reason_); }
    // The value of a header field named in any case, repeated fields joined by ", ";
    // empty when the answer has none.
    QByteArray Field(QByteArrayView name) const;
    // The body's length as the header gave it; -1 for chunks or a body to the end.
    qint64 Length() const { return framing_ == Framing::Length ? length_ : -1; }
    const QByteArray& Body() const { return body_; }
    QByteArray TakeBody() { return std::exchange(body_, {}); }

  private:
    enum class Framing { None, Length, Chunked, UntilClose };
    enum class ChunkPart { Size, Data, DataEnd, Trailer };

    bool ReadHead();
    bool TakeHead(QByteArrayView head);
    bool ReadBody();
    bool ReadChunks();
    // The next line of pending_ from at, without its CR LF (or LF); false when it has not
    // all come (or fails the answer when it runs past the longest line taken).
    bool NextLine(QByteArrayView* line);
    bool Take(qint64 count);
    bool Fail(Fault fault, const QString& why);

    qint64 maxBody_;
    State state_ = State::Head;
    Fault fault_ = Fault::None;
    QString error_;
    bool anyBytes_ = false;
    QByteArray pending_;  // bytes not yet read, from at_ on
    qsizetype at_ = 0;
    qsizetype headScanned_ = 0;  // bytes from at_ on with no end of the header in them
    int status_ = 0;
    QByteArray reason_;
    QList<QPair<QByteArray, QByteArray>> fields_;
    Framing framing_ = Framing::None;
    qint64 length_ = -1;
    ChunkPart chunk_ = ChunkPart::Size;
    qint64 chunkLeft_ = 0;
    qsizetype trailerBytes_ = 0;
    QByteArray body_;
};

}  // namespace keno
