#pragma once

namespace platform {

// Dispatches every event already queued for the application, then hands the processor back
// to number crunching in a clean state (see ClearVectorState).
void ProcessPendingEvents();

// Some of Qt's drawing code leaves the upper halves of the AVX registers in use. Plain SSE
// code run after that, such as the C library's exp() called by the loan formulas, pays a
// transition penalty on every instruction: a table then takes four times as long. Clearing
// the state after event processing and before a calculation avoids it. A no-op elsewhere.
void ClearVectorState();

} // namespace platform
