#pragma once
// What a crash leaves for its bug report. On SIGSEGV, SIGABRT, SIGBUS, SIGFPE or SIGILL the
// handler writes the signal, the notes (version, seed, scene, stage, the running attempt's replay)
// and a backtrace to the log file and to stderr with async-signal-safe writes only, then shows a
// short message box pointing at the log when a window is open, then re-raises the signal so the
// process still dies of it (and leaves a core where the system keeps them).
//
// The preference store is not flushed from the handler: a flush allocates, takes a file lock and
// serialises memory that the fault may have damaged, so it could hang or store garbage; the game
// already flushes every result as it is recorded, so at most the running attempt is lost.
//
// Function names appear in the backtrace because the game is linked with its symbols exported
// (-rdynamic); functions with internal linkage show as addresses.
#include <string>

namespace engine {

class CrashHandler {
public:
    /// Installs the handlers (again: nothing more). The log file should be open first.
    static void Install();
    /// Puts the previous handlers back.
    static void Uninstall();
    /// A line of the crash report, "key: value"; an empty value removes it. Up to 8 keys, each
    /// value cut at 200 bytes. Call from the main thread only.
    static void SetNote(const std::string& key, const std::string& value);
    /// Whether a window is open, so that the report may also show a message box.
    static void SetWindowOpen(bool open);
    /// Crashes with SIGSEGV (the hidden WIGDROP_CRASH_TEST switch), to test the report.
    [[noreturn]] static void CrashForTest();
};

} // namespace engine
