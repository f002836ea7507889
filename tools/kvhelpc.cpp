// kvhelpc SOURCE OUTPUT: compiles help topics into a help file.
#include <cstdio>

#include "help_compiler.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: kvhelpc SOURCE OUTPUT\n", stderr);
        return 2;
    }
    try {
        const auto src = kv::tools::Source::from_file(argv[1]);
        kv::tools::write_help_file(kv::tools::parse_help_source(src), argv[2]);
    } catch (const kv::tools::SourceError& e) {
        std::fprintf(stderr, "kvhelpc: %s\n", e.what());
        // Reached on a source error too, so an OUTPUT from an earlier run is not left to pass for
        // the result of this one.
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
