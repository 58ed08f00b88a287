/*
 * Numbers objects from 1 and clears their life block on destruction.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object() : _instanceId(g_nextInstanceId++) { _life->target = this; }

Object::~Object() { _life->target = nullptr; }

} // namespace engine
