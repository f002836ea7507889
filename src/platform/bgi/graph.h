// The graphics system: one 640 x 480 mode with 16 colours, lines in three styles and two
// thicknesses, 8-pixel characters, drawn into the framebuffer and shown by the installed
// display (the terminal, unless a test installs its own). Coordinates are pixels, row 0
// at the top; everything is clipped to the screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/bgi/framebuffer.h"

namespace kv::bgi {

// Drivers and the one mode.
enum : int { Detect = 0, VGA = 9 };
enum : int { VGAHi = 2 };

// Result codes of GraphResult.
enum : int {
    grOk = 0,
    grNoInitGraph = -1,
    grNotDetected = -2,  // the display cannot show graphics at all (too small)
    grInvalidMode = -10, // the display cannot show this mode's characters
    grError = -11,
};

enum : int { Black = 0, Blue = 1, Green = 2, Red = 4, Yellow = 14, White = 15 };

// Line styles and thicknesses.
enum : int { SolidLn = 0, DottedLn = 1, CenterLn = 2, DashedLn = 3, UserBitLn = 4 };
enum : int { NormWidth = 1, ThickWidth = 3 };

// Text justification: horizontally about x, vertically about y.
enum : int { LeftText = 0, CenterText = 1, RightText = 2, BottomText = 0, TopText = 2 };

// Where the graphics screen is shown.
class TGraphicsDisplay {
public:
    virtual ~TGraphicsDisplay() = default;
    // grOk when graphics can be shown now, else the code that says why not.
    virtual int open() = 0;
    // Shows the framebuffer in place of the text screen from now on; nullptr shows the
    // text screen again. The framebuffer may change while it is shown.
    virtual void show(const TFramebuffer* framebuffer) = 0;
};

// nullptr restores the terminal.
void install_display(TGraphicsDisplay* display);

// Opens the display and enters the graphics mode on a clear screen with the default
// settings; on failure the result code is kept for GraphResult and driver holds it too.
// The driver path names no file: nothing is loaded.
void InitGraph(int& driver, int& mode, std::string_view driver_path);
// The result of the last operation that sets one; reading it resets it to grOk.
int GraphResult();
std::string GraphErrorMsg(int code);

// The text screen again; the graphics system stays initialised.
void RestoreCrtMode();
int GetGraphMode();
// Back to graphics: a clear screen and the default settings.
void SetGraphMode(int mode);
// Leaves graphics for good: the text screen is shown again.
void CloseGraph();
bool graphics_initialised();

int GetMaxX();
int GetMaxY();
int GetColor();
void SetColor(int colour);  // the low four bits
void SetLineStyle(int style, std::uint16_t pattern, int thickness);
void SetTextJustify(int horiz, int vert);

// A line in the current colour and line style. A line starting where the last one
// ended continues its pattern, so that a curve of short lines keeps its dashes.
void Line(long long x1, long long y1, long long x2, long long y2);
// Characters in the current colour, 8 pixels apart, placed by the justification.
void OutTextXY(long long x, long long y, std::string_view text);

// What has been drawn, for the display and for tests.
const TFramebuffer& framebuffer();

}  // namespace kv::bgi
