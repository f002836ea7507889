// The help file: one topic per help context (several contexts may share a topic), each
// a list of lines with cross references to other contexts. Format: objects/file_formats.md.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/tv/objects/indexed_file.h"
#include "platform/tv/objects/objects.h"

namespace kv::tv {

struct THelpCrossRef {
    std::uint16_t line = 0;    // index into the topic's lines
    std::uint8_t offset = 0;   // first column of the reference's text
    std::uint8_t length = 0;   // columns of the reference's text, at least 1
    std::uint16_t target = 0;  // help context of the topic it leads to
    bool operator==(const THelpCrossRef&) const = default;
};

class THelpTopic : public TObject {
public:
    THelpTopic() = default;
    // A reference that does not lie inside its line is a stream error.
    explicit THelpTopic(TStream& s);
    void Store(TStream& s) const;

    std::vector<std::string> lines;     // at most 255 bytes each
    std::vector<THelpCrossRef> crossRefs;  // in reading order: by line, then offset
    bool operator==(const THelpTopic& o) const { return lines == o.lines && crossRefs == o.crossRefs; }
};

// The text shown for a context the file has no topic for.
inline constexpr const char* no_help_text = "No help for this context.";

class THelpFile {
public:
    // Takes the stream over and checks the header and the index. Failures leave an error
    // status and never reach the stream error procedure.
    explicit THelpFile(TStream* stream);
    // Opens the named file read-only, unbuffered, as the help viewer does.
    explicit THelpFile(const std::string& file_name);
    ~THelpFile();

    int status() const { return file_.stream->status; }
    // The topic of the context; the "no help" topic when there is none or it cannot be
    // read. Never nullptr.
    std::unique_ptr<THelpTopic> GetTopic(std::uint16_t context);
    bool HasTopic(std::uint16_t context) const { return file_.index.count(context) != 0; }
    std::vector<std::uint16_t> contexts() const;

    // Writing (the help compiler): the topic under its first context, the others aliases.
    void PutTopic(const THelpTopic& topic, const std::vector<std::uint16_t>& contexts);
    // Writes the index (also done on destruction).
    void Flush();

private:
    detail::IndexedFile<std::uint16_t> file_;
};

// The topic shown when a context has none.
std::unique_ptr<THelpTopic> no_help_topic();

// Registers the help file's stream types.
void RegisterHelpFile();

}  // namespace kv::tv
