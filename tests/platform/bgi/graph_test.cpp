/*
 * Drives the graphics calls with a stand-alone display in place of a terminal and checks the mode
 * changes, error codes and drawing state. The graphics system keeps its state globally, so each
 * test first creates a TRecordingDisplay, which installs itself, and then calls InitGraph. Results
 * are read back from framebuffer(), from GraphResult() or from the display's own list.
 */
#include "platform/bgi/graph.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv::bgi {
namespace {

// Records what the graphics system asks its display to show.
class TRecordingDisplay final : public TGraphicsDisplay {
public:
    explicit TRecordingDisplay(int result = grOk) : result_(result) { install_display(this); }
    // Graphics are closed while the display is still installed, and only then is the pointer
    // withdrawn. This also runs when a test stops early, so the next one starts from closed
    // graphics.
    ~TRecordingDisplay() override {
        CloseGraph();
        install_display(nullptr);
    }
    int open() override { return result_; }
    void show(const TFramebuffer* fb) override { shown.push_back(fb != nullptr); }

    std::vector<bool> shown;  // true: graphics, false: the text screen

private:
    int result_;
};

TEST(Graph, ModesShowGraphicsOrText) {
    TRecordingDisplay display;
    int driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    EXPECT_EQ(GraphResult(), grOk);
    EXPECT_EQ(driver, VGA);
    EXPECT_EQ(mode, VGAHi);
    EXPECT_EQ(GetMaxX(), 639);
    EXPECT_EQ(GetMaxY(), 479);
    EXPECT_EQ(GetColor(), White);
    Line(0, 0, 9, 0);
    RestoreCrtMode();
    EXPECT_EQ(framebuffer().pixel(5, 0), White);  // kept while the text screen shows
    SetGraphMode(GetGraphMode());
    EXPECT_EQ(framebuffer().pixel(5, 0), 0);      // a clear screen
    CloseGraph();
    // In order: InitGraph, RestoreCrtMode, SetGraphMode and CloseGraph.
    EXPECT_EQ(display.shown, (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(graphics_initialised());
    Line(0, 0, 9, 0);
    EXPECT_EQ(GraphResult(), grNoInitGraph);
}

TEST(Graph, FailureKeepsItsCodeUntilRead) {
    TRecordingDisplay display(grNotDetected);
    int driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    // On failure the driver variable receives the error code as well, and show is not called.
    EXPECT_EQ(driver, grNotDetected);
    EXPECT_FALSE(graphics_initialised());
    EXPECT_EQ(GraphResult(), grNotDetected);
    EXPECT_EQ(GraphResult(), grOk);
    EXPECT_TRUE(display.shown.empty());
    EXPECT_EQ(GraphErrorMsg(grNotDetected), "The terminal is below 80 x 25.");
    EXPECT_EQ(GraphErrorMsg(grInvalidMode), "The terminal does not use UTF-8.");
    EXPECT_EQ(GraphErrorMsg(-99), "Graphics error -99.");
}

TEST(Graph, ColourStyleAndJustification) {
    TRecordingDisplay display;
    int driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    SetColor(0x14);
    // Only the low four bits count: 0x14 becomes 4.
    EXPECT_EQ(GetColor(), 4);
    SetLineStyle(DottedLn, 0, ThickWidth);
    Line(0, 10, 20, 10);
    // A thick line is three pixels wide, so one drawn at y = 10 also covers rows 9 and 11.
    EXPECT_EQ(framebuffer().pixel(0, 9), 4);
    EXPECT_EQ(framebuffer().pixel(3, 10), 0);
    SetLineStyle(7, 0, NormWidth);  // no such style: kept as it was
    EXPECT_EQ(GraphResult(), grError);
    SetLineStyle(UserBitLn, 0x8000, NormWidth);
    Line(0, 20, 20, 20);
    // 0x8000 lights one pixel in sixteen, the first, so x = 0 and x = 16 are set.
    EXPECT_EQ(framebuffer().pixel(16, 20), 4);
    EXPECT_EQ(framebuffer().pixel(15, 20), 0);

    // Centred on x and hanging below y; a blank sets nothing.
    SetTextJustify(CenterText, TopText);
    OutTextXY(100, 50, "A B");
    ASSERT_EQ(framebuffer().glyphs().size(), 2u);
    // Three cells of 8 pixels are 24 wide; half of that left of 100 gives 88, and B stands two
    // cells further on at 104.
    EXPECT_EQ(framebuffer().glyphs()[0], (TGlyph{88, 50, 'A', 4}));
    EXPECT_EQ(framebuffer().glyphs()[1], (TGlyph{104, 50, 'B', 4}));
    SetTextJustify(LeftText, BottomText);
    OutTextXY(10, 100, "C");
    // The cell's last row lies on y: 100 - 7 = 93.
    EXPECT_NE(framebuffer().glyph_at(10, 93), nullptr);
    SetTextJustify(RightText, CenterText);
    OutTextXY(100, 100, "D");
    // The cell ends left of x, 100 - 8 = 92, and is centred on y, 100 - 4 = 96.
    EXPECT_NE(framebuffer().glyph_at(92, 96), nullptr);
}

// A line that starts where the last one ended keeps the pattern going.
TEST(Graph, ConnectedLinesContinueTheirPattern) {
    TRecordingDisplay display;
    int driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    SetLineStyle(DashedLn, 0, NormWidth);
    // Eight pieces of 4 pixels, each starting on the last one's end point. Restarting the pattern
    // each time would give an unbroken line, as the first ten pixels of the pattern are lit.
    for (int x = 0; x < 32; x += 4) Line(x, 0, x + 4, 0);
    std::string dashes;
    for (int x = 0; x < 32; ++x) dashes += framebuffer().pixel(x, 0) ? '#' : '.';
    EXPECT_EQ(dashes, "##########......##########......");
}

}  // namespace
}  // namespace kv::bgi
