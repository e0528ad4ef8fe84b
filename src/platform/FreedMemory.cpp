#include "platform/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void FreedMemory::giveBack()
{
#if defined(__GLIBC__)
    // The freed pages of every arena, not only the top of the heap.
    malloc_trim(0);
#endif
}
