#include "engine/app/CrashHandler.h"

#include <SDL.h>
#include <execinfo.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int SIGNALS[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int SIGNAL_COUNT = sizeof SIGNALS / sizeof SIGNALS[0];
constexpr size_t NOTE_COUNT = 8;
constexpr size_t KEY_SIZE = 24;
constexpr size_t VALUE_SIZE = 201;

struct Note {
    char key[KEY_SIZE] = {};
    char value[VALUE_SIZE] = {};
};

// Everything the handler reads is here, in fixed storage, written before any crash.
Note g_notes[NOTE_COUNT];
struct sigaction g_previous[SIGNAL_COUNT];
bool g_installed = false;
std::atomic<bool> g_windowOpen{false};
std::atomic<bool> g_handling{false};
// A stack of its own, so a stack overflow can still be reported.
alignas(16) char g_altStack[64 * 1024];

void Put(int fd, const char* text) {
    if (fd < 0) return;
    size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t n = ::write(fd, text, left);
        if (n <= 0) return;
        text += n;
        left -= static_cast<size_t>(n);
    }
}

const char* SignalName(int signal) {
    switch (signal) {
    case SIGSEGV: return "SIGSEGV (invalid memory access)";
    case SIGABRT: return "SIGABRT (aborted)";
    case SIGBUS: return "SIGBUS (bus error)";
    case SIGFPE: return "SIGFPE (arithmetic fault)";
    case SIGILL: return "SIGILL (illegal instruction)";
    default: return "a fatal signal";
    }
}

void Report(int fd, int signal, void* const* frames, int frameCount) {
    Put(fd, "\nwigdrop crashed: ");
    Put(fd, SignalName(signal));
    Put(fd, "\n");
    for (const Note& note : g_notes) {
        if (note.key[0] == '\0') continue;
        Put(fd, note.key);
        Put(fd, ": ");
        Put(fd, note.value);
        Put(fd, "\n");
    }
    Put(fd, "backtrace:\n");
    if (fd >= 0) backtrace_symbols_fd(frames, frameCount, fd);
}

void OnCrash(int signal) {
    // A second fault while reporting the first dies at once (the handler was reset).
    if (!g_handling.exchange(true)) {
        void* frames[64];
        const int count = backtrace(frames, 64);
        const int logFd = Log::FileDescriptor();
        Report(logFd, signal, frames, count);
        Report(STDERR_FILENO, signal, frames, count);
        if (g_windowOpen.load()) {
            // Not async-signal-safe, so it comes last, after the report is on disk.
            static char text[512] = "wigdrop stopped because of an internal fault.";
            if (logFd >= 0) {
                std::strncat(text, " What happened is in its log:\n", sizeof text - std::strlen(text) - 1);
                std::strncat(text, Log::FilePath().c_str(), sizeof text - std::strlen(text) - 1);
            }
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "wigdrop crashed", text, nullptr);
        }
    }
    // SA_RESETHAND put the default action back; the signal is blocked until this returns.
    ::raise(signal);
}
} // namespace

void CrashHandler::Install() {
    if (g_installed) return;
    // backtrace() loads the unwinder on its first call, which allocates: do that now.
    void* warm[1];
    backtrace(warm, 1);
    stack_t stack{};
    stack.ss_sp = g_altStack;
    stack.ss_size = sizeof g_altStack;
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = OnCrash;
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < SIGNAL_COUNT; ++i) sigaction(SIGNALS[i], &action, &g_previous[i]);
    g_installed = true;
}

void CrashHandler::Uninstall() {
    if (!g_installed) return;
    for (int i = 0; i < SIGNAL_COUNT; ++i) sigaction(SIGNALS[i], &g_previous[i], nullptr);
    g_installed = false;
}

void CrashHandler::SetNote(const std::string& key, const std::string& value) {
    Note* slot = nullptr;
    for (Note& note : g_notes) {
        if (key.compare(0, KEY_SIZE - 1, note.key) == 0 && note.key[0] != '\0') slot = &note;
    }
    if (!slot) {
        if (value.empty()) return;
        for (Note& note : g_notes) {
            if (note.key[0] == '\0' && !slot) slot = &note;
        }
        if (!slot) return;
    }
    if (value.empty()) {
        slot->key[0] = '\0';
        return;
    }
    // The value first, the key last: a crash between the two shows at most an old value.
    const size_t n = std::min(value.size(), VALUE_SIZE - 1);
    std::memcpy(slot->value, value.data(), n);
    slot->value[n] = '\0';
    const size_t k = std::min(key.size(), KEY_SIZE - 1);
    std::memcpy(slot->key, key.data(), k);
    slot->key[k] = '\0';
}

void CrashHandler::SetWindowOpen(bool open) { g_windowOpen = open; }

void CrashHandler::CrashForTest() {
    volatile int* nowhere = nullptr;
    *nowhere = 1;
    __builtin_trap();
}

} // namespace engine
