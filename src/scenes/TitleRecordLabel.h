#pragma once
// The best cleared stage on the title, as "Best 12".
#include "engine/core/Component.h"

class TitleRecordLabel : public engine::Component {
public:
    void Start() override;
};
