// Key codes as the PC keyboard BIOS reports them: scan code in the high byte, character
// code in the low byte (0 for extended keys). Shift-state flags as the BIOS keeps them.
#pragma once

#include <cstdint>

namespace kv::term {

// Compare whole words, not bytes: kbEnter 0x1C0D and kbCtrlEnter 0x1C0A have the same scan code
// and differ only in the character.
enum : std::uint16_t {
    kbNoKey = 0x0000,

    kbEsc = 0x011B, kbAltSpace = 0x0200, kbCtrlIns = 0x0400, kbShiftIns = 0x0500,
    kbCtrlDel = 0x0600, kbShiftDel = 0x0700, kbAltBack = 0x0E00, kbBack = 0x0E08, kbCtrlBack = 0x0E7F,
    kbShiftTab = 0x0F00, kbTab = 0x0F09, kbEnter = 0x1C0D, kbCtrlEnter = 0x1C0A,

    // The low byte is the letter's place in the alphabet, from A = 0x01 to Z = 0x1A. Some of these
    // equal another key's character: kbCtrlI and kbTab both end in 09, kbCtrlM and kbEnter in 0D,
    // and only the scan code tells them apart.
    kbCtrlA = 0x1E01, kbCtrlB = 0x3002, kbCtrlC = 0x2E03, kbCtrlD = 0x2004, kbCtrlE = 0x1205,
    kbCtrlF = 0x2106, kbCtrlG = 0x2207, kbCtrlH = 0x2308, kbCtrlI = 0x1709, kbCtrlJ = 0x240A,
    kbCtrlK = 0x250B, kbCtrlL = 0x260C, kbCtrlM = 0x320D, kbCtrlN = 0x310E, kbCtrlO = 0x180F,
    kbCtrlP = 0x1910, kbCtrlQ = 0x1011, kbCtrlR = 0x1312, kbCtrlS = 0x1F13, kbCtrlT = 0x1414,
    kbCtrlU = 0x1615, kbCtrlV = 0x2F16, kbCtrlW = 0x1117, kbCtrlX = 0x2D18, kbCtrlY = 0x1519,
    kbCtrlZ = 0x2C1A,

    // The scan codes of the Ctrl letters with a zero character: kbCtrlQ is 0x1011, kbAltQ 0x1000.
    // They follow the keyboard's rows, not the alphabet, so a letter needs a lookup rather than
    // arithmetic.
    kbAltQ = 0x1000, kbAltW = 0x1100, kbAltE = 0x1200, kbAltR = 0x1300, kbAltT = 0x1400,
    kbAltY = 0x1500, kbAltU = 0x1600, kbAltI = 0x1700, kbAltO = 0x1800, kbAltP = 0x1900,
    kbAltA = 0x1E00, kbAltS = 0x1F00, kbAltD = 0x2000, kbAltF = 0x2100, kbAltG = 0x2200,
    kbAltH = 0x2300, kbAltJ = 0x2400, kbAltK = 0x2500, kbAltL = 0x2600, kbAltZ = 0x2C00,
    kbAltX = 0x2D00, kbAltC = 0x2E00, kbAltV = 0x2F00, kbAltB = 0x3000, kbAltN = 0x3100,
    kbAltM = 0x3200,

    kbF1 = 0x3B00, kbF2 = 0x3C00, kbF3 = 0x3D00, kbF4 = 0x3E00, kbF5 = 0x3F00,
    kbF6 = 0x4000, kbF7 = 0x4100, kbF8 = 0x4200, kbF9 = 0x4300, kbF10 = 0x4400,

    kbHome = 0x4700, kbUp = 0x4800, kbPgUp = 0x4900, kbGrayMinus = 0x4A2D, kbLeft = 0x4B00,
    kbRight = 0x4D00, kbGrayPlus = 0x4E2B, kbEnd = 0x4F00, kbDown = 0x5000, kbPgDn = 0x5100,
    kbIns = 0x5200, kbDel = 0x5300,

