#pragma once
// The platform's busy spinner: a phone draws its own over the app; on the desktop the native
// host's view draws it while it spins. Main loop only.
namespace engine {

class ActivitySpinner {
public:
    /// The platform's style number (a phone's large, small or inverse spinner); kept for the view.
    static void SetStyle(int style);
    static int Style();
    static void Start();
    static void Stop();
    static bool IsSpinning();
};

} // namespace engine
