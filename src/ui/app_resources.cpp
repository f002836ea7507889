/*
 * Owns the one open resource file and swaps it for a writable one while the start counter is
 * stored. the_file is null until open_resource_file and after close_resource_file, so
 * resource_file may be called only between the two.
 */
#include "ui/app_resources.h"

#include <memory>

#include "platform/tv/objects/dos_stream.h"

namespace kv::ui {

namespace {

constexpr std::size_t resource_buffer_size = 1024;

std::unique_ptr<tv::TResourceFile> the_file;

tv::TResourceFile* open_on(std::uint16_t mode) {
    return new tv::TResourceFile(new tv::TBufStream(resource_file_name, mode, resource_buffer_size));
}

}  // namespace

void open_resource_file() { the_file.reset(open_on(tv::stOpenRead)); }

void close_resource_file() { the_file.reset(); }

tv::TResourceFile& resource_file() { return *the_file; }

bool write_start_counter(const TUseCounter& counter) {
    close_resource_file();
    bool written = false;
    {
        // A failure here only leaves the count as it was: no stream error ends the program.
        tv::TStreamErrorSuspension quiet;
        std::unique_ptr<tv::TResourceFile> rw(open_on(tv::stOpen));
        if (rw->stream->status == tv::stOk) {
            rw->Put(&counter, "USEFLAG");
            rw->Flush();
            // Read after Flush, so that an error met while flushing also gives false.
            written = rw->stream->status == tv::stOk;
        }
    }
    // The inner block has ended, so rw is destroyed and the error suspension lifted before this
    // reopening.
    open_resource_file();
    return written;
}

}  // namespace kv::ui
