// A device context that logs its calls as readable lines.
#include "framework/core/RecordingDeviceContext.h"

#include <utility>

namespace keno {

// Every call carries the text colours in force when it was made.
RecordingDeviceContext::Call& RecordingDeviceContext::Log(Op op, int a, int b, int c, int d,
                                                          Rgb colour) {
    // Value-initialised, so the fields an operation does not use keep their defaults.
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
    // Callers fill in the remaining fields through this reference at once, before another call is
    // appended.
    return calls_.back();
}

RecordingDeviceContext::Call& RecordingDeviceContext::LogPen(Op op, int a, int b, int c, int d,
                                                             int penStyle, int penWidth,
                                                             Rgb colour) {
    // Adds the pen to an entry Log has already stored, so the reference matters here: a copy would
    // lose both values.
    Call& call = Log(op, a, b, c, d, colour);
    call.penStyle = penStyle;
    call.penWidth = penWidth;
    return call;
}

void RecordingDeviceContext::SetTextColor(Rgb colour) {
    // Stored before logging, so the entry for the change already carries the new colour as its
    // text colour.
    text_ = colour;
    Log(Op::SetTextColor, 0, 0, 0, 0, colour);
}

void RecordingDeviceContext::SetBkColor(Rgb colour) {
    // The same order as for the text colour: the entry shows the new background.
    bk_ = colour;
    Log(Op::SetBkColor, 0, 0, 0, 0, colour);
}

void RecordingDeviceContext::TextOut(int x, int y, std::string_view text) {
    // The text is copied into the entry, because the caller's view may not outlive this call.
    Log(Op::TextOut, x, y, 0, 0, text_).text = std::string(text);
}

void RecordingDeviceContext::DrawLine(int x1, int y1, int x2, int y2, int penStyle, int penWidth,
                                      Rgb colour) {
    LogPen(Op::Line, x1, y1, x2, y2, penStyle, penWidth, colour);
}

void RecordingDeviceContext::DrawFilledBox(int left, int top, int right, int bottom, int penWidth,
                                           Rgb colour) {
    // The box calls have no style parameter, so a solid pen is recorded.
    LogPen(Op::FilledBox, left, top, right, bottom, PenSolid, penWidth, colour);
}

void RecordingDeviceContext::DrawBoxOutline(int x1, int y1, int x2, int y2, int penWidth,
                                            Rgb colour) {
    LogPen(Op::BoxOutline, x1, y1, x2, y2, PenSolid, penWidth, colour);
}

void RecordingDeviceContext::DrawPicture(Picture picture, int x, int y) {
    // A picture has no colour of its own; the default Rgb, which is black, only fills the field.
    Log(Op::Picture, x, y, 0, 0, Rgb{}).picture = picture;
}

// Returns copies in the order they were made, so the result does not change as more calls are
// recorded.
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
            // Position and text only, without colours: "Draw" written at 10, 20 becomes
            // "10,20:Draw".
            out.push_back(std::to_string(call.a) + "," + std::to_string(call.b) + ":" + call.text);
        }
    }
    return out;
}

std::vector<std::string> RecordingDeviceContext::Log() const {
    std::vector<std::string> out;
    // One line comes out for each call, colour changes included, so the final size is known
    // beforehand.
    out.reserve(calls_.size());
    for (const Call& call : calls_) {
        out.push_back(Describe(call));
    }
    return out;
}

std::string Describe(const RecordingDeviceContext::Call& c) {
    using Op = RecordingDeviceContext::Op;
    // to_string widens the 8-bit channels to int, so they print as digits: light grey reads
    // "192,192,192".
    const auto rgb = [](Rgb v) {
        return std::to_string(v.r) + "," + std::to_string(v.g) + "," + std::to_string(v.b);
    };
    // Joins the four coordinates as "a,b-c,d"; for lines and outlines these are the two points
    // given, for a filled box left, top, right and bottom.
    const auto corners = [&c] {
        return std::to_string(c.a) + "," + std::to_string(c.b) + "-" + std::to_string(c.c) + "," +
               std::to_string(c.d);
    };
    switch (c.op) {
        case Op::SetTextColor:
            return "text " + rgb(c.colour);
        case Op::SetBkColor:
            return "bk " + rgb(c.colour);
        case Op::TextOut:
            // Both colours come from the entry itself, so a line can be read without looking back
            // for the last colour change: "out 10,20 'Hi' 0,0,0 on 192,192,192".
            return "out " + std::to_string(c.a) + "," + std::to_string(c.b) + " '" + c.text + "' " +
                   rgb(c.textColour) + " on " + rgb(c.bkColour);
        case Op::Line:
            return "line " + corners() + " s" + std::to_string(c.penStyle) + " w" +
                   std::to_string(c.penWidth) + " " + rgb(c.colour);
        case Op::FilledBox:
            return "box " + corners() + " w" + std::to_string(c.penWidth) + " " + rgb(c.colour);
        case Op::BoxOutline:
            return "outline " + corners() + " w" + std::to_string(c.penWidth) + " " + rgb(c.colour);
        case Op::Picture:
            return std::string(c.picture == Picture::Logo ? "logo" : "icon") + " at " +
                   std::to_string(c.a) + "," + std::to_string(c.b);
    }
    // Reached only when no case above has returned, so the function still gives a string.
    return "?";
}

}  // namespace keno
