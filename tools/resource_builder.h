// The resource builder: the resource source's menus, status lines, dialogs, string lists
// and counters as framework objects, written by key into a resource file.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "resource_source.h"

namespace kv::tools {

// Registers every type the builder writes.
void register_resource_types();

// Writes the resource file; a SourceError when it cannot be written.
void write_resource_file(const std::vector<std::pair<std::string, ResourceSrc>>& resources, const std::string& path);

}  // namespace kv::tools
