// CRC-32 (the common reflected polynomial 0xEDB88320) of the resource and help files.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kv::tv {

std::uint32_t crc32(const void* data, std::size_t size, std::uint32_t crc = 0);

}  // namespace kv::tv
