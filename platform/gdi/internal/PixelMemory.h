// Memory for the 32-bit pixels of a picture drawn without the painter (private to the
// framework). A picture of a megabyte or more goes into memory of 2 MiB pages where the system
// grants them (transparent huge pages on request): a 4K export then touches its 33 MB in a few
// dozen page faults instead of 8,100, which measured 40 ms of its 55 ms of processor time. The
// pixels are the same either way.
#pragma once

#include <cstddef>
#include <cstdint>

class PixelMemory {
public:
    PixelMemory() = default;
    PixelMemory(const PixelMemory&) = delete;
    PixelMemory& operator=(const PixelMemory&) = delete;
    ~PixelMemory();

    // count pixels, each set to value, in memory kept for the next call that fits in it; throws
    // std::bad_alloc when there is no memory for them.
    std::uint32_t* Fill(std::size_t count, std::uint32_t value);

private:
    std::uint32_t* m_pixels = nullptr;
    std::size_t m_capacity = 0;
};
