#pragma once
// A holder of several frozen wigs (its descendants). None of them counts for riding; after a
// random hold time one of them, chosen at random, comes loose and becomes the wig to catch.
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

class Wig;

class MonalisaWig : public engine::Component {
public:
    float GrapLimit() const { return _grapLimit; }
    const std::vector<engine::Ref<Wig>>& Wigs() const { return _wigList; }

    void Awake() override;
    void Update() override;
    static void DeclareFields(engine::FieldList<MonalisaWig>& f);

private:
    std::vector<engine::Ref<Wig>> _wigList;
    float _grapLimitMin = 0.0f;
    float _grapLimitMax = 0.0f;
    float _grapLimit = 0.0f;
};
