// The parameter listing: every input of a vehicle on one full text screen, drawn
// through the console in labelled blocks between box lines. The report reads it back
// off the screen, so what stands on the screen afterwards is what the report holds.
#pragma once

namespace kv::model {
class TVehicle;
}

namespace kv::results {

// Clears the console window and draws the listing of v. Nothing it draws moves the
// screen: the notes are kept inside their area and no text runs past the right edge.
void draw_parameter_listing(const model::TVehicle& v);

// Len characters from (x, y), to the right when horizontal, else downwards: 196 or 179
// for the single line, 205 or 186 for the double one. Cells off the screen, and the
// bottom-right cell, where a console write would scroll, are left alone.
void draw_single_line(bool horizontal, int x, int y, int len);
void draw_double_line(bool horizontal, int x, int y, int len);

}  // namespace kv::results
