#include "ui/temp_files.h"

#include <vector>

#include "platform/dos/disk_names.h"
#include "platform/dos/end_clean_up.h"
#include "platform/dos/file_search.h"

namespace kv::ui {

void delete_file_quiet(const std::string& name) { dos::delete_temporary_file(dos::disk_name(name).c_str()); }

void delete_temp_files() {
    // By their names on disk: two shown alike (with "?") are still two files.
    std::vector<std::string> names;
    dos::TSearchRec rec;
    dos::FindFirst("~KV*.*", 0, rec);
    while (dos::DosError == dos::dosOk) {
        names.push_back(rec.disk_name);
        dos::FindNext(rec);
    }
    for (const std::string& name : names) dos::delete_temporary_file(name.c_str());
}

}  // namespace kv::ui
