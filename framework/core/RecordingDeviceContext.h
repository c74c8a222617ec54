// A device context that logs its calls, for tests.
#pragma once

#include <string>
#include <vector>

#include "framework/core/DeviceContext.h"

namespace keno {

// A device context that logs every call, for tests and for checking what a paint draws.
class RecordingDeviceContext final : public DeviceContext {
  public:
    enum class Op { SetTextColor, SetBkColor, TextOut, Line, FilledBox, BoxOutline, Picture };

    struct Call {
        Op op;
        int a = 0;  // x / x1 / left
        int b = 0;  // y / y1 / top
        int c = 0;  // x2 / right
        int d = 0;  // y2 / bottom
        int penStyle = 0;
        int penWidth = 0;
        Rgb colour{};      // pen colour, or the colour set
        Rgb textColour{};  // for TextOut: the text colour in force
        Rgb bkColour{};    // for TextOut: the background colour in force
        std::string text;  // for TextOut
        Picture picture = Picture::Logo;
    };

    void SetTextColor(Rgb colour) override;
    void SetBkColor(Rgb colour) override;
    void TextOut(int x, int y, std::string_view text) override;
    void DrawLine(int x1, int y1, int x2, int y2, int penStyle, int penWidth, Rgb colour) override;
    void DrawFilledBox(int left, int top, int right, int bottom, int penWidth, Rgb colour) override;
    void DrawBoxOutline(int x1, int y1, int x2, int y2, int penWidth, Rgb colour) override;
    void DrawPicture(Picture picture, int x, int y) override;

    const std::vector<Call>& Calls() const { return calls_; }
    // Only the calls of one kind, in order.
    std::vector<Call> CallsOf(Op op) const;
    // The TextOut calls as "x,y:text" lines, handy in assertions.
    std::vector<std::string> Texts() const;
    // Every call as one readable line (see Describe), in order.
    std::vector<std::string> Log() const;

  private:
    Call& Log(Op op, int a, int b, int c, int d, Rgb colour);
    Call& LogPen(Op op, int a, int b, int c, int d, int penStyle, int penWidth, Rgb colour);

    std::vector<Call> calls_;
    Rgb text_{};
    Rgb bk_{255, 255, 255};
};

// One call as a line, for comparing what paints draw and in which order, for example
// "line 38,357-610,357 s0 w3 0,127,0", "out 425,5 'Past Week' 127,0,0 on 192,192,192",
// "box 1,1-637,439 w3 255,0,0", "outline 5,5-313,434 w3 255,0,255", "text 255,255,0".
std::string Describe(const RecordingDeviceContext::Call& call);

}  // namespace keno
