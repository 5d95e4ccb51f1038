/*
 * Runs queued Qt events, then, on x86 processors with AVX, clears the upper register halves so
 * later SSE maths runs at full speed.
 */
#include "platform/core/EventLoop.h"

#include <QCoreApplication>

namespace platform {

void ClearVectorState() {
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
    // Asked once; the static keeps the answer for every later call.
    static const bool hasAvx = __builtin_cpu_supports("avx");
    if (hasAvx)
        asm volatile("vzeroupper");
#endif
}

void ProcessPendingEvents() {
    QCoreApplication::processEvents();
    ClearVectorState();
}

} // namespace platform
