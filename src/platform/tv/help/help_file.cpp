/*
 * Stores help topics in a file marked by signature and finds them by context number through file_.
 * A topic reads itself in its stream constructor in the same field order as Store writes it.
 * Lookups that yield no topic end in a substitute text, so callers of GetTopic get an object
 * either way.
 */
#include "platform/tv/help/help_file.h"

#include "platform/tv/objects/dos_stream.h"
#include "platform/tv/objects/stream_types.h"

namespace kv::tv {

namespace {
constexpr char signature[8] = {'K', 'V', 'H', 'L', 'P', '\r', '\n', '\x1A'};

// The stream is built in a function because file_ is initialised before the constructor body runs;
// a suspension declared there would come too late for the opening.
TStream* open_quietly(const std::string& file_name) {
    TStreamErrorSuspension quiet;
    return new TDosStream(file_name, stOpenRead);
}
}  // namespace

// Stream form: line count (16 bits), the lines after a length byte; reference count
// (16 bits), per reference line (16), offset (8), length (8), target (16).
THelpTopic::THelpTopic(TStream& s) {
    const std::uint16_t n = s.read_u16();
    // The status test ends the loop at the first failed read, so a damaged count cannot fill the
    // list with thousands of empty lines.
    for (std::uint16_t i = 0; i < n && s.status == stOk; ++i) lines.push_back(s.ReadStr());
    const std::uint16_t refs = s.read_u16();
    for (std::uint16_t i = 0; i < refs && s.status == stOk; ++i) {
        THelpCrossRef r;
        r.line = s.read_u16();
        r.offset = s.read_u8();
        r.length = s.read_u8();
        r.target = s.read_u16();
        if (s.status != stOk) break;
        // A reference must cover at least one character of an existing line. In a line of 20,
        // offset 15 with length 5 just fits; length 6 puts the stream in error and ends the
        // reading.
        if (r.line >= lines.size() || r.length == 0 || r.offset + r.length > lines[r.line].size()) {
            s.Error(stError, 0);
            break;
        }
        crossRefs.push_back(r);
    }
}

void THelpTopic::Store(TStream& s) const {
    s.write_u16(static_cast<std::uint16_t>(lines.size()));
    for (const std::string& l : lines) s.WriteStr(l);
    s.write_u16(static_cast<std::uint16_t>(crossRefs.size()));
    for (const THelpCrossRef& r : crossRefs) {
        s.write_u16(r.line);
        s.write_u8(r.offset);
        s.write_u8(r.length);
        s.write_u16(r.target);
    }
}

std::unique_ptr<THelpTopic> no_help_topic() {
    auto t = std::make_unique<THelpTopic>();
    t->lines = {"", std::string(" ") + no_help_text};
    return t;
}

THelpFile::THelpFile(TStream* s) : file_(s, signature) {
    TStreamErrorSuspension quiet;
    file_.open();
}

THelpFile::THelpFile(const std::string& file_name)
    : file_(open_quietly(file_name), signature) {
    TStreamErrorSuspension quiet;
    file_.open();
}

THelpFile::~THelpFile() { Flush(); }

void THelpFile::Flush() {
    TStreamErrorSuspension quiet;
    file_.flush();
}

std::unique_ptr<THelpTopic> THelpFile::GetTopic(std::uint16_t context) {
    TStreamErrorSuspension quiet;
    RegisterHelpFile();
    std::unique_ptr<TObject> obj(file_.get(context));
    if (auto* t = dynamic_cast<THelpTopic*>(obj.get())) {
        // Ownership moves only once the cast has succeeded; an object of another type stays with
        // obj and is deleted on return.
        obj.release();
        return std::unique_ptr<THelpTopic>(t);
    }
    return no_help_topic();
}

std::vector<std::uint16_t> THelpFile::contexts() const {
    std::vector<std::uint16_t> out;
    for (const auto& e : file_.index) out.push_back(e.first);
    return out;
}

void THelpFile::PutTopic(const THelpTopic& topic, const std::vector<std::uint16_t>& contexts) {
    if (contexts.empty()) return;
    TStreamErrorSuspension quiet;
    RegisterHelpFile();
    // The topic is written once, under the first context, and the others become aliases of it:
    // contexts 5, 6 and 7 give one put for 5 and two aliases. The put comes first because the
    // aliases refer to its entry.
    file_.put(&topic, contexts.front());
    for (std::size_t i = 1; i < contexts.size(); ++i) file_.alias(contexts.front(), contexts[i]);
}

void RegisterHelpFile() { RegisterType(stream_rec<THelpTopic>(stHelpTopic)); }

}  // namespace kv::tv
