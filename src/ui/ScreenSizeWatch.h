#pragma once
// Remembers the screen's size at a layout, so that a component can tell when a desktop window
// was resized and lay out again (a phone's screen never changes).
#include "engine/render/Screen.h"

class ScreenSizeWatch {
public:
    void Note() {
        _width = engine::Screen::Width();
        _height = engine::Screen::Height();
    }
    bool Changed() const { return engine::Screen::Width() != _width || engine::Screen::Height() != _height; }

private:
    int _width = 0;
    int _height = 0;
};
