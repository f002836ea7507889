// kvresc SOURCE OUTPUT: builds a resource file from its text source.
#include <cstdio>

#include "resource_builder.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: kvresc SOURCE OUTPUT\n", stderr);
        return 2;
    }
    try {
        const auto src = kv::tools::Source::from_file(argv[1]);
        kv::tools::write_resource_file(kv::tools::parse_resource_source(src), argv[2]);
    } catch (const kv::tools::SourceError& e) {
        std::fprintf(stderr, "kvresc: %s\n", e.what());
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
