/*
 * Keeps a list of drawing calls in the order they are made and paints nothing itself. The drawing
 * methods go through Log, some by way of LogPen, and add one entry holding their arguments and the
 * text colours then in force. CallsOf and Texts read the list back, as entries of one kind or as
 * plain strings.
 */
#include "framework/RecordingDeviceContext.h"

#include <utility>

namespace keno {

// Every call carries the text colours in force when it was made.
RecordingDeviceContext::Call& RecordingDeviceContext::Log(Op op, int a, int b, int c, int d,
                                                          Rgb colour) {
    // Value-initialised, so fields that a kind of call does not use hold zero or empty values.
    Call call{};
    call.op = op;
    call.a = a;
    call.b = b;
    call.c = c;
    call.d = d;
    call.colour = colour;
    call.textColour = text_;
    call.bkColour = bk_;
    calls_.push_back(std::move(call));
    // The reference lets the caller fill in the extra fields, such as text or picture, of the
    // entry just added; use it before the next call is logged.
    return calls_.back();
}

RecordingDeviceContext::Call& RecordingDeviceContext::LogPen(Op op, int a, int b, int c, int d,
                                                             int penStyle, int penWidth,
                                                             Rgb colour) {
    Call& call = Log(op, a, b, c, d, colour);
    call.penStyle = penStyle;
    call.penWidth = penWidth;
    return call;
}

void RecordingDeviceContext::SetTextColor(Rgb colour) {
    // Stored before logging, so the entry for the change already shows the new colour as its
    // textColour.
    text_ = colour;
    Log(Op::SetTextColor, 0, 0, 0, 0, colour);
}

void RecordingDeviceContext::SetBkColor(Rgb colour) {
    bk_ = colour;
    Log(Op::SetBkColor, 0, 0, 0, 0, colour);
}

void RecordingDeviceContext::TextOut(int x, int y, std::string_view text) {
    // The text is copied into the entry, since the view may refer to characters that are gone when
    // the list is read.
    Log(Op::TextOut, x, y, 0, 0, text_).text = std::string(text);
}

void RecordingDeviceContext::DrawLine(int x1, int y1, int x2, int y2, int penStyle, int penWidth,
                                      Rgb colour) {
    LogPen(Op::Line, x1, y1, x2, y2, penStyle, penWidth, colour);
}

void RecordingDeviceContext::DrawFilledBox(int left, int top, int right, int bottom, int penWidth,
                                           Rgb colour) {
    // The caller gives no pen style for a box, so the entry records a solid pen.
    LogPen(Op::FilledBox, left, top, right, bottom, PenSolid, penWidth, colour);
}

void RecordingDeviceContext::DrawBoxOutline(int x1, int y1, int x2, int y2, int penWidth,
                                            Rgb colour) {
    LogPen(Op::BoxOutline, x1, y1, x2, y2, PenSolid, penWidth, colour);
}

void RecordingDeviceContext::DrawPicture(Picture picture, int x, int y) {
    Log(Op::Picture, x, y, 0, 0, Rgb{}).picture = picture;
}

// Returns copies in drawing order; calls logged later do not change a result already taken.
std::vector<RecordingDeviceContext::Call> RecordingDeviceContext::CallsOf(Op op) const {
    std::vector<Call> out;
    for (const Call& call : calls_) {
        if (call.op == op) {
            out.push_back(call);
        }
    }
    return out;
}

std::vector<std::string> RecordingDeviceContext::Texts() const {
    std::vector<std::string> out;
    for (const Call& call : calls_) {
        if (call.op == Op::TextOut) {
            // Position, then text: TextOut(10, 20, "Keno") reads back as "10,20:Keno".
            out.push_back(std::to_string(call.a) + "," + std::to_string(call.b) + ":" + call.text);
        }
    }
    return out;
}

}  // namespace keno
