/*
 * Holds a burst of particles that play creates all at once and update moves and ages until their
 * lifetimes run out. The list is the only running state: stop just empties it, and playing again
 * replaces what is still in flight.
 */
#include "Engine/UI/ParticleSystem.h"

#include <cmath>
#include <numbers>

#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"

namespace engine {

void ParticleSystem::play() {
  particles_.clear();
  Random& random = Random::shared();
  for (int i = 0; i < burstCount; ++i) {
    const float angle = random.range(0.0f, 2 * std::numbers::pi_v<float>);
    const float speed = random.range(startSpeedMin, startSpeedMax);
    Particle particle;
    particle.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    particle.lifetime = startLifetime * random.range(0.7f, 1.0f);
    particle.size = startSize * random.range(0.6f, 1.0f);
    particle.rotation = random.range(0.0f, 360.0f);
    particles_.push_back(particle);
  }
}

void ParticleSystem::stop() { particles_.clear(); }

void ParticleSystem::onEnable() {
  if (playOnEnable) play();
}

void ParticleSystem::update() {
  if (particles_.empty()) return;
  const float delta = Time::deltaTime();
  for (Particle& particle : particles_) {
    particle.age += delta;
    // Velocity changes before position, so a particle at rest under gravity -600 falls 6 units in
    // a first step of 0.1 seconds.
    particle.velocity += gravity * delta;
    particle.position += particle.velocity * delta;
  }
  std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

}  // namespace engine
