// What the system says of a process's memory, from /proc/PID/status: for the tests and the
// benchmark that hold memory to a bound. Where there is no /proc (Windows) nothing is read.
#pragma once

#include <string>

namespace ovtest {

/// A field of /proc/PID/status in KiB ("VmRSS", "VmHWM"), of this process when `pid` is 0;
/// -1 when it cannot be read.
long processStatusKb(const std::string& field, long pid = 0);

/// Starts this process's peak resident size (VmHWM) again from its resident size now; false
/// where that cannot be done.
bool resetPeakResidentSize();

}  // namespace ovtest
