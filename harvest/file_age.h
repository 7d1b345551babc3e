// A file's age: its last-modification time in local time, packed into the
// 32-bit date-time of the FAT file system.
#pragma once

#include <cstdint>
#include <ctime>
#include <string_view>

// High 16 bits the date (bits 15-9 year - 1980, 8-5 month, 4-0 day), low 16
// bits the time (15-11 hour, 10-5 minute, 4-0 seconds / 2), read as a signed
// number, so years from 2044 on come out negative. -1 for a year the seven
// year bits cannot hold (before 1980, after 2107).
std::int32_t PackFileDate(const std::tm& local);

// The packed age of the file `fileName` (working text); -1 when the name
// denotes nothing, a folder, or a time that cannot be packed.
std::int32_t FileAge(std::string_view fileName);
