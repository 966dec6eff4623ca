#include "engine/core/Object.h"

namespace engine {

namespace {
int nextInstanceId = 1;
}

Object::Object() : instanceId_(nextInstanceId++), lifetime_(std::make_shared<const int>(0)) {}

Object::~Object() = default;

}  // namespace engine
