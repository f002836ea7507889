/*
 * Turns the text source into topics and writes them to a help file. Parsing goes line by line: a
 * .topic line opens a topic and later lines go to the newest one, while the targets of cross
 * references are set aside until every topic is known. Writing ends by opening the finished file
 * again, so that a file that cannot be read back counts as an error.
 */
#include "help_compiler.h"

#include <map>
#include <set>

#include "platform/tv/objects/dos_stream.h"

namespace kv::tools {

namespace {

// A cross reference keeps its offset and length in one byte each, so a longer line would cut them
// short.
constexpr std::size_t max_line = 255;

// One source line into the topic: {text:context} becomes a cross reference, {{ and }}
// stand for the braces themselves.
void add_line(const Source& src, int n, std::string_view text, tv::THelpTopic& topic,
              std::vector<std::pair<int, std::uint16_t>>& refs) {
    std::string line;
    std::string plain;  // UTF-8 waiting to be converted
    // Text is converted in whole runs, because converting byte by byte would split a UTF-8
    // character.
    auto emit = [&] {
        line += to_cp437(src, n, plain);
        plain.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Doubled braces are tested before single ones, so "{{a}}" comes out as "{a}" and opens no
        // reference.
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            plain += c;
            ++i;
            continue;
        }
        if (c == '}') src.fail(n, "a } without its {");
        if (c != '{') {
            plain += c;
            continue;
        }
        const std::size_t close = text.find('}', i + 1);
        if (close == std::string_view::npos) src.fail(n, "a { without its }");
        const std::string_view inner = text.substr(i + 1, close - i - 1);
        // The last colon divides, so the text may hold colons itself: "{Keys: all:12}" shows
        // "Keys: all" and leads to 12.
        const std::size_t colon = inner.rfind(':');
        if (colon == std::string_view::npos) src.fail(n, "a cross reference is {text:context}");
        // The text before the reference must be in the line first, since the offset counts
        // converted characters.
        emit();
        const std::string shown = to_cp437(src, n, inner.substr(0, colon));
        const auto target = static_cast<std::uint16_t>(parse_number(src, n, inner.substr(colon + 1), 1, 65535));
        if (shown.empty()) src.fail(n, "a cross reference without text");
        const std::size_t offset = line.size();
        line += shown;
        if (line.size() > max_line) src.fail(n, "line longer than 255 characters");
        topic.crossRefs.push_back({static_cast<std::uint16_t>(topic.lines.size()), static_cast<std::uint8_t>(offset),
                                   static_cast<std::uint8_t>(shown.size()), target});
        refs.emplace_back(n, target);
        i = close;
    }
    emit();
    if (line.size() > max_line) src.fail(n, "line longer than 255 characters");
    topic.lines.push_back(std::move(line));
}

}  // namespace

std::vector<HelpTopicSource> parse_help_source(const Source& src) {
    std::vector<HelpTopicSource> topics;
    std::map<std::uint16_t, int> defined;                  // context -> line
    std::vector<std::pair<int, std::uint16_t>> refs;       // line, target
    for (const SourceLine& l : src.lines()) {
        const std::string_view t = l.text;
        if (!t.empty() && t[0] == ';') continue;
        if (t.starts_with(".topic")) {
            HelpTopicSource topic;
            for (std::string_view c : split(t.substr(6), ',')) {
                const auto ctx = static_cast<std::uint16_t>(parse_number(src, l.number, c, 1, 65535));
                // Also catches a number given twice in one .topic line.
                if (!defined.emplace(ctx, l.number).second)
                    src.fail(l.number, "context " + std::to_string(ctx) + " already has a topic");
                topic.contexts.push_back(ctx);
            }
            topics.push_back(std::move(topic));
            continue;
        }
        if (topics.empty()) {
            if (trim(t).empty()) continue;
            src.fail(l.number, "text before the first .topic");
        }
        add_line(src, l.number, t, topics.back().topic, refs);
    }
    // Drops blank lines at a topic's end, but stops at one that holds a reference: "{ :5}" shows
    // just a space, yet its reference needs the line.
    for (HelpTopicSource& topic : topics) {
        auto& lines = topic.topic.lines;
        while (!lines.empty() && lines.back().find_first_not_of(' ') == std::string::npos &&
               (topic.topic.crossRefs.empty() || topic.topic.crossRefs.back().line + 1u < lines.size()))
            lines.pop_back();
    }
    // Checked only now, so a reference may name a topic further down.
    for (const auto& [line, target] : refs)
        if (!defined.count(target)) src.fail(line, "no topic for context " + std::to_string(target));
    return topics;
}

void write_help_file(const std::vector<HelpTopicSource>& topics, const std::string& path) {
    int status = tv::stOk;
    {
        tv::THelpFile file(new tv::TBufStream(path, tv::stCreate, 4096));
        for (const HelpTopicSource& t : topics) file.PutTopic(t.topic, t.contexts);
        file.Flush();
        status = file.status();
    }
    if (status == tv::stOk) status = tv::THelpFile(path).status();
    if (status != tv::stOk) throw SourceError(path + ": " + std::string(tv::stream_error_text(status)));
}

}  // namespace kv::tools
