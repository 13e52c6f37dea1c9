// A test seam: the file writer's and reader's system calls can be made to fail, the way a full
// disk, a quota, a size limit or a broken device makes them fail, even for root.
#pragma once

#include <functional>

enum class FileStep {
    Open,           // creating the temporary file beside the target
    Write,          // one write() of the contents
    ShortWrite,     // one write() that stores only half of what it was given, without an error
    Sync,           // flushing the temporary file to the disk
    Rename,         // moving the temporary file over the target
    OpenForReading  // opening a document to read it
};

namespace file_faults {

// From now on the nth call of step (counting from 1) fails with nError (ignored for
// ShortWrite), once; any earlier fault of the same step is replaced.
void Set(FileStep step, int nth, int nError);
// Called with each step just before its call, for a test that must act in the middle of a
// write; an empty function removes it.
void SetStepHook(std::function<void(FileStep)> hook);
// Every step works again and the hook is removed.
void Clear();
// Asked by each step before its call: the errno to fail with, 0 to go ahead (a ShortWrite
// fault answers 1 when it strikes).
int ErrnoFor(FileStep step);

}  // namespace file_faults
