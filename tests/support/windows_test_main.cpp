// The main of the Windows test programs: GoogleTest's own, except that the thread GoogleTest starts is
// started and running before the first test. It is not a test helper for the tests' code.
//
// On Windows, GoogleTest starts a thread that waits for the main thread to end the first time the main
// thread uses its per-thread state (a SCOPED_TRACE, a failure, a skip). When that happens in the last
// moments of a program, the program ends while the new thread is still being set up, and Wine then at
// times kills the whole process with SIGSEGV after every test passed. Starting the thread here and waiting
// until it runs its own code leaves no thread half started when the program ends.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>

namespace {

HANDLE threadStarted = nullptr;

// Called in each new thread of the process once the thread is set up, before the thread's own code.
void NTAPI OnThreadEvent(PVOID, DWORD reason, PVOID) {
  if (reason == DLL_THREAD_ATTACH && threadStarted != nullptr) SetEvent(threadStarted);
}

// The C runtime calls every callback placed between its .CRT$XLA and .CRT$XLZ sections.
__attribute__((section(".CRT$XLB"), used)) PIMAGE_TLS_CALLBACK onThreadEventCallback = OnThreadEvent;

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // The event stays open: a later thread's callback may still set it.
  threadStarted = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  { const testing::ScopedTrace firstUseOfThePerThreadState(__FILE__, __LINE__, ""); }
  if (WaitForSingleObject(threadStarted, 20000) != WAIT_OBJECT_0) {
    std::fprintf(stderr, "GoogleTest's thread for the main thread did not start\n");
    return 1;
  }
  return RUN_ALL_TESTS();
}
