// The framework speaks its device's language: the terminal device's points and
// rectangles, events, key codes, screen and input are the framework's own (tv::TRect,
// tv::kbEnter, tv::screen()), as the PC's drivers were part of the framework.
#pragma once

namespace kv::term {}

namespace kv::tv {
using namespace kv::term;
}  // namespace kv::tv
