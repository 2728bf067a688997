/*
 * Wraps a named object factory in shared, constant state and hands instantiation to the current
 * world, which creates the root object and calls back into Build to fill it.
 */
#include "engine/core/template.h"

#include <stdexcept>

#include "engine/core/world.h"

namespace engine {

Template::Template(std::string name, Factory factory)
    : state_(std::make_shared<const State>(State{std::move(name), std::move(factory)})) {}

const std::string& Template::name() const {
  static const std::string empty;
  return state_ ? state_->name : empty;
}

GameObject& Template::Instantiate(Transform* parent) const {
  return World::Current().Instantiate(*this, parent);
}

GameObject& Template::Instantiate(Vec3 position, Quat rotation, Transform* parent) const {
  return World::Current().Instantiate(*this, position, rotation, parent);
}

void Template::Build(GameObject& root) const {
  if (!state_) throw std::logic_error("cannot instantiate an empty template");
  // Without a factory the root stays as the world made it, a bare object with the template's name.
  if (state_->factory) state_->factory(root);
}

}  // namespace engine
