#pragma once
#include <cstddef>

// Memory for big pixel buffers: full-screen pictures, their textures, the drawing surface.
// Blocks of kLargeBlock bytes and more get a mapping of their own, starting on a huge page and
// asked to be backed by huge pages where the system offers them (Linux): a full-screen picture
// then costs a handful of page faults instead of two thousand, each of which the kernel would
// zero and account on its own. Smaller blocks, and every block where no such mapping can be
// made, are malloc's, and release() and reallocate() hand every pointer they do not know to
// free() and realloc(), so memory from malloc may be given back through them.
namespace engine::largeblocks {

inline constexpr std::size_t kLargeBlock = std::size_t{4} << 20;

void* allocate(std::size_t size);
void* allocateZeroed(std::size_t count, std::size_t size);
void* reallocate(void* p, std::size_t size);
void release(void* p);

// The bytes of large blocks mapped now (for tests and the memory figures).
std::size_t mappedBytes();

}  // namespace engine::largeblocks
