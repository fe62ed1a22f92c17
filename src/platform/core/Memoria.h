#pragma once

namespace core {

// Gives the memory freed by a large piece of work (a report's pages, a
// list's rows) back to the system. The allocator keeps what is freed for
// the process to reuse: without this a program that once showed a report
// of 200,000 rows stays that size until it ends.
void devolveMemoria();

}  // namespace core
