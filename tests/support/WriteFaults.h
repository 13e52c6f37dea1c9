// The ways a file write fails on a real system, as the file writer's seam produces them, for
// table tests of every writer: each case names the errno's own words that the message carries.
#pragma once

#include <cerrno>
#include <ostream>

#include "FileFaultSeam.h"

struct WriteFault {
    const char* pszName;
    FileStep step;
    int nError;
    const char* pszReason;
    // The first write stores only half, as on a disk that fills up, and the next one fails.
    bool bShortFirst = false;
};

inline const WriteFault kWriteFaults[] = {
    {"no room for the temporary file", FileStep::Open, ENOSPC, "No space left on device"},
    {"folder not writable", FileStep::Open, EACCES, "Permission denied"},
    {"disk full", FileStep::Write, ENOSPC, "No space left on device"},
    {"disk fills during the write", FileStep::Write, ENOSPC, "No space left on device", true},
    {"quota exceeded", FileStep::Write, EDQUOT, "Disk quota exceeded"},
    {"file size limit", FileStep::Write, EFBIG, "File too large", true},
    {"device error", FileStep::Write, EIO, "Input/output error"},
    {"sync fails", FileStep::Sync, EIO, "Input/output error"},
    {"rename fails", FileStep::Rename, EBUSY, "Device or resource busy"},
};

// Makes the next write through the file writer fail as the case says.
inline void ArmWriteFault(const WriteFault& fault)
{
    file_faults::Clear();
    if (fault.bShortFirst)
        file_faults::Set(FileStep::ShortWrite, 1, 0);
    file_faults::Set(fault.step, fault.bShortFirst ? 2 : 1, fault.nError);
}

inline void PrintTo(const WriteFault& fault, std::ostream* os)
{
    *os << fault.pszName;
}
