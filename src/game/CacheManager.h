#pragma once
// Carries the stage number and the clear and help flags from the menus into a stage attempt,
// and from the attempt into its clear/miss panel and the next attempt. Survives scene loads.
#include "src/core/SingletonComponent.h"

class CacheManager : public SingletonComponent<CacheManager> {
public:
    int StageNo = 1;
    bool IsClear = false;
    bool NeetToShowHelp = false;
    int BaldManNo = 0;

    void Awake() override;
};
