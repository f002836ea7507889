#include <cstdio>
#include <string>

#include "model/kv_math.h"
#include "platform/term/terminal.h"
#include "plot/plotting.h"
#include "results/console_helpers.h"
#include "results/report_name.h"
#include "ui/kestrelvane_app.h"

#if !KV_SOFT_FLOAT && (defined(__x86_64__) || defined(__i386__))
#include <cpuid.h>
#endif

namespace {

// The hardware build needs a floating-point unit: CPUID leaf 1, EDX bit 0.
bool has_fpu() {
#if !KV_SOFT_FLOAT && (defined(__x86_64__) || defined(__i386__))
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return false;
    return (edx & 1u) != 0;
#else
    return true;
#endif
}

}  // namespace

int main() {
    if (!has_fpu()) {
        std::fputs("Numeric co-processor required\n", stdout);
        return 255;
    }
    // Without a terminal the program could only wait for keys that never come.
    if (const std::string problem = kv::tv::terminal_problem(); !problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    // The modules' start-up, in their order: console routines, numeric routines,
    // plotting, report writer.
    kv::results::text_pause_init();
    kv::model::kv_math_init();
    kv::plot::plot_init();
    kv::results::report_init();
    kv::ui::TKestrelvaneApp app;
    app.Init();
    app.Run();
    app.Done();
    return 0;
}
