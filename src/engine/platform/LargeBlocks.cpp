#include "engine/platform/LargeBlocks.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>
#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine::largeblocks {

namespace {
constexpr std::size_t kHugePage = std::size_t{2} << 20;

struct Block {
    void* mapping;
    std::size_t length;  // bytes mapped
    std::size_t size;    // bytes asked for
};

// The large blocks handed out, by the address given to the caller. Every one of them starts
// on a huge page boundary, which memory from malloc never does, so most releases are told
// apart without the lock.
struct Registry {
    std::mutex lock;
    std::unordered_map<void*, Block> blocks;
    std::size_t mapped = 0;
};

Registry& registry() {
    static auto* r = new Registry;  // outlives every static that may still free into it
    return *r;
}

bool mayBeLarge(const void* p) { return (reinterpret_cast<std::uintptr_t>(p) & (kHugePage - 1)) == 0; }

void* mapLarge(std::size_t size) {
#if defined(__linux__)
    if (size > SIZE_MAX - 2 * kHugePage) return nullptr;
    // One huge page more than needed, so that the block can start on a boundary.
    const std::size_t length = (size + kHugePage - 1) / kHugePage * kHugePage + kHugePage;
    void* raw = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    auto* user = reinterpret_cast<void*>((start + kHugePage - 1) / kHugePage * kHugePage);
    // Only a hint: without huge pages the block is ordinary pages, as malloc's would be. The
    // block's last huge page is asked for too when it is nearly full (a full-screen picture of
    // 1080 x 1920 leaves 92 kB of its fourth unused); otherwise the tail stays in small pages,
    // so that no block holds more than a sixteenth above its size.
    const std::size_t whole = size / kHugePage * kHugePage;
    const std::size_t rounded = whole == size ? size : whole + kHugePage;
    madvise(user, rounded - size <= size / 16 ? rounded : whole, MADV_HUGEPAGE);
    Registry& r = registry();
    std::lock_guard<std::mutex> hold(r.lock);
    r.blocks[user] = Block{raw, length, size};
    r.mapped += length;
    return user;
#else
    (void)size;
    return nullptr;
#endif
}

// The block `p` starts, taken out of the registry; none when `p` is not a large block.
bool takeLarge(void* p, Block& out) {
    if (!mayBeLarge(p)) return false;
    Registry& r = registry();
    std::lock_guard<std::mutex> hold(r.lock);
    auto it = r.blocks.find(p);
    if (it == r.blocks.end()) return false;
    out = it->second;
    r.mapped -= it->second.length;
    r.blocks.erase(it);
    return true;
}

void unmap(const Block& b) {
#if defined(__linux__)
    munmap(b.mapping, b.length);
#else
    (void)b;
#endif
}
}  // namespace

void* allocate(std::size_t size) {
    if (size >= kLargeBlock)
        if (void* p = mapLarge(size)) return p;
    return std::malloc(size);
}

void* allocateZeroed(std::size_t count, std::size_t size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    // A fresh mapping reads as zeros already.
    if (count * size >= kLargeBlock)
        if (void* p = mapLarge(count * size)) return p;
    return std::calloc(count, size);
}

void* reallocate(void* p, std::size_t size) {
    if (!p) return allocate(size);
    Block b{};
    // A heap block stays on the heap whatever its new size: its old size is not known here.
    if (!takeLarge(p, b)) return std::realloc(p, size);
    void* moved = allocate(size);
    if (!moved) {
        // Left as it was, as realloc would.
        Registry& r = registry();
        std::lock_guard<std::mutex> hold(r.lock);
        r.blocks[p] = b;
        r.mapped += b.length;
        return nullptr;
    }
    std::memcpy(moved, p, std::min(size, b.size));
    unmap(b);
    return moved;
}

void release(void* p) {
    if (!p) return;
    Block b{};
    if (takeLarge(p, b)) unmap(b);
    else std::free(p);
}

std::size_t mappedBytes() {
    Registry& r = registry();
    std::lock_guard<std::mutex> hold(r.lock);
    return r.mapped;
}

}  // namespace engine::largeblocks
