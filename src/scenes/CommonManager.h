#pragma once
// The run-wide manager object. The first scene's copy survives scene loads; the copy a later
// scene brings (an object with the same tag) is destroyed with everything on it. Sets the frame
// rate and the time scale at start.
#include "src/core/SingletonComponent.h"

class CommonManager : public SingletonComponent<CommonManager> {
public:
    static constexpr int TARGET_FRAME_RATE = 60;
    void Awake() override;
};
