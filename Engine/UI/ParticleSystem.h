#pragma once

#include <memory>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/UI/Color.h"
#include "Engine/UI/Sprite.h"
#include "Engine/UI/Vector2.h"

namespace engine {

// A burst of sprites that fly out from the object's pivot, slow under gravity and fade.
// Positions are in the object's local frame, so the object's scale scales the whole effect.
class ParticleSystem : public Component {
 public:
  struct Particle {
    Vector2 position;
    Vector2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;
  };

  std::shared_ptr<const Sprite> sprite;
  int burstCount = 30;
  float startLifetime = 1;
  float startSpeedMin = 200;
  float startSpeedMax = 500;
  float startSize = 24;
  Color startColor = Color::white();
  // Added to every velocity each second, in local units per second squared.
  Vector2 gravity{0, -600};
  // Plays each time the object becomes enabled.
  bool playOnEnable = false;

  void play();
  void stop();
  bool isPlaying() const { return !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }

  void onEnable() override;
  void update() override;

 private:
  std::vector<Particle> particles_;
};

}  // namespace engine
