#include "framework/RecordingDeviceContext.h"

#include <utility>

namespace keno {

namespace {

RecordingDeviceContext::Call MakeCall(RecordingDeviceContext::Op op, int a, int b, int c, int d) {
    RecordingDeviceContext::Call call{};
    call.op = op;
    call.a = a;
    call.b = b;
    call.c = c;
    call.d = d;
    return call;
}

}  // namespace

// Every call carries the text colours in force when it was made.
void RecordingDeviceContext::SetTextColor(Rgb colour) {
    text_ = colour;
    Call call = MakeCall(Op::SetTextColor, 0, 0, 0, 0);
    call.colour = colour;
    call.textColour = text_;
    call.bkColour = bk_;
    calls_.push_back(std::move(call));
}

void RecordingDeviceContext::SetBkColor(Rgb colour) {
    bk_ = colour;
    Call call = MakeCall(Op::SetBkColor, 0, 0, 0, 0);
    call.colour = colour;
    call.textColour = text_;
    call.bkColour = bk_;
    calls_.push_back(std::move(call));
}

void RecordingDeviceContext::TextOut(int x, int y, std::string_view text) {
    Call call = MakeCall(Op::TextOut, x, y, 0, 0);
    call.colour = text_;
    call.textColour = text_;
    call.bkColour = bk_;
    call.text = std::string(text);
    calls_.push_back(std::move(call));
}

void RecordingDeviceContext::DrawLine(int x1, int y1, int x2, int y2, int penStyle, int penWidth,
                                      Rgb colour) {
    Call call = MakeCall(Op::Line, x1, y1, x2, y2);
    call.penStyle = penStyle;
    call.penWidth = penWidth;
    call.colour = colour;
    call.textColour = text_;
    call.bkColour = bk_;
    calls_.push_back(std::move(call));
}

void RecordingDeviceContext::DrawFilledBox(int left, int top, int right, int bottom, int penWidth,
                                           Rgb colour) {
    Call call = MakeCall(Op::FilledBox, left, top, right, bottom);
    call.penStyle = PenSolid;
    call.penWidth = penWidth;
    call.colour = colour;
    call.textColour = text_;
    call.bkColour = bk_;
    calls_.push_back(std::move(call));
}

void RecordingDeviceContext::DrawBoxOutline(int x1, int y1, int x2, int y2, int penWidth,
                                            Rgb colour) {
    Call call = MakeCall(Op::BoxOutline, x1, y1, x2, y2);
    call.penStyle = PenSolid;
    call.penWidth = penWidth;
    call.colour = colour;
    call.textColour = text_;
    call.bkColour = bk_;
    calls_.push_back(std::move(call));
}

void RecordingDeviceContext::DrawPicture(Picture picture, int x, int y) {
    Call call = MakeCall(Op::Picture, x, y, 0, 0);
    call.picture = picture;
    call.textColour = text_;
    call.bkColour = bk_;
    calls_.push_back(std::move(call));
}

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
            out.push_back(std::to_string(call.a) + "," + std::to_string(call.b) + ":" + call.text);
        }
    }
    return out;
}

}  // namespace keno
