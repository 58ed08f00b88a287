// Box2D times its own steps for its profile (b2World::GetProfile) and every time of impact for
// its statistics, reading the wall clock twice each time: with the wig's continuous hair pieces
// that is thousands of clock reads a step, about a twentieth of a headless stage. Nothing here
// reads those figures, so the library's clock is replaced by one that stands still; the
// simulation never looks at it. (Box2D is linked as a shared library, whose calls to its timer
// bind to these definitions; a build that binds them inside the library keeps its own clock, and
// plays the same.)
#include <box2d/b2_timer.h>

b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.0f; }
