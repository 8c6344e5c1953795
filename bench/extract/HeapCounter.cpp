#include "HeapCounter.h"

#include <atomic>
#include <malloc.h>

// glibc's own entry points; the definitions below replace malloc and friends
// for the whole process and forward to them.
extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *pointer, size_t size);
void *__libc_memalign(size_t alignment, size_t size);
void __libc_free(void *pointer);
}

namespace {

// Signed: a block allocated while counting was off may be freed while it is on.
std::atomic<long long> g_current { 0 };
std::atomic<long long> g_peak { 0 };
std::atomic<bool> g_enabled { false };

void *counted(void *pointer)
{
    if (pointer && g_enabled.load(std::memory_order_relaxed)) {
        const auto size = static_cast<long long>(malloc_usable_size(pointer));
        const long long now = g_current.fetch_add(size) + size;
        long long seen = g_peak.load();
        while (now > seen && !g_peak.compare_exchange_weak(seen, now)) { }
    }
    return pointer;
}

void uncount(void *pointer)
{
    if (pointer && g_enabled.load(std::memory_order_relaxed))
        g_current.fetch_sub(static_cast<long long>(malloc_usable_size(pointer)));
}

} // namespace

extern "C" {

void *malloc(size_t size)
{
    return counted(__libc_malloc(size));
}

void *calloc(size_t count, size_t size)
{
    return counted(__libc_calloc(count, size));
}

void *realloc(void *pointer, size_t size)
{
    uncount(pointer);
    void *moved = __libc_realloc(pointer, size);
    if (!moved && size != 0 && pointer) {
        // The old block is still ours when realloc fails.
        counted(pointer);
        return nullptr;
    }
    return counted(moved);
}

void free(void *pointer)
{
    uncount(pointer);
    __libc_free(pointer);
}

void *memalign(size_t alignment, size_t size)
{
    return counted(__libc_memalign(alignment, size));
}

void *aligned_alloc(size_t alignment, size_t size)
{
    return counted(__libc_memalign(alignment, size));
}

int posix_memalign(void **result, size_t alignment, size_t size)
{
    void *pointer = counted(__libc_memalign(alignment, size));
    if (!pointer)
        return 12; // ENOMEM
    *result = pointer;
    return 0;
}

} // extern "C"

namespace HeapCounter {

void setEnabled(bool enabled)
{
    g_enabled.store(enabled);
}

long long current()
{
    return g_current.load();
}

long long peak()
{
    return g_peak.load();
}

void resetPeak()
{
    g_peak.store(g_current.load());
}

} // namespace HeapCounter
