/*
 * Blocks outside signals for a scope: the thread's old mask is saved and later set back whole, so
 * scopes nest but must end in the thread that began them.
 */
#include "platform/dos/signal_mask.h"

#include <pthread.h>

namespace kv::dos {

sigset_t asynchronous_signals() {
    sigset_t set;
    sigfillset(&set);
    for (const int sig : fault_signals) sigdelset(&set, sig);
    return set;
}

TAsynchronousSignalsBlocked::TAsynchronousSignalsBlocked() {
    const sigset_t set = asynchronous_signals();
    pthread_sigmask(SIG_BLOCK, &set, &previous_);
}

TAsynchronousSignalsBlocked::~TAsynchronousSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace kv::dos
