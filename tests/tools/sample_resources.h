// A resource source with one resource of every kind.
#pragma once

namespace kv::tools {

// Tests of the parser and of the builder compare this text by position and number, so a change
// here needs the same change there. A doubled backslash leaves the escape for the parser to read,
// as in \x22 for a quote; the bytes C2 B2 stand in the text directly.
inline const char* const sample =
    "; sample\n"
    "menubar MAINMENU\n"
    "  submenu \"~F~ile\" help=1002\n"
    "    item \"~O~pen...\" cmd=152 key=F3 keytext=\"F3\" help=1019\n"
    "    line\n"
    "    item \"E~x~it\" cmd=1 key=Alt+X keytext=\"Alt+X\" disabled\n"
    "  end\n"
    "  item \"~R~un\" cmd=159\n"
    "end\n"
    "statusline STATUS hint\n"
    "  range 0 65535\n"
    "    item \"~Alt+X~ Exit\" key=Alt+X cmd=1 ; quit\n"
    "    item \"\" key=Ctrl+F8 cmd=0x10\n"
    "  end\n"
    "end\n"
    "dialog ABOUTBOX 15 5 65 18 \"About\" help=7\n"
    "  statictext 2 2 48 8 \"\\x03Kestrelvane\\x0D\\x03v3\"\n"
    "  label 2 9 10 10 \"~N~ame\"\n"
    "  inputline 10 9 30 10 maxlen=20 help=2001\n"
    "  radiobuttons 2 10 20 12 \"~Y~es\" \"~N~o\"\n"
    "  button 20 11 30 13 \"O~K~\" cmd=10 default\n"
    "end\n"
    "strings Strings\n"
    "  1100 \"The desktop \\x22here\\x22\"\n"
    "  8461 \"\xC2\xB2\"\n"
    "end\n"
    "counter USEFLAG -1\n";

}  // namespace kv::tools
