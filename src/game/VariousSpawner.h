#pragma once
// A scatterer of props: throws copies of its hidden children with a random spin and push and
// removes each after THROW_LIFETIME seconds. It runs whenever the game clock runs, in play or not.
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

class VariousSpawner : public engine::Component {
public:
    static constexpr float THROW_LIFETIME = 2.0f;

    int SpawnNum() const { return _spawnNum; }
    void Awake() override;
    void Update() override;
    static void DeclareFields(engine::FieldList<VariousSpawner>& f);

private:
    void Throw();

    std::vector<engine::Ref<engine::GameObject>> _objectList;
    float _delay = 0.0f;
    float _spawnSpan = 0.0f;
    float _spawnLimit = 0.0f;
    int _spawnNum = 0;
};
