// Memory for the 32-bit pixels of a picture (private to the framework). A picture of a megabyte
// or more goes into memory of 2 MiB pages where the system grants them (transparent huge pages on
// request): a 4K export then touches its 33 MB in a few dozen page faults instead of 8,100, which
// measured 40 ms of its 55 ms of processor time, and a window's picture in one instead of some
// 400. The pixels are the same either way.
#pragma once

#include <cstddef>
#include <cstdint>

// From this many bytes on, pixels go into huge pages.
inline constexpr std::size_t kHugePagedPixelBytes = std::size_t{1} << 20;

// bytes of memory for pixels, huge-paged from kHugePagedPixelBytes on, to be released with std::free;
// null when there is none.
void* AllocatePixelBytes(std::size_t bytes);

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
