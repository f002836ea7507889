// The help compiler: help topics by context number, with cross references, from a text
// source into a help file. Source form: help_source.md.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/tv/help/help_file.h"
#include "source_text.h"

namespace kv::tools {

struct HelpTopicSource {
    std::vector<std::uint16_t> contexts;
    tv::THelpTopic topic;
};

// Every error (text outside a topic, a context given twice, a reference to a context
// without a topic, ...) is a SourceError.
std::vector<HelpTopicSource> parse_help_source(const Source& src);

// Writes the help file; a SourceError when it cannot be written.
void write_help_file(const std::vector<HelpTopicSource>& topics, const std::string& path);

}  // namespace kv::tools
