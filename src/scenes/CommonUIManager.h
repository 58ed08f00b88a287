#pragma once
// A per-scene singleton without behaviour of its own; a second one removes its whole object.
#include "src/core/SingletonComponent.h"

class CommonUIManager : public SingletonComponent<CommonUIManager> {
public:
    void Awake() override;
};
