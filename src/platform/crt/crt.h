// The console: text output, cursor, colours and keys over the same screen the framework
// draws on. Columns and rows count from 1 inside the current text window.
#pragma once

#include <cstdint>
#include <string_view>

namespace kv::crt {

// Colours of TextColor and TextBackground.
enum : std::uint8_t {
    Black = 0, Blue = 1, Green = 2, Cyan = 3, Red = 4, Magenta = 5, Brown = 6, LightGray = 7,
    DarkGray = 8, LightBlue = 9, LightGreen = 10, LightCyan = 11, LightRed = 12,
    LightMagenta = 13, Yellow = 14, White = 15, Blink = 128,
};

// The text window, 1-based screen coordinates, inclusive.
struct TTextWindow {
    int x1 = 1, y1 = 1, x2 = 80, y2 = 25;
};

void ClrScr();
void GotoXY(int x, int y);  // ignored when outside the window
int WhereX();
int WhereY();
TTextWindow text_window();

// The attribute of the text written from now on.
std::uint8_t& TextAttr();
void TextColor(std::uint8_t colour);       // low four bits and the blink bit
void TextBackground(std::uint8_t colour);  // low three bits
void HighVideo();
void LowVideo();

// Code page 437 text at the cursor: wraps at the window's right edge, scrolls at its
// bottom; bell (7), backspace (8), line feed (10) and carriage return (13) act.
// After DoneVideo the text goes to the standard output instead, as UTF-8.
void Write(std::string_view text);
void Write(char ch);
void Writeln(std::string_view text = {});

bool KeyPressed();
// Waits for a key; an extended key comes as 0 and then its scan code.
char ReadKey();

void Delay(unsigned ms);

// Back to the start state: full-screen window, light grey on black, no half-read key.
void reset_console();

}  // namespace kv::crt
