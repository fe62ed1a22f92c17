#pragma once

namespace core {

// Gives the memory freed by a large piece of work (a report's pages, a
// list's rows) back to the system. The allocator keeps what is freed for
// the process to reuse: without this a program that once showed a report
// of 200,000 rows stays that size until it ends.
void devolveMemoria();

// Keeps the allocator's thresholds where they start. Left alone, glibc
// raises them each time a large block is freed (up to 32 MB taken from the
// system apart, 64 MB of free space kept at the top of a heap): after one
// large report, every block below that comes from the heaps, and what the
// worker threads' heaps free at their top stays resident for good, where
// devolveMemoria() does not reach (30 MB more after each run of a report
// of 200,000 rows). Call at the start, before any thread.
void fixaLimitesDoAlocador();

}  // namespace core
