// Stream type numbers of the framework's own registered types. The program's own types
// use numbers of their own (15000 and up, 992).
#pragma once

#include <cstdint>

namespace kv::tv {

enum : std::uint16_t {
    stView = 1,
    stFrame = 2,
    stScrollBar = 3,
    stScroller = 4,
    stListViewer = 5,
    stGroup = 6,
    stWindow = 7,
    stDialog = 10,
    stInputLine = 11,
    stButton = 12,
    stCluster = 13,
    stRadioButtons = 14,
    stCheckBoxes = 15,
    stListBox = 16,
    stStaticText = 17,
    stLabel = 18,
    stHistory = 19,
    stParamText = 20,
    stMenuBar = 30,
    stMenuBox = 31,
    stStatusLine = 32,
    stStringList = 52,
    stEditor = 70,
    stMemo = 71,
    stEditWindow = 74,
    stHelpTopic = 80,
    stFilterValidator = 81,
    stRangeValidator = 82,
    stPXPictureValidator = 83,
};

}  // namespace kv::tv
