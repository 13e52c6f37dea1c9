// The limits the user may have put on the process's memory (ulimit -v, ulimit -d), and whether
// a block of memory could be had under them right now.
#pragma once

#include <cstddef>
#include <string>

// The lower of the address-space and data limits in words for a message, "the memory limit of
// 87890 KiB (ulimit -v)"; empty when neither limit is set.
std::string AfxMemoryLimitText();

// Whether nBytes more of address space could be mapped now under those limits. Nothing is
// touched, so the answer costs no memory; a limit that is not set always allows it.
bool AfxMemoryAvailable(std::size_t nBytes);