    // Ten codes in a row for each shift state: F3 is 0x3D, with Shift 0x56 (+0x19), then Ctrl 0x60
    // and Alt 0x6A (+0x0A each). F11 and F12 do not continue these runs.
    kbShiftF1 = 0x5400, kbShiftF2 = 0x5500, kbShiftF3 = 0x5600, kbShiftF4 = 0x5700,
    kbShiftF5 = 0x5800, kbShiftF6 = 0x5900, kbShiftF7 = 0x5A00, kbShiftF8 = 0x5B00,
    kbShiftF9 = 0x5C00, kbShiftF10 = 0x5D00,
    kbCtrlF1 = 0x5E00, kbCtrlF2 = 0x5F00, kbCtrlF3 = 0x6000, kbCtrlF4 = 0x6100,
    kbCtrlF5 = 0x6200, kbCtrlF6 = 0x6300, kbCtrlF7 = 0x6400, kbCtrlF8 = 0x6500,
    kbCtrlF9 = 0x6600, kbCtrlF10 = 0x6700,
    kbAltF1 = 0x6800, kbAltF2 = 0x6900, kbAltF3 = 0x6A00, kbAltF4 = 0x6B00,
    kbAltF5 = 0x6C00, kbAltF6 = 0x6D00, kbAltF7 = 0x6E00, kbAltF8 = 0x6F00,
    kbAltF9 = 0x7000, kbAltF10 = 0x7100,

    kbCtrlPrtSc = 0x7200, kbCtrlLeft = 0x7300, kbCtrlRight = 0x7400, kbCtrlEnd = 0x7500,
    kbCtrlPgDn = 0x7600, kbCtrlHome = 0x7700,
    // The digit 0 comes last, as on the keyboard: Alt+4 is 0x78 + 3 = 0x7B, Alt+0 is 0x81.
    kbAlt1 = 0x7800, kbAlt2 = 0x7900, kbAlt3 = 0x7A00, kbAlt4 = 0x7B00, kbAlt5 = 0x7C00,
    kbAlt6 = 0x7D00, kbAlt7 = 0x7E00, kbAlt8 = 0x7F00, kbAlt9 = 0x8000, kbAlt0 = 0x8100,
    kbAltMinus = 0x8200, kbAltEqual = 0x8300, kbCtrlPgUp = 0x8400,

    kbF11 = 0x8500, kbF12 = 0x8600, kbShiftF11 = 0x8700, kbShiftF12 = 0x8800,
    kbCtrlF11 = 0x8900, kbCtrlF12 = 0x8A00, kbAltF11 = 0x8B00, kbAltF12 = 0x8C00,
    kbCtrlUp = 0x8D00, kbCtrlDown = 0x9100, kbCtrlTab = 0x9400,
    // Apart from kbAltTab, the plain key's scan code plus 0x50: kbHome 0x47 becomes 0x97.
    kbAltHome = 0x9700, kbAltUp = 0x9800, kbAltPgUp = 0x9900, kbAltLeft = 0x9B00,
    kbAltRight = 0x9D00, kbAltEnd = 0x9F00, kbAltDown = 0xA000, kbAltPgDn = 0xA100,
    kbAltIns = 0xA200, kbAltDel = 0xA300, kbAltTab = 0xA500,
};

// Shift state (the BIOS keyboard flags byte).
enum : std::uint8_t {
    // One bit each, to be tested with a mask: kbRightShift | kbLeftShift (0x03) finds either Shift
    // key.
    kbRightShift = 0x01,
    kbLeftShift = 0x02,
    kbCtrlShift = 0x04,
    kbAltShift = 0x08,
    kbScrollState = 0x10,
    kbNumState = 0x20,
    kbCapsState = 0x40,
    kbInsState = 0x80,
};

}  // namespace kv::term
