#pragma once

#include "Engine/UI/Color.h"
#include "Engine/UI/Vector3.h"

// Easing functions of a start value, an end value and a progress (0 at start, 1 at end), in
// single precision. Progress is not clamped unless noted, so values outside [0, 1] extrapolate.
// Vector and colour forms ease each component with the same progress.
class Interpolate {
 public:
  Interpolate() = delete;

  // Clamps the progress to [0, 1]; the vector and colour forms do not.
  static float linear(float start, float end, float value);
  static engine::Vector3 linear(engine::Vector3 start, engine::Vector3 end, float value);
  static engine::Color linear(engine::Color start, engine::Color end, float value);
  // Degrees along the shorter arc; the result is not wrapped into [0, 360).
  static float clerp(float start, float end, float value);
  // Clamps the progress; overshoots end before it settles there.
  static float spring(float start, float end, float value);
  static float easeInQuad(float start, float end, float value);
  static float easeOutQuad(float start, float end, float value);
  static float easeInOutQuad(float start, float end, float value);
  static engine::Vector3 easeInOutQuad(engine::Vector3 start, engine::Vector3 end, float value);
  static float easeOutInQuad(float start, float end, float value);
  static float easeInCubic(float start, float end, float value);
  static engine::Vector3 easeInCubic(engine::Vector3 start, engine::Vector3 end, float value);
  static float easeOutCubic(float start, float end, float value);
  static engine::Vector3 easeOutCubic(engine::Vector3 start, engine::Vector3 end, float value);
  static float easeInOutCubic(float start, float end, float value);
  static engine::Color easeInOutCubic(engine::Color start, engine::Color end, float value);
  static float easeInQuart(float start, float end, float value);
  static float easeOutQuart(float start, float end, float value);
  static float easeInOutQuart(float start, float end, float value);
  static float easeInQuint(float start, float end, float value);
  static float easeOutQuint(float start, float end, float value);
  static float easeInOutQuint(float start, float end, float value);
  static float easeInSine(float start, float end, float value);
  static float easeOutSine(float start, float end, float value);
  static float easeInOutSine(float start, float end, float value);
  // The expo family has no special case at its ends: easeInExpo at 0 is start + c/1024.
  static float easeInExpo(float start, float end, float value);
  static float easeOutExpo(float start, float end, float value);
  static float easeInOutExpo(float start, float end, float value);
  static float easeInCirc(float start, float end, float value);
  static float easeOutCirc(float start, float end, float value);
  static float easeInOutCirc(float start, float end, float value);
  static float easeInBounce(float start, float end, float value);
  static float easeOutBounce(float start, float end, float value);
  static float easeInOutBounce(float start, float end, float value);
  static float easeInBack(float start, float end, float value);
  static engine::Vector3 easeInBack(engine::Vector3 start, engine::Vector3 end, float value);
  // easeInBack kept between start and end.
  static float easeInBackClamped(float start, float end, float value);
  static float easeOutBack(float start, float end, float value);
  static engine::Vector3 easeOutBack(engine::Vector3 start, engine::Vector3 end, float value);
  // easeOutBack kept between start and end.
  static float easeOutBackClamped(float start, float end, float value);
  static float easeInOutBack(float start, float end, float value);
  static engine::Vector3 easeInOutBack(engine::Vector3 start, engine::Vector3 end, float value);
  // A decaying oscillation about 0, to be added to a rest value; 0 at progress 0 and 1.
  static float punch(float amplitude, float value);
  // The elastic family lands exactly on start at progress 0 and on end at progress 1.
  static float easeInElastic(float start, float end, float value);
  static float easeOutElastic(float start, float end, float value);
  static float easeInOutElastic(float start, float end, float value);
  // Out to end by the midpoint, then back to start.
  static float punch(float start, float end, float value);
  // Rises to end at 0.5, dips back a tenth of the span at 0.75 and returns to end.
  static float sinBounce(float start, float end, float value);
  // Four ticks of a clock hand with holds between them; the first tick starts from 0.
  static float clockTick(float start, float end, float value);
  // Hops to end at about 0.2667, then bounces back to rest on start.
  static float notificationBounce(float start, float end, float value);
  // The uniform Catmull-Rom point through start and end at elapsedTime / duration.
  static engine::Vector3 CatmullRom(engine::Vector3 previous, engine::Vector3 start, engine::Vector3 end,
                                    engine::Vector3 next, float elapsedTime, float duration);
};
